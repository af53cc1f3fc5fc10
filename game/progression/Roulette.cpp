/*
 * Runs a visit to the roulette and keeps its pockets stocked. RouletteLoop turns the board over,
 * places the Leave target, plays the tutorial or a greeting, and then repeats spin, shot,
 * slow-down and prize until Leave has been hit or something the loop needs is gone. The prize step
 * hands over to a screen and waits on upgradeCompleted, which CompleteUpgrade sets from the event
 * bus. Between visits, the end of a round refills the pockets and resets the wall's tries.
 * LithophonePlayed runs beside the loop and uses rouletteActive to know whether a visit is under
 * way.
 */
#include "game/progression/Roulette.h"

#include <algorithm>
#include <glm/gtc/quaternion.hpp>

#include "engine/audio/AudioSource.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/services/Random.h"
#include "engine/services/Settings.h"
#include "game/board/BoardManager.h"
#include "game/core/EffectPlayer.h"
#include "game/core/EventManager.h"
#include "game/core/GameManager.h"
#include "game/core/GameResources.h"
#include "game/enemies/TutorialGuide.h"
#include "game/modifiers/Upgrade.h"
#include "game/modifiers/UpgradeAsset.h"
#include "game/modifiers/UpgradeManager.h"
#include "game/presentation/EnemyMessage.h"
#include "game/presentation/EnemyScreen.h"
#include "game/presentation/GameUI.h"
#include "game/progression/MapInteractable.h"
#include "game/progression/RouletteBoard.h"
#include "game/progression/RoulettePlayer.h"
#include "game/progression/RouletteScreen.h"
#include "game/progression/RouletteSlot.h"
#include "game/progression/RouletteWall.h"
#include "game/progression/UrnScreen.h"

namespace {

constexpr float kSettleSeconds = 0.25f;        // from the flip to the visit's start
constexpr float kFlipSeconds = 0.424f;         // the Leave target goes as the table turns away
// The wheel reaches full speed in about 1 / 2.25 = 0.44 s, and at the rate below it stops in about
// 0.1 s.
constexpr float kSpinUpPerSecond = 2.25f;      // of the wheel's full speed
constexpr float kSpinDownPerSecond = 10.0f;
// The pitch runs from 1.0 at rest to 1.25 at full speed.
constexpr float kPitchSwing = 0.25f;           // of the wheel's sound, at full speed
constexpr double kStoneCommentGap = 4.0;       // seconds of real time between Rurav's chances to comment
constexpr float kStoneCommentChance = 1.0f / 11.0f;
constexpr float kSongHeardSeconds = 4.0f;
constexpr const char* kInnerThoughts = "Inner Thoughts";
// The Leave target in the wheel board's space (units) and its turn about the vertical (degrees).
constexpr glm::vec3 kLeaveAt{-0.333f, 0.1612f, -1.148f};
constexpr float kLeaveTurn = 22.25f;

// Null while there is no UI, so each caller tests the box before it speaks.
EnemyScreen* Box() { return GameUI::Instance ? GameUI::Instance->EnemyScreen.Get() : nullptr; }

std::string RuravPortrait() { return GameResources::Instance ? GameResources::Instance->RuravDefault : ""; }

// A conversation's lines with the look and timing a script gives them.
std::vector<EnemyMessage> Lines(const char* resource, const std::string& portrait, bool click, float expire) {
    std::vector<EnemyMessage> lines = Conversation::Load(resource).Messages;
    for (EnemyMessage& line : lines) {
        line.Sprite = portrait;
        line.ClickToContinue = click;
        line.ExpireTime = expire;
    }
    return lines;
}

}  // namespace

// The slots have to be gathered before Start, which fills them. The list is cleared first so that
// a second call would not list a pocket twice.
void Roulette::Awake() {
    Instance = this;
    slots.clear();
    if (engine::Scene* scene = GetScene())
        for (RouletteSlot* slot : scene->FindObjectsOfType<RouletteSlot>(true)) slots.emplace_back(slot);
}

// The pockets are filled once here because the next refill comes only with the end of a round.
// UpgradeComplete is what later releases a visit waiting on its prize.
void Roulette::Start() {
    EventManager::UpgradeComplete.Subscribe(this, &Roulette::CompleteUpgrade);
    EventManager::RoundEnded.Subscribe(this, &Roulette::OnRoundEnded);
    EventManager::RoundEnded.Subscribe(this, &Roulette::OnRoundEndedResetTries);
    RandomizeRouletteAssets();
}

