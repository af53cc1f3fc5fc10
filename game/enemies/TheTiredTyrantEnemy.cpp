/*
 * Runs the Sloth fight, whose slowing auras come from a different place in each phase. In phase 1
 * the turn-start handler makes one per player turn; in phase 2 IncreasePhase lays a single one at
 * the origin; for the soul phase five are hung on the wall's turning part as the wall goes up.
 * Turn starts also restock in the first two phases and summon the soul piece in the third, where
 * turn ends check whether the round is over.
 */
#include "game/enemies/TheTiredTyrantEnemy.h"

#include "engine/core/ClassRegistry.h"
#include "engine/core/Log.h"
#include "engine/services/Random.h"
#include "game/board/GameBoard.h"
#include "game/core/EventManager.h"
#include "game/enemies/SlothAuras.h"
#include "game/presentation/utility/Rotate.h"

SOULSHOT_REGISTER(Enemy, TheTiredTyrantEnemy);

std::string TheTiredTyrantEnemy::GetEnemyDescription(int phase) const {
    if (phase == 2) return "The Tired Tyrant places one large viscous aura.";
    return "The Tired Tyrant leaves viscous auras that move around the board and slow your piece.";
}

std::vector<EnemyMessage> TheTiredTyrantEnemy::Lines(const char* script) const {
    return Script(std::string(DialogueFolder) + script, Authored("slothIdle"));
}

void TheTiredTyrantEnemy::Init() {
    RegisterEnemy(true);
    Listen(EventManager::TurnStarted, this, &TheTiredTyrantEnemy::OnTurnStarted);
    Listen(EventManager::TurnEnded, this, &TheTiredTyrantEnemy::OnTurnEnded);
}

void TheTiredTyrantEnemy::OnTurnStarted(TurnArgs& args) {
    if (!IsPlayerTurn(args)) return;
    if (currentPhase == 1) {
        SlothAuras::TurnAura(true, true);
        aurasCreated += 1;
        Restock();
        // The count has just gone up, so this speaks with the first aura only and stays silent for
        // later ones.
        if (aurasCreated == 1) Taunt(enemyName, Lines("FirstAura"), false, GameLevel::SLOTH);
    } else if (currentPhase == 2) {
        Restock(0);
    } else if (InSoulPhase() && args.TurnCount == 1) {
        SummonSoulPiece(0);
    }
}

void TheTiredTyrantEnemy::OnTurnEnded(TurnArgs& args) {
    if (IsPlayerTurn(args) && InSoulPhase()) EndRoundWhenNoPieceLeft();
}

engine::Routine TheTiredTyrantEnemy::Appear() {
    PlaceRandomWall();
    PlayEncounterMusic(FXMusic::SLOTH, false);
    co_await Enemy::Appear();
    co_await MeetOrReturn(MetKey, enemyName, Lines("Intro"), Lines("Return"), GameLevel::SLOTH);
}

void TheTiredTyrantEnemy::PlaceSoulPhaseWall() {
    PlaceWall(Authored("devilWall"));
    rotate = wall ? wall->GetComponentInChildren<Brackenfold::Utility::Rotate>(true) : nullptr;
    if (!rotate) {
        engine::Log::Error("The Tired Tyrant's soul-phase wall has no turning part; its auras are not placed.");
        return;
    }
    // Parented to the turning part, the auras circle with the wall. A drawn radius of 3.5 means
    // 0.35 units.
    for (const glm::vec3& at : WallAuraPositions) {
        const float radius = engine::Random::Instance().Range(WallAuraMinRadius, WallAuraMaxRadius);
        SlothAuras::AuraAt(radius, at, &rotate->transform());
    }
}

engine::Routine TheTiredTyrantEnemy::IncreasePhase() {
    DestroyWall();
    // This test reads the phase being left, so 2 means the soul phase is next; the same test after
    // the base call reads the phase entered, so there 2 means phase 2 itself.
    if (currentPhase == 2) PlaceSoulPhaseWall();
    else PlaceRandomWall();
    co_await Enemy::IncreasePhase();
    if (currentPhase == 2) {
        co_await SpeakRandom(enemyName, Lines("PhaseTwo"), true, GameLevel::SLOTH);
        // The aura's radius is given in tenths of a unit: an edge of 1.5 units gives 15, which is
        // 1.5 units again.
        const float edge = GameBoard::Instance ? GameBoard::Instance->ThirdCircleRadius : 0.0f;
        SlothAuras::AuraAt(edge * BoardAuraRadiusScale, glm::vec3(0.0f));
    } else if (InSoulPhase()) {
        SetPactsAside();
        co_await ShowDevilsCurse();
        co_await SpeakRandom(enemyName, Lines("SoulPhase"), true, GameLevel::SLOTH);
    }
}

engine::Routine TheTiredTyrantEnemy::Disappear(bool won) {
    co_await Enemy::Disappear(won);
    SetVictoryStat(VictoryStat, won);
    co_await SpeakRandom(enemyName, Lines(won ? "Won" : "Lost"), true, GameLevel::SLOTH);
}

void TheTiredTyrantEnemy::Destroy() {
    // The teardown gives the pacts back, takes the wall (and the auras riding on it) and both listeners.
    Enemy::Destroy();
}
