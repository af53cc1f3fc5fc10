/*
 * Runs the shared life of an enemy: it takes values from a template, waits on its behaviours as
 * they come and go, and cleans up what the encounter changed. Concrete enemies build on the
 * helpers here, which reach the board, the pacts, the dialogue box and the music through global
 * instances and check each one before using it. ApplyTemplate has to come before registration,
 * because registration may raise the boss flag that the template set. Routines span several
 * frames, so they hold screens by handle and take their texts by value.
 */
#include "game/enemies/Enemy.h"

#include <optional>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/services/Random.h"
#include "engine/services/Settings.h"
#include "game/board/GameBoard.h"
#include "game/board/GameBoardGenerator.h"
#include "game/core/Game.h"
#include "game/core/GameManager.h"
#include "game/core/GameResources.h"
#include "game/core/Player.h"
#include "game/pacts/PactManager.h"
#include "game/presentation/EnemyScreen.h"
#include "game/presentation/GameUI.h"
#include "game/presentation/GenericMessageScreen.h"
#include "game/presentation/MusicManager.h"
#include "game/progression/StatsManager.h"

namespace {

const char* const kCurseTitle = "Devil's Curse";
const char* const kCurseText = "All of your pacts have been disabled.";

// Null both without a board and with a board that has no generator. Restock logs that case, while
// SummonSoulPiece passes over it silently.
GameBoardGenerator* Generator() {
    GameBoard* board = GameBoard::Instance.Get();
    return board ? board->Generator.Get() : nullptr;
}

std::vector<SummonSource> RestockSources() {
    std::vector<SummonSource> sources;
    sources.push_back(SummonSource::RESTOCK);
    return sources;
}

}  // namespace

// Replaces both authored maps whole, so nothing from an earlier template survives. The class name
// is not kept here.
void Enemy::ApplyTemplate(const EnemyTemplate& data) {
    Type = data.Type;
    IsBoss = data.IsBoss;
    PhaseCount = data.PhaseCount;
    enemyName = data.enemyName;
    piecePrefab = data.piecePrefab;
    authored = data.Authored;
    authoredLists = data.AuthoredLists;
}

engine::Routine Enemy::Appear() {
    Instance = this;
    co_await engine::WaitForEndOfFrame();
    // Counted by index because the routine is suspended inside the loop: should the list grow
    // meanwhile, iterators into it would dangle, while an index stays usable. Behaviours appear
    // one after another, not together.
    for (std::size_t i = 0; i < enemyBehaviors.size(); ++i) co_await enemyBehaviors[i]->Appear();
}

engine::Routine Enemy::Disappear(bool) {
    for (std::size_t i = 0; i < enemyBehaviors.size(); ++i) co_await enemyBehaviors[i]->Disappear();
    // Starts only after the last behaviour has finished its exit, so none loses its handlers while
    // another is still leaving.
    for (auto& behavior : enemyBehaviors) behavior->Destroy();
    co_await engine::NextFrame();
}

void Enemy::Destroy() {
    Teardown();
    if (auto* scene = GetScene()) scene->Destroy(gameObject());
}

engine::Routine Enemy::IncreasePhase() {
    co_await engine::WaitForEndOfFrame();
    co_await engine::NextFrame();
    // Raised after both waits, so an override that awaits this sees the old phase before the await
    // and the new one after it.
    currentPhase += 1;
}

void Enemy::FixedUpdate() {
    for (std::size_t i = 0; i < enemyBehaviors.size(); ++i) enemyBehaviors[i]->Tick();
}

void Enemy::OnDestroy() {
    // An enemy that goes without its Destroy still gives the pacts back and takes its listeners along.
    GivePactsBack();
    RemoveListeners();
}

void Enemy::Teardown() {
    GivePactsBack();
    DestroyWall();
    RemoveListeners();
}

void Enemy::RegisterEnemy(bool boss) {
    Instance = this;
    // False leaves the template's flag alone; it does not clear it.
    if (boss) IsBoss = true;
}