void Roulette::OnDisable() { EventManager::UpgradeComplete.Unsubscribe(this, &Roulette::CompleteUpgrade); }

void Roulette::OnDestroy() {
    // Cleared only if it still points here, so a roulette that has since taken over the instance
    // is not lost.
    if (Instance == this) Instance = nullptr;
}

void Roulette::OnRoundEnded(RoundEndedArgs&) { RandomizeRouletteAssets(); }

void Roulette::OnRoundEndedResetTries(RoundEndedArgs&) {
    if (RouletteWall* w = Wall()) w->ResetTries();
}

// The arguments are ignored, so the end of whichever upgrade raises the event sets the flag.
// RouletteLoop therefore clears it before each prize.
void Roulette::CompleteUpgrade(UpgradeArgs&) { upgradeCompleted = true; }

void Roulette::Reset() {
    UnlimitedSpins = false;
    if (RouletteWall* w = Wall()) w->ResetTries();
}

void Roulette::ShowLeave(bool b) {
    if (MapInteractable* target = leave.Get()) target->gameObject()->SetActive(b);
}

// Draws one pick per pocket from the pools, then deals the picks to the pockets in random order.
// picks ends up exactly as long as slots, with a null for a pool that had nothing to offer, and
// the last loop relies on that when it indexes keyed by slot.
void Roulette::RandomizeRouletteAssets() {
    std::vector<const UpgradeAsset*> available;
    if (UpgradeManager* upgrades = UpgradeManager::Instance.Get()) available = upgrades->AvailableUpgrades();
    auto pool = [&available](int rarity) {
        std::vector<const UpgradeAsset*> out;
        for (const UpgradeAsset* asset : available)
            if (asset && asset->AppearInRoulette && asset->RouletteRarity == rarity) out.push_back(asset);
        return out;
    };
    engine::Random& random = engine::Random::Instance();
    std::vector<const UpgradeAsset*> picks;
    std::size_t pocket = 0;
    // An upgrade is not taken out of its pool when drawn, so one upgrade can fill several pockets.
    // An empty pool still adds an entry and advances pocket; otherwise the filling loops below
    // would never finish or would come up short.
    auto pickFrom = [&](int rarity) {
        const std::vector<const UpgradeAsset*> candidates = pool(rarity);
        if (candidates.empty()) {
            engine::Log::Warning("The roulette's pool " + std::to_string(rarity) + " holds no upgrade; pocket " +
                                 std::to_string(pocket) + " stays empty.");
            picks.push_back(nullptr);
        } else {
            picks.push_back(candidates[std::size_t(random.Range(0, int(candidates.size())))]);
        }
        ++pocket;
    };
    // The table covers 8 + 5 + 1 + 3 + 2 = 19 pockets. With 25 slots the remaining 6 draw from
    // pool 0; with 10 slots the table is cut short after 8 from pool 1 and 2 from pool 2.
    for (const auto& [count, rarity] : PocketPools)
        for (int i = 0; i < count && pocket < slots.size(); ++i) pickFrom(rarity);
    while (pocket < slots.size()) pickFrom(LaterPocketPool);

    // The pockets' places carry no meaning: only how many come from each pool.
    std::vector<std::pair<float, const UpgradeAsset*>> keyed;
    // A shuffle by random keys: keys 0.7, 0.2, 0.5 for picks A, B, C give the pockets B, C, A.
    // Equal keys keep their draw order.
    for (const UpgradeAsset* pick : picks) keyed.emplace_back(random.Value(), pick);
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 0; i < slots.size(); ++i)
        if (RouletteSlot* slot = slots[i].Get()) slot->ApplyUpgrade(keyed[i].second);
}

