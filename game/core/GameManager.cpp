/*
 * Drives a run as nested coroutines: a campaign of encounters, each a spawned enemy fought in
 * phases, with the map crossed in between. GameLoop sets up the run, repeats PlayEncounter until
 * an outcome is set, then restarts, goes to the menu or hands over to EndlessMode. The position is
 * held in levelIndex and enemyIndex, while aggregatedIndex and aggregatedPhasedIndex count
 * encounters and won phases across levels. Round results travel through the RoundEnded event into
 * latestRound, which decides what follows. SetGamemode has to fill the levels before a campaign
 * run starts, or the run is refused.
 */
#include "game/core/GameManager.h"

#include <algorithm>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/services/Settings.h"
#include "game/core/EventManager.h"
#include "game/board/BoardManager.h"
#include "game/core/Game.h"
#include "game/board/GameBoard.h"
#include "game/core/GameResources.h"
#include "game/save/GameState.h"
#include "game/progression/StatsManager.h"
#include "game/core/PointManager.h"
#include "game/content/RunContent.h"
#include "game/enemies/Enemy.h"
#include "game/modifiers/ArtifactManager.h"
#include "game/modifiers/DomainManager.h"
#include "game/modifiers/UpgradeManager.h"
#include "game/pacts/PactManager.h"
#include "game/presentation/EnemyScreen.h"
#include "game/presentation/GameUI.h"
#include "game/presentation/MainMenu.h"
#include "game/presentation/MusicManager.h"
#include "game/presentation/PointsScreen.h"
#include "game/presentation/RoundEndScreen.h"
#include "game/progression/Map.h"
#include "game/progression/MapInteractable.h"
#include "game/progression/MapPlayer.h"
#include "game/progression/Roulette.h"
#include "game/progression/Shop.h"
#include "game/progression/ShopScreen.h"
#include "game/progression/Urn.h"

