/*
 * The handlers registered in Init branch on currentPhase, so a rule applies only in its own
 * rounds. The second round hangs on one number, radius: it is reset to 100 at the start of a
 * player turn, shrunk by Update while pieces move, and read when a random position is generated.
 * Appear and IncreasePhase put up the walls and the circle, and OnTurnEnded takes down the first
 * wall and the circle on the last turn of their rounds. Disappear records a win before the
 * farewell is spoken.
 */
#include "game/enemies/DevilEnemy.h"

#include <algorithm>

#include "engine/core/ClassRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/services/Random.h"
#include "engine/services/Settings.h"
#include "game/board/GameBoard.h"
#include "game/core/EventManager.h"
#include "game/core/Game.h"
#include "game/core/GameManager.h"
#include "game/core/GameResources.h"
#include "game/presentation/EnemyScreen.h"
#include "game/presentation/MusicManager.h"
#include "game/progression/DailyRunMode.h"
#include "game/progression/StatsManager.h"

SOULSHOT_REGISTER(Enemy, DevilEnemy);

namespace {

const char* const kNarrator = "Inner Thoughts";

}  // namespace

void DevilEnemy::Init() {
    RegisterEnemy(true);
    Listen(EventManager::TurnStarted, this, &DevilEnemy::OnTurnStarted);
    Listen(EventManager::TurnEnded, this, &DevilEnemy::OnTurnEnded);
    Listen(EventManager::PieceEliminated, this, &DevilEnemy::OnPieceEliminated);
    Listen(EventManager::PreRandomPositionGenerated, this, &DevilEnemy::OnPreRandomPositionGenerated);
}

std::string DevilEnemy::DrawName() {
    const GameResources* resources = GameResources::Instance.Get();
    if (!resources || resources->DevilNames.empty()) return "The Devil";
    const auto& names = resources->DevilNames;
    return names[engine::Random::Instance().Range(0, int(names.size()))];
}

std::string DevilEnemy::GetEnemyName() const {
    const GameResources* resources = GameResources::Instance.Get();
    // This const getter writes latestName, which GetEnemyDescription puts at the start of its
    // text. Ask for the name before the description: until the first call latestName is empty, and
    // a second call may change the name the description shows.
    latestName = resources && !resources->DevilNames.empty() ? DrawName() : enemyName;
    return latestName;
}

std::string DevilEnemy::GetEnemyDescription(int phase) const {
    if (phase == 1) return latestName + " gives you a terrible feeling inside.";
    if (phase == 2) return latestName + " creates an encroaching aura that prevents summons anywhere inside of it.";
    return latestName + " has nothing left but their soul to give.";
}

std::string DevilEnemy::DailyRunKey(int dayNumber) { return "DailyRun-" + std::to_string(dayNumber); }

std::vector<EnemyMessage> DevilEnemy::Lines(const std::string& script) const {
    std::vector<EnemyMessage> lines = Conversation::Load(ScriptFolder + script).Messages;
    const std::string portrait = AuthoredValue("devilIdle");
    for (EnemyMessage& line : lines) line.Sprite = portrait;
    return lines;
}

engine::Routine DevilEnemy::SpeakAsDevil(const std::string& script) {
    // The speaker is drawn separately and latestName is left alone, so the Devil may speak under
    // another name than the one last announced.
    co_await Speak(DrawName(), Lines(script), true, GameLevel::DEVIL);
}

engine::Routine DevilEnemy::Narrate(const std::string& script) {
    std::vector<EnemyMessage> lines = Conversation::Load(ScriptFolder + script).Messages;
    for (EnemyMessage& line : lines) line.Sprite.clear();
    co_await Speak(kNarrator, std::move(lines), true, GameLevel::NONE);
}

void DevilEnemy::TauntAsDevil(const std::string& script, bool random) {
    std::vector<EnemyMessage> lines = Lines(script);
    if (random) {
        Taunt(DrawName(), std::move(lines), false, GameLevel::DEVIL);
        return;
    }
    if (EnemyScreen* box = DialogueBox(); box && !lines.empty())
        box->DisplayMessage(DrawName(), std::move(lines), false, GameLevel::DEVIL);
}

engine::Routine DevilEnemy::Appear() {
    PlaceWall(AuthoredValue("phase1Wall"));
    co_await Enemy::Appear();
    co_await Narrate("Arrival");
    co_await SpeakAsDevil("Arrived");
    if (MusicManager* music = MusicManager::Instance.Get()) music->SetFXMusic(FXMusic::DEVIL, true, false);
}

void DevilEnemy::OnTurnStarted(TurnArgs& args) {
    if (!IsPlayerTurn(args)) return;
    // The first two rounds restock on every player turn, while the soul phase summons once, on its
    // first turn; its pieces are not replaced, which lets the round end when the board is empty.
    if (currentPhase == 1 || currentPhase == 2) Restock(2);
    else if (currentPhase == 3 && args.TurnCount == 1) SummonSoulPiece(1);
    // The restock's pieces are placed after this handler, so the reset circle takes the full board for them.
    if (currentPhase == 2) SetCircleRadius(100.0f);
    // The first turn is tested before the last, so a round of a single turn gets the burden taunt
    // and not the judgement.
    if (currentPhase == 1) {
        if (args.TurnCount == 1) TauntAsDevil("Burden", true);
        else if (args.LastTurn) TauntAsDevil("Judgement", false);
    }
}

void DevilEnemy::Update() {
    if (currentPhase != 2) return;
    const GameBoard* board = GameBoard::Instance.Get();
    const Game* game = Game::Instance.Get();
    if (!board || !game || board->BoardState != BoardState::PIECES_MOVING || !game->TurnActive) return;
    // At 18 percent a second a full circle is down to 64 after two seconds of movement and reaches
    // 0 after about 5.6, where the clamp holds it. Time spent aiming costs nothing, as the board
    // must be in its moving state.
    SetCircleRadius(radius - ShrinkPerSecond * engine::Time::DeltaTime());
}