void Roulette::LithophonePlayed(int id) {
    // A sliding window over the last SongLength stones, so the song is recognised whatever was
    // played before it: after one stray stone and the eight right ones, the stray has dropped out
    // and the window equals the key.
    songInput.push_back(id);
    while (songInput.size() > SongLength) songInput.erase(songInput.begin());
    GameManager* manager = GameManager::Instance.Get();
    // The size is tested first because std::equal reads as many entries of key as songInput holds.
    // DidivCondition lets the song count once, until something else clears it.
    if (songInput.size() == SongLength && std::equal(songInput.begin(), songInput.end(), key.begin()) && manager &&
        !manager->DidivCondition) {
        manager->DidivCondition = true;
        SongHeard();
    }
    const double now = engine::Time::UnscaledTimeSinceStart();
    // The time is stored before the roll, so a failed roll also uses up the gap: however fast the
    // stones are played, there is at most one 1 in 11 chance every 4 seconds. The starting value
    // of -1e9 lets the first stone of a visit through.
    if (now - lastRuravLine > kStoneCommentGap && rouletteActive) {
        lastRuravLine = now;
        if (engine::Random::Instance().Value() < kStoneCommentChance)
            RuravSays(StoneCommentDialogue, false, 4.0f, GameLevel::NONE);
    }
}

void Roulette::SongHeard() {
    EnemyScreen* box = Box();
    if (!box) return;
    EnemyMessage line;
    line.Message = SongHeardLine;
    line.ClickToContinue = false;
    line.ExpireTime = kSongHeardSeconds;
    box->DisplayMessage(kInnerThoughts, {line}, false, GameLevel::NONE);
}

// Starts the line and returns without waiting for it, unlike Greeting, which holds the visit until
// its line is done. Nothing is said if the box or the conversation's lines are missing.
void Roulette::RuravSays(const char* dialogue, bool clickToContinue, float expireSeconds, GameLevel voice) {
    EnemyScreen* box = Box();
    std::vector<EnemyMessage> lines = Lines(dialogue, RuravPortrait(), clickToContinue, expireSeconds);
    if (box && !lines.empty()) box->DisplayRandomMessage(RuravName, lines, false, voice);
}

engine::Routine Roulette::TutorialScript() {
    EnemyScreen* box = Box();
    std::vector<EnemyMessage> lines = TutorialGuide::Lines(TutorialDialogue);
    if (!box || lines.empty()) co_return;
    co_await box->DisplayMessageRoutine(TutorialGuide::Speaker, lines, false, false, TutorialGuide::Voice);
}

engine::Routine Roulette::Greeting() {
    EnemyScreen* box = Box();
    std::vector<EnemyMessage> lines = Lines(GreetingDialogue, RuravPortrait(), true, 9999.0f);
    if (!box || lines.empty()) co_return;
    co_await box->DisplayRandomMessageRoutine(RuravName, lines, true, GameLevel::RURAV);
}

// Null means no prize for this spin; the caller then skips the prize screen and the visit goes on.
const UpgradeAsset* Roulette::PrizeOf(const RouletteSlot* slot) {
    const UpgradeAsset* prize = slot ? slot->GetUpgrade() : nullptr;
    if (!prize) {
        engine::Log::Warning("The ball found an empty pocket: no prize this spin.");
        return nullptr;
    }
    // The prize screen waits for the upgrade's end, which an upgrade that cannot be made would never announce.
    if (!engine::ClassRegistry<Upgrade>::Has(prize->UpgradeIdentifier)) {
        engine::Log::Error("The roulette's prize " + prize->DisplayName + " names no upgrade class; it is not given.");
        return nullptr;
    }
    return prize;
}