namespace {

constexpr std::int64_t kInt64Max = std::numeric_limits<std::int64_t>::max();
const char* const kExitLine = "Exiting main loop.";
const char* const kInnerThoughts = "Inner Thoughts";
const char* const kUnimpressed = "The omniscient presence looks away, unimpressed.";
constexpr float kClickAwaySeconds = 9999.0f;  // a line that stays until it is clicked away, seconds

// The endless goal grows fivefold a win; past the 64-bit range it stays at the largest value.
std::int64_t TimesFive(std::int64_t score) {
    // Compared by division, because the product itself could overflow. With a factor of five,
    // 1,844,674,407,370,955,161 still passes and gives 9,223,372,036,854,775,805, two below the
    // limit; one more is clamped.
    if (score > kInt64Max / GameManager::EndlessGoalFactor) return kInt64Max;
    return score * GameManager::EndlessGoalFactor;
}

// The secret boss's five phase goals. (Built outside the coroutine: g++ 12 rejects initializer lists in one.)
std::vector<std::int64_t> DidivGoals() { return {5'000'000'000, 3'000'000'000, 5'000'000'000, 666'666'666, 1}; }

// Gives the coroutines a one-element vector without a braced list in their own bodies.
std::vector<std::string> OneLine(std::string line) {
    std::vector<std::string> lines;
    lines.push_back(std::move(line));
    return lines;
}

// Built on the first call and kept for good. InnerThoughts takes its lines by value, so moving the
// strings out there empties a copy and leaves these intact.
const std::vector<std::string>& OpeningLines() {
    static const std::vector<std::string> lines = {"The land before you is unfamiliar.",
                                                   "For once, Hell has gone quiet.", "Something is waiting."};
    return lines;
}

// Each line is one pass of the hallway in DidivRoutine, so these six make six passes. The static
// lifetime keeps the loop's reference valid across its waits.
const std::vector<std::string>& DreadLines() {
    static const std::vector<std::string> lines = {"You feel an overwhelming sense of dread.",
                                                   "You desperately search for an exit.", "You should not be here.",
                                                   "You feel lost.", "You feel insignificant.", "You feel..."};
    return lines;
}

}  // namespace

void GameManager::Awake() { Instance = this; }

void GameManager::Start() {
    // Levels set before this point are dropped, so SetGamemode must come after Start.
    levels.clear();
    EventManager::RoundStarted.Subscribe(this, &GameManager::OnRoundStarted);
    EventManager::RoundEnded.Subscribe(this, &GameManager::OnRoundEnded);
}

// The subscriptions must go with the object, or a later round would call into a destroyed manager.
// Instance is cleared only if it still points here, so a manager that woke later keeps its place.
void GameManager::OnDestroy() {
    EventManager::RoundStarted.Unsubscribe(this, &GameManager::OnRoundStarted);
    EventManager::RoundEnded.Unsubscribe(this, &GameManager::OnRoundEnded);
    if (Instance == this) Instance = nullptr;
}

void GameManager::OnRoundStarted(RoundStartedArgs&) { GameStarted = true; }

void GameManager::OnRoundEnded(RoundEndedArgs& args) {
    // Copied, since the record belongs to the phase loop that raised the event. EnemyLeaves and
    // AfterEncounter read this copy once that loop has finished.
    latestRound = args;
    GameStarted = false;
    // Both limits are exclusive: a round of exactly 1,000,000,000 sets nothing, while one of
    // 2,000,000,000,000 sets both stats.
    if (args.ScoreGained > 1'000'000'000) {
        SetSteamStat("NOWYOUREGETTINGIT_STATUS", 1);
        if (args.ScoreGained > 1'000'000'000'000) SetSteamStat("NOWYOUVEBROKENIT_STATUS", 1);
    }
    // The best single round of the run, not a sum. It gates the secret boss and is the score
    // posted at the end.
    topScore = std::max(topScore, args.ScoreGained);
}

GameLevel GameManager::CurrentLevelType() const {
    if (levelIndex < 0 || levelIndex >= int(levels.size())) return GameLevel::NONE;
    return levels[levelIndex].LevelType;
}

// Points into the levels vector, so the result goes stale once levels is reassigned or an
// encounter is inserted. Null means the indexes lie outside the campaign, as with empty levels.
EnemyEncounter* GameManager::CurrentEncounter() {
    if (levelIndex < 0 || levelIndex >= int(levels.size())) return nullptr;
    auto& encounters = levels[levelIndex].Encounters;
    if (enemyIndex < 0 || enemyIndex >= int(encounters.size())) return nullptr;
    return &encounters[enemyIndex];
}

// Casting const away is harmless here: the other overload changes nothing, and the result is const
// again.
const EnemyEncounter* GameManager::CurrentEncounter() const {
    return const_cast<GameManager*>(this)->CurrentEncounter();
}

// The mode is stored before the routine starts, because saving and the enemy lookups depend on it.
// A multiplayer game ignores load.
void GameManager::StartGame(bool load, bool multiplayer) {
    MultiplayerMode = multiplayer;
    if (multiplayer) StartRoutine(MultiplayerLoop());
    else StartRoutine(GameLoop(load));
}

engine::Routine GameManager::MultiplayerLoop() { co_await engine::NextFrame(); }

// Clears the run's progress but leaves levels, so a restarted run plays the same campaign.
// StartRun must call this before loading a save, or the loaded progress would be wiped; EndRun
// must first read what it still needs, such as topScore and NewRun.
void GameManager::ResetGame() {
    topScore = 0;
    aggregatedIndex = 0;
    aggregatedPhasedIndex = 0;
    levelIndex = 0;
    enemyIndex = 0;
    enemyList.clear();
    levelList.clear();
    scoreList.clear();
    DidivCondition = false;
    ContinueEndless = false;
    NewRun = false;
    ResetRunServices();
}

void GameManager::SetGamemode(const GamemodeAsset* asset) {
    gamemode = asset;
    // Emptied before anything can fail: each early return below then leaves no levels, and
    // PlayEncounter refuses the run instead of playing the previous gamemode's campaign.
    levels.clear();
    if (!asset) {
        engine::Log::Error("No gamemode was given; the run has no levels.");
        return;
    }
    const std::string path = std::string(CampaignLevel::TemplateFolder) + asset->GamemodeIdentifier;
    engine::GameObject* object = engine::Templates::Instantiate(path);
    // The template may give no object, or an object without a CampaignLevel. In the second case
    // the stray object is destroyed before returning.
    CampaignLevel* made = object ? object->GetComponent<CampaignLevel>() : nullptr;
    if (!made) {
        engine::Log::Error("The gamemode " + asset->GamemodeIdentifier + " has no campaign at " + path + ".");
        if (object) GetScene()->Destroy(object);
        return;
    }
    // An earlier gamemode's campaign object is no longer anyone's.
    if (campaign && campaign.Get() != made) GetScene()->Destroy(campaign->gameObject());
    campaign = made;
    // An empty text means the campaign is accepted. A refused campaign's object stays in place,
    // but its levels are not taken over.
    const std::string fault = RunContent::CheckCampaign(made->Levels);
    if (!fault.empty()) {
        engine::Log::Error("The campaign " + path + " is refused: " + fault + ".");
        return;
    }
    // A copy, so later edits to levels do not reach the campaign object; OpenSecretBoss writes its
    // swap to both.
    levels = made->Levels;
    PutDevEnemyFirst();
}

void GameManager::PutDevEnemyFirst() {
    if (DevEnemy.empty() || levels.empty()) return;
    const std::string path = std::string(EnemyFolder) + DevEnemy;
    const Enemy* enemy = RunContent::TemplateEnemy(path);
    if (!enemy) {
        engine::Log::Error("--dev-enemy " + DevEnemy + ": there is no enemy template " + path + ".");
        return;
    }
    EnemyEncounter encounter;
    encounter.Enemy = path;
    // One zero goal per phase, three phases giving {0, 0, 0}. PlayPhases ends an encounter that
    // lacks a goal for a phase, and FinishedRound counts a score equal to the goal as a win, so
    // scoring nothing still passes.
    encounter.ScoreToAttain.assign(std::size_t(enemy->PhaseCount), 0);
    levels.front().Encounters.insert(levels.front().Encounters.begin(), encounter);
}

// Prefers the spawned enemy and falls back to the current encounter's template, so there is an
// answer before the spawn and between encounters. Callers must accept null, which the endless and
// multiplayer modes give.
Enemy* GameManager::GetCurrentEnemy() const {
    if (ContinueEndless || MultiplayerMode) return nullptr;
    if (currentEnemy) return currentEnemy.Get();
    const EnemyEncounter* encounter = CurrentEncounter();
    return encounter ? RunContent::TemplateEnemy(encounter->Enemy) : nullptr;
}

Enemy* GameManager::GetNextEnemy() const {
    // The kinds alternate, and this picks the opposite of what EndlessMode spawns for the same
    // index: at aggregatedIndex 3 the fight is against ChallengeEnemy and the next one is
    // BaseEnemy.
    if (ContinueEndless || MultiplayerMode)
        return RunContent::TemplateEnemy(std::string(EnemyFolder) +
                                         (aggregatedIndex % 2 != 0 ? "BaseEnemy" : "ChallengeEnemy"));
    // Between phases the next enemy is the one already on the board: in phase 2 of 3 the live
    // enemy is returned, in phase 3 the search moves on to the next encounter.
    if (Enemy* e = currentEnemy.Get(); e && e->PhaseCount > 1 && currentPhase < e->PhaseCount) return e;
    // The last encounter of the whole run has no successor.
    if (aggregatedIndex + 1 == int(enemyList.size())) return nullptr;
    if (levelIndex < 0 || levelIndex >= int(levels.size())) return nullptr;
    const Level& level = levels[levelIndex];
    // At the end of a level the next enemy is the first of the following level, and null if that
    // level is absent or empty.
    if (enemyIndex + 1 == int(level.Encounters.size())) {
        if (levelIndex + 1 >= int(levels.size()) || levels[levelIndex + 1].Encounters.empty()) return nullptr;
        return RunContent::TemplateEnemy(levels[levelIndex + 1].Encounters.front().Enemy);
    }
    if (enemyIndex + 1 >= int(level.Encounters.size())) return nullptr;
    return RunContent::TemplateEnemy(level.Encounters[enemyIndex + 1].Enemy);
}

float GameManager::GetNextScore() const {
    if (ContinueEndless || MultiplayerMode) return float(TimesFive(endlessScore));
    // Goals are listed per phase, not per encounter. With goals 100, 200 and 300 and one phase
    // won, the index is 1 and the next goal is 300; past the end the answer is 0.
    const std::size_t next = std::size_t(aggregatedPhasedIndex) + 1;
    return next < scoreList.size() ? scoreList[next] : 0.0f;
}

// The exact 64-bit goal, where GetNextScore rounds to a float.
std::int64_t GameManager::GetNextEndlessScore() const { return TimesFive(endlessScore); }

// On failure currentEnemy is left as it was and the caller has to end the run. On success it is
// set before Init runs, so code reached from Init already finds the new enemy here.
bool GameManager::SpawnEnemy(const std::string& path) {
    engine::GameObject* object = engine::Templates::Instantiate(path);
    Enemy* enemy = object ? object->GetComponent<Enemy>() : nullptr;
    if (!enemy) {
        engine::Log::Error("The enemy template " + path + " gives no enemy.");
        if (object) GetScene()->Destroy(object);
        return false;
    }
    currentEnemy = enemy;
    enemy->Init();
    return true;
}

// Each pass of the loop is one whole run. Every other ending returns, so a second pass happens
// only when EndRun reports that a new run was asked for.
engine::Routine GameManager::GameLoop(bool load) {
    for (;;) {
        StartRun(load);
        // StartRun has just reset this flag, so it can be set here only by what followed the
        // reset, such as a loaded save. The campaign is then skipped and the stored goal is
        // resumed.
        if (ContinueEndless) {
            HandOverToEndless(endlessScore);
            co_return;
        }
        RunOutcome outcome = RunOutcome::PLAYING;
        while (outcome == RunOutcome::PLAYING) co_await PlayEncounter(outcome);
        if (outcome == RunOutcome::REFUSED) {
            co_await RefuseRun();
            co_return;
        }
        // EndRun is not called on this path: the indexes, pacts and points carry over into the
        // endless mode, and the saved run is not cleared here.
        if (outcome == RunOutcome::ENDLESS) {
            SetSteamStat("ETERNALSUFFERING_STATUS", 1);
            HandOverToEndless(EndlessFirstGoal);
            co_return;
        }
        if (EndRun(outcome == RunOutcome::VICTORY)) {
            // The next pass must start fresh, as EndRun has cleared the save.
            load = false;
            continue;
        }
        co_await LeaveRunForMenu();
        co_return;
    }
}

// The order matters: reset, then load or add domains, then announce, then build the lists. The
// lists are appended to, so without the reset a second run would hold each entry twice.
void GameManager::StartRun(bool load) {
    ResetGame();
    if (load) ApplySavedRun();
    else AddChallengeDomains();
    EventManager::GameStarted.Raise(load);
    // The run's enemies, level types and goals in order, for the screens that look ahead.
    for (const Level& level : levels) {
        // One enemy entry per encounter, but one score entry per phase: two encounters with three
        // goals and one goal give two enemies and four scores. A missing template still adds a
        // null, which keeps enemyList in step with aggregatedIndex.
        for (const EnemyEncounter& encounter : level.Encounters) {
            const auto* fields = engine::Templates::Fields<EnemyTemplateFields>(encounter.Enemy);
            enemyList.push_back(fields ? fields->Template : nullptr);
            for (std::int64_t goal : encounter.ScoreToAttain) scoreList.push_back(float(goal));
        }
        levelList.push_back(level.LevelType);
    }
}

// Starts the endless loop as a routine of its own. The caller must return straight afterwards, or
// two loops would drive the same board.
void GameManager::HandOverToEndless(std::int64_t score) {
    StartRoutine(EndlessMode(score));
    engine::Log::Info(kExitLine);
}

// The outcome stays PLAYING when the run goes on, and GameLoop then calls again for the next
// encounter. The reference points into GameLoop's frame, which stays suspended while this runs.
engine::Routine GameManager::PlayEncounter(RunOutcome& outcome) {
    co_await GoToEncounter();
    if (!CurrentEncounter()) {
        // A run whose campaign was refused, or whose indexes point past it, cannot be played.
        engine::Log::Error("The run has no encounter at level " + std::to_string(levelIndex + 1) + ", encounter " +
                           std::to_string(enemyIndex + 1) + "; the run cannot be played.");
        outcome = RunOutcome::REFUSED;
        co_return;
    }
    co_await WelcomeToLevel();
    co_await OpenSecretBoss();
    // Looked up only now, because OpenSecretBoss may have replaced the encounter's enemy.
    if (!SpawnEnemy(CurrentEncounter()->Enemy)) {
        outcome = RunOutcome::REFUSED;
        co_return;
    }
    co_await EnemyAppears();
    co_await PlayPhases();
    // Read before EnemyLeaves, which destroys the enemy.
    const bool wasBoss = currentEnemy && currentEnemy->IsBoss;
    co_await EnemyLeaves(latestRound.Result == RoundResult::WIN);
    co_await AfterEncounter(wasBoss, outcome);
}

engine::Routine GameManager::GoToEncounter() {
    // A fresh run starts on the match board; a continued run, and every later encounter, crosses the map first.
    if (enemyIndex > 0 || levelIndex > 0)
        if (Map* map = Map::Instance.Get()) co_await map->MapLoop();
    co_await FlipToGameBoard();
    co_await engine::WaitForSeconds(FlipSettleSeconds);
}

engine::Routine GameManager::WelcomeToLevel() {
    // Greets once per level, at its first encounter, and only when the tutorial key is stored. The
    // level index needs no check, as PlayEncounter has already found an encounter there.
    if (enemyIndex == 0 && engine::Settings::HasKey(TutorialCompleteKey) && campaign)
        co_await campaign->WelcomeMessage(levels[levelIndex].LevelType);
}

// Does nothing unless the condition is set and the coming enemy is the Devil. Then a top score
// above the limit swaps the encounter and plays the hallway sequence; otherwise a single line is
// shown and the Devil is fought.
engine::Routine GameManager::OpenSecretBoss() {
    const Enemy* next = RunContent::TemplateEnemy(CurrentEncounter()->Enemy);
    if (!DidivCondition || !next || !next->IsDevil()) co_return;
    if (topScore > DidivTopScore && RunContent::TemplateEnemy(didivEnemy)) {
        EnemyEncounter& encounter = *CurrentEncounter();
        encounter.Enemy = didivEnemy;
        // The last three goals make way for five: a list of 20 shrinks to 17 and grows to 22. A
        // list shorter than three is emptied rather than letting the unsigned subtraction wrap
        // around.
        scoreList.resize(scoreList.size() >= 3 ? scoreList.size() - 3 : 0);
        encounter.ScoreToAttain = DidivGoals();
        for (std::int64_t goal : encounter.ScoreToAttain) scoreList.push_back(float(goal));
        // The swap lives in the campaign object as long as it does.
        if (campaign && levelIndex < int(campaign->Levels.size()) &&
            enemyIndex < int(campaign->Levels[levelIndex].Encounters.size()))
            campaign->Levels[levelIndex].Encounters[enemyIndex] = encounter;
        co_await DidivRoutine();
    } else {
        if (topScore > DidivTopScore)
            engine::Log::Error("The secret boss has no template (" + didivEnemy + "); the Devil stays.");
        co_await InnerThoughts(OneLine(kUnimpressed), false);
    }
}

engine::Routine GameManager::EnemyAppears() {
    // The in-run menu stays shut while the enemy makes its entrance.
    Urn::MenuEnabled = false;
    // The dereference relies on SpawnEnemy having succeeded just before.
    EventManager::EnemyAppeared.Raise(*currentEnemy);
    co_await currentEnemy->Appear();
    Urn::MenuEnabled = true;
}

engine::Routine GameManager::PlayPhases() {
    // The handle is tested on each pass, since the enemy can vanish during a wait. Phases count
    // from 1 and goals from 0, so phase 3 reads ScoreToAttain[2].
    for (int i = 1; currentEnemy && i <= currentEnemy->PhaseCount; ++i) {
        const EnemyEncounter& encounter = *CurrentEncounter();
        if (i - 1 >= int(encounter.ScoreToAttain.size())) {
            engine::Log::Error("The encounter has no goal for phase " + std::to_string(i) + "; it ends.");
            break;
        }
        currentPhase = i;
        RoundEndedArgs record;
        co_await PlayRound(encounter.ScoreToAttain[i - 1], i, false, record);
        if (record.Result != RoundResult::WIN) break;
        // Runs between phases only: an enemy with three phases gets two increases. A lost round
        // has already left the loop, so neither this nor the phase count advances.
        if (currentEnemy && i < currentEnemy->PhaseCount) co_await currentEnemy->IncreasePhase();
        aggregatedPhasedIndex += 1;
    }
}

// Plays one round and fills the caller's record. The score must be read after the turns and before
// ResetPoints, and RoundEnded must be raised before returning, since latestRound is set by that
// event.
engine::Routine GameManager::PlayRound(std::int64_t goal, int phase, bool endless, RoundEndedArgs& record) {
    ShowRoundGoal(goal);
    {
        // The campaign announces the phase as the round starts; the endless mode only with the round's end.
        RoundStartedArgs started;
        if (!endless) started.CurrentPhase = phase;
        EventManager::RoundStarted.Raise(started);
    }
    // Without a Game no turns are played, and the round is judged at once on the points already
    // held.
    if (Game* game = Game::Instance.Get()) co_await game->TurnLoop();
    record = FinishedRound(goal, phase);
    if (endless) record.CurrentPhase = phase;
    co_await RoundEndTally(record);
    EventManager::RoundEnded.Raise(record);
    if (PointManager::Instance) PointManager::Instance->ResetPoints();
}

engine::Routine GameManager::EnemyLeaves(bool won) {
    if (Enemy* enemy = currentEnemy.Get()) {
        co_await enemy->Disappear(won);
        // Tested again because the enemy may have gone during its exit.
        if (currentEnemy) currentEnemy->Destroy();
    }
}

// A loss is checked first, so losing on the last level is not taken for a victory. If no case
// applies, the outcome stays PLAYING and the run moves on.
engine::Routine GameManager::AfterEncounter(bool wasBoss, RunOutcome& outcome) {
    if (latestRound.Result == RoundResult::LOSS) {
        outcome = RunOutcome::LOSS;
        co_return;
    }
    // A win on the last level ends the run whatever enemyIndex is; with eight levels that is
    // levelIndex 7. No pacts are offered after it.
    if (levelIndex + 1 == int(levels.size())) {
        outcome = ContinueEndless ? RunOutcome::ENDLESS : RunOutcome::VICTORY;
        co_return;
    }
    if (wasBoss) co_await GenericPactOffer();
    co_await AdvanceToNextEncounter();
}

engine::Routine GameManager::AdvanceToNextEncounter() {
    // Cleared so that GetCurrentEnemy falls back to the template of the coming encounter.
    currentEnemy = nullptr;
    enemyIndex += 1;
    aggregatedIndex += 1;
    // In a level of three encounters, enemyIndex going from 2 to 3 moves on to encounter 0 of the
    // next level. That level exists, because AfterEncounter ends the run on the last one.
    if (enemyIndex == int(levels[levelIndex].Encounters.size())) {
        levelIndex += 1;
        enemyIndex = 0;
    }
    // Saved after the indexes move, so that the save holds the encounter still to be played and
    // not the one just beaten.
    SaveRun();
    PlayMainMusic();
    co_await FlipToMapBoard();
}

// The score has to be posted and NewRun copied before ResetGame clears both. The result tells
// GameLoop whether to start another run.
bool GameManager::EndRun(bool victory) {
    ClearSavedRun();
    SaveScore(victory);
    const bool newRun = NewRun;
    ResetGame();
    PlayMainMusic();
    // Only a new run that follows the end of a run drops the challenge domains the last one added.
    if (newRun) DestroyChallengeDomains();
    return newRun;
}

engine::Routine GameManager::LeaveRunForMenu() {
    // Flipped first, since ReturnToMenu may stop this component's routines.
    co_await FlipToMapBoard();
    ReturnToMenu();
    engine::Log::Info(kExitLine);
}

engine::Routine GameManager::RefuseRun() {
    // The run never played, so it neither ends the player's saved run nor posts a score.
    engine::Log::Error("The run is refused; the saved run is kept.");
    // EndRun is bypassed, so the main music has to be requested here.
    PlayMainMusic();
    co_await LeaveRunForMenu();
}

// Fights one enemy per pass until a round is lost. All phases of an enemy share one goal, and each
// beaten enemy raises it: a first goal of 100 is followed by 500 and 2,500.
engine::Routine GameManager::EndlessMode(std::int64_t score) {
    endlessScore = score;
    for (;;) {
        // The index carries over and only grows in this loop, so at most the first pass goes
        // without the map.
        if (enemyIndex != 0)
            if (Map* map = Map::Instance.Get()) co_await map->MapLoop();
        co_await FlipToGameBoard();
        co_await engine::WaitForSeconds(FlipSettleSeconds);

        // The parity follows the campaign's count, so the first endless enemy depends on how many
        // encounters came before.
        const bool challenge = aggregatedIndex % 2 != 0;
        if (!SpawnEnemy(std::string(EnemyFolder) + (challenge ? "ChallengeEnemy" : "BaseEnemy"))) {
            engine::Log::Error("The endless mode has no enemy to fight; the run ends.");
            ReturnToMenu();
            co_return;
        }
        co_await currentEnemy->Appear();

        bool won = true;
        for (int i = 1; currentEnemy && i <= currentEnemy->PhaseCount; ++i) {
            currentPhase = i;
            RoundEndedArgs record;
            co_await PlayRound(endlessScore, i, true, record);
            if (record.Result != RoundResult::WIN) {
                won = false;
                break;
            }
            if (currentEnemy && i < currentEnemy->PhaseCount) co_await currentEnemy->IncreasePhase();
        }

        if (Enemy* enemy = currentEnemy.Get()) {
            co_await enemy->Disappear(won);
            if (currentEnemy) currentEnemy->Destroy();
        }

        if (!won) {
            ClearSavedRun();
            // Posted as a victory although the last round was lost, as the endless mode follows a
            // won campaign.
            SaveScore(true);
            PlayMainMusic();
            co_await FlipToMapBoard();
            ReturnToMenu();
            co_return;
        }
        // Tested before the count moves on: beating the enemies at indexes 10 and 15 brings an
        // offer, while those at 11 to 14 do not.
        if (aggregatedIndex % 5 == 0) EndlessPactOffer();
        currentEnemy = nullptr;
        enemyIndex += 1;
        aggregatedIndex += 1;
        endlessScore = TimesFive(endlessScore);
        PlayMainMusic();
        co_await FlipToMapBoard();
    }
}

// The lines are taken by value because a coroutine can outlive its caller's temporaries, such as
// the vector from OneLine. Without a screen it ends at once and the caller carries on.
engine::Routine GameManager::InnerThoughts(std::vector<std::string> lines, bool fullscreen) {
    EnemyScreen* box = GameUI::Instance ? GameUI::Instance->EnemyScreen.Get() : nullptr;
    if (!box) co_return;
    std::vector<EnemyMessage> messages;
    for (auto& line : lines) {
        EnemyMessage m;
        m.Message = std::move(line);
        m.ClickToContinue = true;
        m.ExpireTime = kClickAwaySeconds;
        messages.push_back(std::move(m));
    }
    co_await box->DisplayMessageRoutine(kInnerThoughts, std::move(messages), fullscreen, false, GameLevel::NONE);
}

// Each pass places an exit, shows a line, waits for the exit to be used, then removes it and flips
// the board for the next pass.
engine::Routine GameManager::DidivRoutine() {
    co_await engine::WaitForSeconds(1.75f);
    PlayDidivAmbience();
    co_await InnerThoughts(OpeningLines(), true);
    co_await DropToGameBoard();
    for (const std::string& line : DreadLines()) {
        engine::Transform* board = GameBoard::Instance ? &GameBoard::Instance->transform() : nullptr;
        engine::GameObject* exitObject =
            leaveInteractablePrefab.empty() ? nullptr : engine::Templates::Instantiate(leaveInteractablePrefab, board);
        // Held by handle, as it is tested again after waits. It is empty if the object has no
        // MapInteractable, and the wait for the exit is then skipped.
        engine::Handle<MapInteractable> exit(exitObject ? exitObject->GetComponent<MapInteractable>() : nullptr);
        if (exitObject) {
            exitObject->transform().SetLocalPosition(glm::vec3(0.0f, 0.0f, 0.85f));
            // The first component is w, so this is the identity rotation.
            exitObject->transform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        } else {
            engine::Log::Error("The hallway exit has no template; the sequence goes on without it.");
        }
        co_await InnerThoughts(OneLine(line), false);
        while (exit && !exit->WasInteracted) co_await MapPlayerTurn();
        if (exitObject && exitObject->IsAlive()) GetScene()->Destroy(exitObject);
        co_await FlipToGameBoard();
    }
}

// The services around the run. Each stands in one place, so that the board, music, saved run, pacts, domains and
// statistics each meet the run loop here.

engine::Routine GameManager::FlipToGameBoard() {
    // Without a board manager the flip finishes immediately and the run goes on.
    if (BoardManager* boards = BoardManager::Instance.Get()) co_await boards->FlipBoard(BoardType::GAME);
}

engine::Routine GameManager::FlipToMapBoard() {
    if (BoardManager* boards = BoardManager::Instance.Get()) co_await boards->FlipBoard(BoardType::MAP);
}

engine::Routine GameManager::DropToGameBoard() {
    if (BoardManager* boards = BoardManager::Instance.Get()) co_await boards->DropBoard(BoardType::GAME);
}
void GameManager::PlayMainMusic() {
    if (MusicManager* music = MusicManager::Instance.Get()) music->SetFXMusic(FXMusic::MAIN, false, false);
}
void GameManager::PlayDidivAmbience() {
    if (MusicManager* music = MusicManager::Instance.Get()) music->SetFXMusic(FXMusic::DIDIV_AMBIENCE, true, false);
}

void GameManager::SaveRun() {
    // A multiplayer game neither writes nor clears the save, so a single-player run survives it.
    if (MultiplayerMode) return;
    GameResources::SaveCurrentGameState();
}

void GameManager::ClearSavedRun() {
    if (MultiplayerMode) return;
    GameResources::ClearPreviousGameState();
}

void GameManager::ApplySavedRun() {
    // The menu offers Continue only with a saved run; a run started without one plays as a fresh one.
    if (GameResources::CurrentGameState) GameResources::CurrentGameState->Load();
    else engine::Log::Error("A saved run was to be continued, but none was read.");
}

void GameManager::AddChallengeDomains() {
    if (!gamemode) return;
    // The domains are keyed by gamemode identifier; a gamemode without an entry adds none.
    auto it = challengeDomains.find(gamemode->GamemodeIdentifier);
    if (it == challengeDomains.end()) return;
    DomainManager* domains = DomainManager::Instance.Get();
    for (const std::string& domain : it->second) {
        // Looked up one by one, so an unknown name costs only that domain. With no domain manager,
        // each name is logged and skipped.
        const DomainAsset* asset = domains ? domains->FindAvailableDomain(domain) : nullptr;
        if (!asset) {
            engine::Log::Error("The challenge domain " + domain + " is not among the run's domains; it is skipped.");
            continue;
        }
        domains->AddDomain(*asset);
    }
}

// Needed before a restart, because StartRun adds the challenge domains again and ResetGame leaves
// the old ones in place.
void GameManager::DestroyChallengeDomains() {
    if (DomainManager* domains = DomainManager::Instance.Get()) domains->DestroyChallengeDomains();
}

// Each service is optional and skipped when absent. Domains are not touched here; they go in
// DestroyChallengeDomains or ReturnToMenu. The upgrades are visited twice: destroyed early, then
// reset after the other services.
void GameManager::ResetRunServices() {
    if (PactManager* pacts = PactManager::Instance.Get()) pacts->DestroyAllPacts();
    if (ArtifactManager* artifacts = ArtifactManager::Instance.Get()) artifacts->DestroyAllArtifacts();
    UpgradeManager* upgrades = UpgradeManager::Instance.Get();
    if (upgrades) upgrades->DestroyAllUpgrades();
    if (PointManager* points = PointManager::Instance.Get()) {
        points->ResetGold();
        points->ResetPoints();
        points->ResetMultipliers();
    }
    if (Shop* shop = Shop::Instance.Get()) shop->Reset();
    if (Roulette* roulette = Roulette::Instance.Get()) roulette->Reset();
    if (GameResources* resources = GameResources::Instance.Get()) resources->Reset();
    if (upgrades) upgrades->Reset();
}

void GameManager::ShowRoundGoal(std::int64_t goal) {
    // The float is for display only and loses digits on large goals: 666,666,666 becomes
    // 666,666,688. The win test uses the 64-bit goal.
    ScoreToBeat = float(goal);
    if (GameUI::Instance) GameUI::Instance->SetScoreNeeded(float(goal));
    SetHudEnabled(true);
}

RoundEndedArgs GameManager::FinishedRound(std::int64_t goal, int phase) {
    RoundEndedArgs record;
    record.ScoreGained = PointManager::Instance ? PointManager::Instance->GetFinalScore() : 0;
    record.ScoreToAttain = goal;
    // Reaching the goal exactly is a win: 500 points against 500 pass, 499 do not. Without a point
    // manager the score is 0, which loses against a positive goal.
    record.Result = record.ScoreGained < goal ? RoundResult::LOSS : RoundResult::WIN;
    record.FinalPhase = currentEnemy && phase == currentEnemy->PhaseCount;
    // With 12 enemies listed, this holds at aggregatedIndex 11.
    record.FinalBoss = aggregatedIndex + 1 == int(enemyList.size());
    SetHudEnabled(false);
    return record;
}

void GameManager::SaveScore(bool victory) {
    if (auto* stats = StatsManager::Instance.Get()) stats->SaveScore(topScore, victory);
}
void GameManager::SetSteamStat(const std::string& stat, int value) {
    if (auto* stats = StatsManager::Instance.Get()) stats->SetSteamStat(stat, float(value));
}
void GameManager::SetHudEnabled(bool enabled) {
    PointsScreen* hud = GameUI::Instance ? GameUI::Instance->PointsScreen.Get() : nullptr;
    if (!hud) return;
    if (enabled) hud->EnableScreen();
    else hud->DisableScreen();
}

engine::Routine GameManager::RoundEndTally(RoundEndedArgs& record) {
    RoundEndScreen* screen = GameUI::Instance ? GameUI::Instance->RoundEndScreen.Get() : nullptr;
    if (screen) co_await screen->RoundEndRoutine(record);
}

engine::Routine GameManager::GenericPactOffer() {
    // A handle, because the screen may be destroyed while a purchase is awaited; the loop then
    // ends without offering more.
    const engine::Handle<ShopScreen> screen(GameUI::Instance ? GameUI::Instance->ShopScreen.Get() : nullptr);
    Shop* shop = Shop::Instance.Get();
    if (!screen || !shop) co_return;
    // Read once, so a change during the offers does not alter how many are made.
    const int offers = shop->GenericPactsPerBoss;
    for (int offer = 0; offer < offers && screen; ++offer) {
        screen->EnableScreen();
        std::vector<const PactAsset*> first, second;
        if (PactManager* pacts = PactManager::Instance.Get()) {
            const std::vector<const PactAsset*> pool = pacts->GetGenericPactPool();
            first = pacts->DrawDistinctPactAssets(pool, PactOfferSize);
            // An upgraded shop shows a second group, drawn by its own call on the same pool.
            if (shop->Upgraded) second = pacts->DrawDistinctPactAssets(pool, PactOfferSize);
        }
        screen->ShowPactsForPurchase(first, second);
        // Waits at least one frame before asking, so the purchase is not checked in the frame that
        // opened the offer.
        do co_await engine::NextFrame();
        while (screen && !screen->CompletedPurchase());
        // The gap falls between offers only: three offers have two gaps.
        if (offer + 1 < offers) co_await engine::WaitForSeconds(GenericOfferGapSeconds);
    }
}

// Opens the offer and returns without waiting for a purchase, unlike GenericPactOffer. The pool is
// filtered here from the available pacts: generic ones, without the legendary.
void GameManager::EndlessPactOffer() {
    ShopScreen* screen = GameUI::Instance ? GameUI::Instance->ShopScreen.Get() : nullptr;
    if (!screen) return;
    screen->EnableScreen();
    std::vector<const PactAsset*> first, second;
    if (PactManager* pacts = PactManager::Instance.Get()) {
        std::vector<const PactAsset*> pool;
        for (const PactAsset* asset : pacts->AvailablePacts())
            if (asset->HasTag(AbilityTag::GENERIC) && asset->Rarity != Rarity::LEGENDARY) pool.push_back(asset);
        first = pacts->DrawDistinctPactAssets(pool, PactOfferSize);
        if (Shop* shop = Shop::Instance.Get(); shop && shop->Upgraded)
            second = pacts->DrawDistinctPactAssets(pool, PactOfferSize);
    }
    screen->ShowPactsForPurchase(first, second);
}

engine::Routine GameManager::MapPlayerTurn() {
    if (MapPlayer* shooter = MapPlayer::Instance.Get()) co_await shooter->PlayerTurn();
    // At least a frame a turn: a shot that ends as it begins must not spin the wait for the exit within one frame.
    co_await engine::NextFrame();
}

void GameManager::ReturnToMenu() {
    // The ended run's domains must not act in the next run, which the menu starts with only the domains it picks.
    if (DomainManager* domains = DomainManager::Instance.Get()) domains->DestroyAllDomains();
    // With no menu to hand control to, this component's routines are stopped instead.
    if (MainMenu* menu = MainMenu::Instance.Get()) menu->Reactivate();
    else StopAllRoutines();
}