bool Enemy::IsPlayerTurn(const TurnArgs& args) {
    // Both sides are checked first, since a missing owner and a missing player would otherwise
    // compare equal as null.
    return args.TurnOwner && Player::Instance && args.TurnOwner.Get() == Player::Instance.Get();
}

void Enemy::Restock(int ordainCount) {
    if (InSoulPhase()) return;
    if (GameBoardGenerator* generator = Generator())
        generator->Summon(0, restockCount, RestockSources(), 0.0f, std::nullopt, ordainCount);
    else engine::Log::Error("No match board generator in the scene; the enemy cannot restock.");
}

void Enemy::PlaceWall(const std::string& templatePath) {
    // The old wall goes before the checks, so a placement that fails leaves the board with no wall
    // at all.
    DestroyWall();
    GameBoard* board = GameBoard::Instance.Get();
    if (!board) {
        engine::Log::Error("No match board in the scene; the wall " + templatePath + " is not placed.");
        return;
    }
    if (templatePath.empty()) {
        engine::Log::Error(GetEnemyName() + " has no wall template; it plays without a wall.");
        return;
    }
    // The wall hangs under the board, not under the enemy, so it does not go with the enemy's
    // object and needs DestroyWall.
    wall = engine::Templates::Instantiate(templatePath, &board->transform());
}

void Enemy::PlaceRandomWall() {
    // Without resources PlaceWall is not reached, and a wall already standing stays.
    if (GameResources* resources = GameResources::Instance.Get()) PlaceWall(resources->GetRandomWallPrefab());
    else engine::Log::Error("No GameResources in the scene; the enemy places no wall.");
}

void Enemy::DestroyWall() {
    if (wall) wall->GetScene()->Destroy(wall.Get());
    // Cleared at once, because a destroyed object lasts until the end of the frame and a second
    // call must not destroy it again.
    wall = nullptr;
}

void Enemy::SetPactsAside() {
    PactManager* pacts = PactManager::Instance.Get();
    if (!pacts) return;
    PactSetAside now = pacts->SetAsidePacts();
    // Appended, not assigned: setting aside two pacts and later one more leaves three, in that
    // order.
    for (auto& pact : now.Pacts) destroyedPacts.Pacts.push_back(std::move(pact));
}

void Enemy::GivePactsBack() {
    // Reached from Teardown and again from OnDestroy, so having nothing to return is a normal
    // case.
    if (destroyedPacts.Empty()) return;
    if (PactManager* pacts = PactManager::Instance.Get()) pacts->GiveBackPacts(destroyedPacts);
    else engine::Log::Error("No pact manager to give the set-aside pacts back to; they are lost.");
}

void Enemy::SummonSoulPiece(int ordainCount) {
    if (GameBoardGenerator* generator = Generator())
        generator->Summon(0, 1, RestockSources(), 0.0f, glm::vec3(0.0f), ordainCount);
}

void Enemy::EndRoundWhenNoPieceLeft() {
    GameBoard* board = GameBoard::Instance.Get();
    Game* game = Game::Instance.Get();
    // Without a board or a game the counts stay as they are; with both, one remaining piece of
    // this enemy is enough to keep the round going.
    if (!board || !game || !board->GetPieces(this).empty()) return;
    game->PlayerPiecesLeft = 0;
    game->EnemyPiecesLeft = 0;
}

engine::Routine Enemy::ShowDevilsCurse() {
    const engine::Handle<GenericMessageScreen> screen(GameUI::Instance ? GameUI::Instance->GenericMessageScreen.Get()
                                                                       : nullptr);
    if (!screen) {
        engine::Log::Error("No message screen in the scene; the Devil's Curse is not shown.");
        co_return;
    }
    screen->EnableScreen();
    screen->SetMessage(kCurseTitle, kCurseText);
    co_await screen->WaitForConfirmation();
    // Checked again because the screen may have gone with its scene during the wait.
    if (screen) screen->DisableScreen();
}