// The board, shooter and Leave target can disappear while this routine is suspended, so they are
// held as handles and tested again after the waits.
engine::Routine Roulette::RouletteLoop() {
    if (rouletteContent) rouletteContent->SetActive(true);
    if (BoardManager* boards = BoardManager::Instance.Get()) co_await boards->FlipBoard(BoardType::ROULETTE);
    co_await engine::WaitForSeconds(kSettleSeconds);

    const engine::Handle<RouletteBoard> board(RouletteBoard::Instance.Get());
    // The wheel stands still through the greeting; the multiplier would otherwise keep its last
    // value, which is 1 on a new board.
    if (board) board->SetWheelSpeedMultiplier(0.0f);
    // Last visit's target must not count for this one. If no new one can be made, leave stays null
    // and the loop below is skipped.
    leave = nullptr;
    if (!leaveInteractable.empty() && board) {
        if (engine::GameObject* go = engine::Templates::Instantiate(leaveInteractable, &board->transform())) {
            go->transform().SetLocalPosition(kLeaveAt);
            go->transform().SetLocalRotation(glm::angleAxis(glm::radians(kLeaveTurn), glm::vec3(0, 1, 0)));
            leave = go->GetComponent<MapInteractable>();
            if (!leave) {
                engine::Log::Error("The roulette's Leave template \"" + leaveInteractable + "\" has no target.");
                // Without a MapInteractable it could never report a hit, so the object is removed
                // rather than left on the board.
                GetScene()->Destroy(go);
            }
        }
    }

    // The key is written only after the script has returned, so a tutorial cut off midway plays
    // again on the next visit.
    if (!engine::Settings::HasKey(TutorialKey)) {
        co_await TutorialScript();
        engine::Settings::SetInt(TutorialKey, 1);
    } else {
        co_await Greeting();
    }
    // Set only now, so a stone comment cannot break into the tutorial or greeting. Stones played
    // before this point do not count towards the song.
    rouletteActive = true;
    songInput.clear();

    if (!leave || !roulettePlayer || !board) engine::Log::Error("The roulette has no board, shooter or Leave; it is left.");
    // WasInteracted is read only between spins, so a hit on Leave still lets the current turn, its
    // slow-down and any prize finish first.
    while (leave && !leave->WasInteracted && roulettePlayer && board) {
        engine::AudioSource* sound = wheelSFX.Get();
        if (sound) sound->Play();
        for (float rate = 0.0f;;) {
            if ((sound = wheelSFX.Get())) sound->pitch = 1.0f + kPitchSwing * rate;
            rate += engine::Time::DeltaTime() * kSpinUpPerSecond;
            if (board) board->SetWheelSpeedMultiplier(rate);
            co_await engine::WaitForEndOfFrame();
            if (rate > 1.0f) break;
        }

        if (roulettePlayer) co_await roulettePlayer->PlayerTurn();

        // Cleared before the prize screen opens, not after, so that an old completion cannot end
        // the wait at once and one raised during EnableScreen is not missed.
        upgradeCompleted = false;
        for (float rate = 0.0f;;) {
            if ((sound = wheelSFX.Get())) sound->pitch = 1.0f + kPitchSwing * (1.0f - rate);
            rate += engine::Time::DeltaTime() * kSpinDownPerSecond;
            // Stopped, not turning back: the last frame's step would take it past zero.
            if (board) board->SetWheelSpeedMultiplier(std::max(0.0f, 1.0f - rate));
            co_await engine::WaitForEndOfFrame();
            if (rate > 1.0f) break;
        }
        if ((sound = wheelSFX.Get())) sound->Stop();
        // The ball goes only when the wheel has stopped. SelectedSlot lives on the board, so the
        // prize can still be read afterwards.
        if (roulettePlayer) roulettePlayer->DestroyPiece();

        if (board && board->SelectedSlot) {
            EventManager::RuravSpun.Raise();
            if (const UpgradeAsset* prize = PrizeOf(board->SelectedSlot.Get())) {
                EffectPlayer::QueueSFX(prize->UpgradeType == UpgradeType::POSITIVE ? "PactBuy" : "PactSkip", 1.0f);
                GameUI* ui = GameUI::Instance.Get();
                if (UrnScreen* urn = ui ? ui->UrnScreen.Get() : nullptr; urn && urn->ScreenEnabled())
                    urn->DisableInstantly();
                if (RouletteScreen* screen = ui ? ui->RouletteScreen.Get() : nullptr) {
                    screen->SetUpgrade(*prize);
                    screen->EnableScreen();
                    auto applied = [this] { return upgradeCompleted; };
                    co_await engine::WaitUntil(applied);
                } else {
                    engine::Log::Error("No roulette screen to show the prize " + prize->DisplayName + "; it is not given.");
                }
            }
        }
        // Saved after every spin, with or without a prize, once the upgrade has reported its end.
        GameResources::SaveCurrentGameState();
        // RoulettePlayer's turn ends as soon as a slot is selected, so one left over would end the
        // next turn early and pay out again.
        if (board) board->SelectedSlot = nullptr;
    }

    rouletteActive = false;
    // The delay keeps the target visible for the first 0.424 s of the flip started below. The
    // handle is dropped at once, since the visit is over.
    if (MapInteractable* target = leave.Get()) GetScene()->Destroy(target->gameObject(), kFlipSeconds);
    leave = nullptr;
    if (BoardManager* boards = BoardManager::Instance.Get()) co_await boards->FlipBoard(BoardType::SHOP);
    // Hidden only after the flip has finished, or the room would vanish while still in view.
    if (rouletteContent) rouletteContent->SetActive(false);
}