// All changes of the radius go through here, so that the number, the drawn circle and the
// component stay in step. The number is kept in percent, while the scale and the component take a
// fraction: 64 becomes 0.64.
void DevilEnemy::SetCircleRadius(float f) {
    radius = std::clamp(f, 0.0f, 100.0f);
    // The circle is drawn at its full size and scaled across the board by the radius.
    if (summonCircle) {
        const float scale = radius / 100.0f;
        summonCircle->transform().SetLocalScale(glm::vec3(scale, 1.0f, scale));
    }
    if (circleComp) circleComp->SetRadius(radius / 100.0f);
}

void DevilEnemy::OnPreRandomPositionGenerated(PreRandomPositionGeneratedArgs& args) {
    // The range is multiplied rather than replaced, so limits set elsewhere still count: at radius
    // 50 it is halved. The phase test matters because radius keeps its last value after the round.
    if (currentPhase == 2) args.Range *= radius / 100.0f;
}

void DevilEnemy::OnPieceEliminated(PieceEliminatedArgs& args) {
    if (currentPhase == 3) args.SoulCount = 1.0f;
}

void DevilEnemy::OnTurnEnded(TurnArgs& args) {
    if (!IsPlayerTurn(args)) return;
    if (currentPhase == 3) {
        const GameBoard* board = GameBoard::Instance.Get();
        // The soul phase goes on while the enemy still has pieces, with a taunt of its own after
        // turns 1 to 3 and silence from the fourth on. A missing board is treated like an empty
        // one.
        if (board && !board->GetPieces(this).empty()) {
            if (args.TurnCount >= 1 && args.TurnCount <= 3)
                TauntAsDevil("SoulTaunt" + std::to_string(args.TurnCount), true);
        } else {
            EndRoundWhenNoPieceLeft();
        }
    } else if (currentPhase == 2) {
        if (args.LastTurn) DestroyCircle();
    } else if (currentPhase == 1) {
        if (args.LastTurn) DestroyWall();
    }
}

engine::Routine DevilEnemy::IncreasePhase() {
    DestroyWall();
    // The tests below read currentPhase after the base routine, so they see the round being
    // entered, not the one just finished.
    co_await Enemy::IncreasePhase();
    if (currentPhase == 2) {
        // A circle left over must go before the handle is overwritten, or it would stay in the
        // scene with nothing pointing to it.
        DestroyCircle();
        if (GameBoard* board = GameBoard::Instance.Get()) {
            const std::string path = AuthoredValue("phase2Circle");
            if (path.empty()) engine::Log::Error("The Devil has no summon circle template; the circle is not drawn.");
            else summonCircle = engine::Templates::Instantiate(path, &board->transform());
            if (summonCircle) circleComp = summonCircle->GetComponentInChildren<SummonCircle>();
        }
        // This comes after both handles are set, so the new circle starts at full size. It also
        // runs when no circle could be made, because the limit on random positions works from the
        // number alone.
        SetCircleRadius(100.0f);
        std::vector<EnemyMessage> lines = Conversation::Load(std::string(ScriptFolder) + "Circle").Messages;
        co_await SpeakRandom(kNarrator, std::move(lines), true, GameLevel::NONE);
    } else if (currentPhase == 3) {
        PlaceWall(AuthoredValue("devilWall"));
        SetPactsAside();
        co_await SpeakAsDevil("Soul");
        co_await ShowDevilsCurse();
    }
    co_await engine::WaitForEndOfFrame();
}

void DevilEnemy::RecordWin(const std::string& gamemodeIdentifier) {
    SetVictoryStat(WonStat, true);
    StatsManager* stats = StatsManager::Instance.Get();
    if (!stats) return;
    stats->IncreaseSteamStat("GAMEWINS_STATUS", 1.0f);
    if (gamemodeIdentifier != DailyRunMode::GamemodeIdentifier) return;
    const std::string key = DailyRunKey(stats->DailyRunNumber);
    // The stored key makes the daily stats count once a day: a second win on day 12 finds
    // "DailyRun-12" and stops here, though the general win count above has already gone up.
    if (engine::Settings::HasKey(key)) return;
    stats->IncreaseSteamStat("DAILYRUN_STATUS", 1.0f);
    stats->IncreaseSteamStat("DAILYRUNS_STATUS", 1.0f);
    engine::Settings::SetInt(key, 1);
}

engine::Routine DevilEnemy::Disappear(bool won) {
    co_await Enemy::Disappear(won);
    if (won) {
        const GameManager* manager = GameManager::Instance.Get();
        const GamemodeAsset* mode = manager ? manager->Gamemode() : nullptr;
        // Without a manager or a mode the win is still recorded, with an empty identifier.
        RecordWin(mode ? mode->GamemodeIdentifier : std::string());
        co_await SpeakAsDevil("Farewell");
    } else {
        std::vector<EnemyMessage> lines = Conversation::Load(std::string(ScriptFolder) + "Lost").Messages;
        co_await SpeakRandom(kNarrator, std::move(lines), true, GameLevel::NONE);
    }
}

// Clearing both handles makes repeated calls harmless, which is needed because the last turn, the
// phase change and Destroy may each call this for the same circle.
void DevilEnemy::DestroyCircle() {
    if (summonCircle) summonCircle->GetScene()->Destroy(summonCircle.Get());
    summonCircle = nullptr;
    circleComp = nullptr;
}

void DevilEnemy::Destroy() {
    DestroyCircle();
    Enemy::Destroy();
}
