/*
 * Leaves one more viscous aura on the board at each player turn and speaks at set points of the
 * encounter. Init registers the enemy and its turn listener; from then on OnTurnStarted restocks,
 * makes the aura and may taunt. The phase decides the aura's size range and whether it drifts.
 */
#include "game/enemies/SlothEnemy.h"

#include "engine/core/ClassRegistry.h"
#include "engine/services/Settings.h"
#include "game/core/EventManager.h"
#include "game/enemies/SlothAuras.h"

SOULSHOT_REGISTER(Enemy, SlothEnemy);

std::string SlothEnemy::GetEnemyDescription(int phase) const {
    if (phase == 1) return "The Vuzi ze Vadiz leaves viscous auras around the board that slow your piece.";
    return "The Vuzi ze Vadiz's viscous auras now move around the map.";
}

std::vector<EnemyMessage> SlothEnemy::Lines(const char* script) const {
    return Script(std::string(DialogueFolder) + script, Authored("slothIdle"));
}

void SlothEnemy::Init() {
    RegisterEnemy(true);
    Listen(EventManager::TurnStarted, this, &SlothEnemy::OnTurnStarted);
}

void SlothEnemy::OnTurnStarted(TurnArgs& args) {
    if (!IsPlayerTurn(args)) return;
    Restock();
    // Goes up once per player turn, even when no aura could be made, and a phase change does not
    // reset it, so neither taunt below comes again in phase 2.
    aurasCreated += 1;
    const bool firstPhase = currentPhase == 1;
    // The returned handle is dropped: this class does not track its auras, and a new turn does not
    // remove the earlier ones.
    SlothAuras::TurnAura(firstPhase, !firstPhase);
    if (aurasCreated == 1) Taunt(enemyName, Lines("FirstAura"), false, GameLevel::SLOTH);
    else if (aurasCreated == 3) Taunt(enemyName, Lines("ThirdAura"), false, GameLevel::SLOTH);
}

engine::Routine SlothEnemy::Appear() {
    PlaceRandomWall();
    co_await Enemy::Appear();
    if (!engine::Settings::HasKey(MetKey)) {
        co_await Speak(Narrator, Script(std::string(DialogueFolder) + "Narration", ""), true, GameLevel::NONE);
        co_await Speak(enemyName, Lines("Intro"), true, GameLevel::SLOTH);
        // Stored only after both speeches, so an introduction broken off midway is played again
        // next time.
        engine::Settings::SetInt(MetKey, 1);
    } else {
        const bool later = CampaignLevelNumber() > LaterReturnsAfterLevel;
        co_await SpeakRandom(enemyName, Lines(later ? "ReturnLater" : "Return"), true, GameLevel::SLOTH);
    }
    PlayEncounterMusic(FXMusic::SLOTH, true);
}

engine::Routine SlothEnemy::IncreasePhase() {
    // The old wall goes before a new one is drawn, so the two phases' walls do not stand together.
    DestroyWall();
    PlaceRandomWall();
    co_await Enemy::IncreasePhase();
    co_await Speak(enemyName, Lines("PhaseTwo"), true, GameLevel::SLOTH);
}

engine::Routine SlothEnemy::Disappear(bool won) {
    co_await Enemy::Disappear(won);
    SetVictoryStat(VictoryStat, won);
    co_await SpeakRandom(enemyName, Lines(won ? "Won" : "Lost"), true, GameLevel::SLOTH);
    co_await ShrinkOut();
}

void SlothEnemy::Destroy() {
    DestroyWall();
    RemoveListeners();
    Enemy::Destroy();
}