EnemyScreen* Enemy::DialogueBox() {
    EnemyScreen* box = GameUI::Instance ? GameUI::Instance->EnemyScreen.Get() : nullptr;
    // Shared by all enemies for the whole program run, so the warning comes once and not once per
    // encounter. A box that turns up later is still returned.
    static bool reported = false;
    if (!box && !reported) {
        reported = true;
        engine::Log::Warning("No dialogue box in the scene; the enemies' lines are not shown.");
    }
    return box;
}

engine::Routine Enemy::Speak(std::string name, std::vector<EnemyMessage> messages, bool fullscreen, GameLevel voice) {
    const engine::Handle<EnemyScreen> box(DialogueBox());
    // The box is looked up before the lines are checked, so a missing box is reported even when
    // there is nothing to say.
    if (!box || messages.empty()) co_return;
    co_await box->DisplayMessageRoutine(std::move(name), std::move(messages), fullscreen, false, voice);
}

engine::Routine Enemy::SpeakRandom(std::string name, std::vector<EnemyMessage> messages, bool fullscreen,
                                   GameLevel voice) {
    const engine::Handle<EnemyScreen> box(DialogueBox());
    if (!box || messages.empty()) co_return;
    co_await box->DisplayRandomMessageRoutine(std::move(name), messages, fullscreen, voice);
}

// A plain call and not a routine, so event handlers, which cannot wait, can use it.
void Enemy::Taunt(std::string name, std::vector<EnemyMessage> messages, bool fullscreen, GameLevel voice) {
    if (EnemyScreen* box = DialogueBox(); box && !messages.empty())
        box->DisplayRandomMessage(std::move(name), messages, fullscreen, voice);
}

engine::Routine Enemy::MeetOrReturn(std::string metKey, std::string name, std::vector<EnemyMessage> intro,
                                    std::vector<EnemyMessage> returnLines, GameLevel voice) {
    if (!engine::Settings::HasKey(metKey)) {
        co_await Speak(name, std::move(intro), true, voice);
        // Stored after the intro, so an intro cut short plays again next time. Without a dialogue
        // box Speak ends at once and the key is stored all the same.
        engine::Settings::SetInt(metKey, 1);
    } else {
        co_await SpeakRandom(name, std::move(returnLines), true, voice);
    }
}

std::vector<EnemyMessage> Enemy::Script(const std::string& dialoguePath, const std::string& portrait) {
    std::vector<EnemyMessage> lines = Conversation::Load(dialoguePath).Messages;
    for (EnemyMessage& line : lines)
        if (line.Sprite.empty()) line.Sprite = portrait;
    return lines;
}

int Enemy::CampaignLevelNumber() {
    const GameManager* run = GameManager::Instance.Get();
    const CampaignLevel* campaign = run ? run->Campaign() : nullptr;
    return campaign ? campaign->LevelNumber : 1;
}

void Enemy::PlayEncounterMusic(FXMusic track, bool instant) {
    if (MusicManager* music = MusicManager::Instance.Get()) music->SetFXMusic(track, true, instant);
}

void Enemy::SetVictoryStat(const std::string& stat, bool won) {
    if (!won) return;
    // Sets the value to 1 instead of adding, so further wins leave it unchanged.
    if (StatsManager* stats = StatsManager::Instance.Get()) stats->SetSteamStat(stat, 1.0f);
}

void Enemy::ScaleStep(const glm::vec3& from, const glm::vec3& to, int i) {
    // Spherical interpolation towards or from the zero vector keeps the one direction, so it is the straight line.
    const float t = float(i) / float(ShrinkSteps);
    transform().SetLocalScale(from + (to - from) * t);
}

engine::Routine Enemy::ShrinkOut() {
    for (int i = 0; i < ShrinkSteps; ++i) {
        ScaleStep(glm::vec3(1.0f), glm::vec3(0.0f), i);
        co_await engine::WaitForSeconds(ShrinkStepSeconds);
    }
}

engine::Routine Enemy::GrowIn() {
    for (int i = 0; i < ShrinkSteps; ++i) {
        // Step 0 sets the scale to zero, so an object at full size vanishes at once before it
        // grows.
        ScaleStep(glm::vec3(0.0f), glm::vec3(1.0f), i);
        co_await engine::WaitForSeconds(ShrinkStepSeconds);
    }
}
