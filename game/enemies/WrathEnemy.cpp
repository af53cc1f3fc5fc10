/*
 * Drives a fist that pounds on a timer during the player's shot. Firing a player piece clears the
 * flags and starts the timer, Update pounds according to the phase, and the end of the player's
 * turn stops it. Around this, the routines for appearing, changing phase and leaving wait for each
 * line of dialogue before going on.
 */
#include "game/enemies/WrathEnemy.h"

#include "engine/core/ClassRegistry.h"
#include "engine/core/Time.h"
#include "game/core/EventManager.h"
#include "game/core/GameResources.h"
#include "game/core/PieceSide.h"
#include "game/enemies/EnemyLines.h"
#include "game/enemies/WrathBox.h"
#include "engine/services/Settings.h"
#include "game/progression/Urn.h"

SOULSHOT_REGISTER(Enemy, WrathEnemy);

// The throw is straight up and the same wherever a piece stands: 7 in phase 1, 2.5 in any other.
glm::vec3 WrathEnemy::ThrowFor(int phase, const glm::vec3&) {
    return glm::vec3(0.0f, phase == 1 ? 7.0f : 2.5f, 0.0f);
}

std::string WrathEnemy::GetEnemyDescription(int phase) const {
    if (phase == 1) return "The Lord of Wrath slams their fist in rage, sending pieces flying into the air.";
    return "The Lord of Wrath has a total meltdown.";
}

std::vector<EnemyMessage> WrathEnemy::Lines(const std::string& script) const {
    return Script(Scripts + script, EnemyLines::Portrait(*this, Portrait));
}

void WrathEnemy::Init() {
    RegisterEnemy(true);
    Listen(EventManager::TurnStarted, this, &WrathEnemy::OnTurnStarted);
    Listen(EventManager::PieceFired, this, &WrathEnemy::OnPieceFired);
    Listen(EventManager::TurnEnded, this, &WrathEnemy::OnTurnEnded);
}

engine::Routine WrathEnemy::Appear() {
    PlayEncounterMusic(FXMusic::WRATH, false);
    PlaceRandomWall();
    co_await Enemy::Appear();
    if (!engine::Settings::HasKey(MetKey)) {
        co_await Speak(Name, Lines("Intro"), true, GameLevel::WRATH);
        engine::Settings::SetInt(MetKey, 1);
        co_return;
    }
    // One line each: the first for the early campaigns, the second past SecondReturnAfterLevel.
    std::vector<EnemyMessage> lines = Lines("Return");
    // The pick is an index, checked against the script's length below: with a single return line a
    // late campaign picks 1 and nothing is said.
    const std::size_t pick = CampaignLevelNumber() > SecondReturnAfterLevel ? 1 : 0;
    if (pick < lines.size()) co_await Speak(Name, std::vector<EnemyMessage>(1, lines[pick]), true, GameLevel::WRATH);
}

void WrathEnemy::OnTurnStarted(TurnArgs& args) {
    if (IsPlayerTurn(args)) Restock();
}

void WrathEnemy::OnPieceFired(PieceFiredArgs& args) {
    if (!IsPlayerPiece(args.Piece.Get())) return;
    wrathComplete = false;
    wrath1 = false;
    wrath2 = false;
    turnActive = true;
    timer = 0.0f;
}

// Phase 1 pounds once per shot. Later phases pound at FirstPound and then at each PoundInterval,
// counted from the previous pound because PoundFist zeroes the timer. Were these 1 and 2 s, the
// fist would land about 1, 3 and 5 s after the shot, until the turn ends.
void WrathEnemy::Update() {
    if (!turnActive) return;
    timer += engine::Time::DeltaTime();
    if (currentPhase == 1) {
        if (timer >= FirstPhasePound && !wrathComplete) {
            PoundFist();
            wrathComplete = true;
        }
        return;
    }
    if (timer >= FirstPound && !wrath1) {
        wrath1 = true;
        PoundFist();
    } else if (timer >= PoundInterval && !wrath2) {
        wrath2 = true;
        PoundFist();
    } else if (wrath1 && wrath2 && timer >= PoundInterval) {
        PoundFist();
    }
}

void WrathEnemy::PoundFist() {
    timer = 0.0f;
    // Copied so that the callback holds the phase of this pound and needs no access to the enemy.
    const int phase = currentPhase;
    fist.Pound(*this, [phase](const glm::vec3& at) { return ThrowFor(phase, at); }, false);
}

void WrathEnemy::OnTurnEnded(TurnArgs& args) {
    if (!IsPlayerTurn(args)) return;
    turnActive = false;
    fist.GiveDampingBack(*this);
}

engine::Routine WrathEnemy::IncreasePhase() {
    PlaceRandomWall();
    co_await Enemy::IncreasePhase();
    // MenuEnabled is shared by the whole class, so the urn menu stays off until the line after the
    // scream turns it on again.
    Urn::MenuEnabled = false;
    co_await WrathBox::Scream(Name, PhaseTwoScreamLength, EnemyLines::Portrait(*this, Portrait));
    Urn::MenuEnabled = true;
}

engine::Routine WrathEnemy::Disappear(bool won) {
    co_await Enemy::Disappear(won);
    SetVictoryStat(VictoryStat, won);
    if (won) {
        co_await Speak(Name, Lines("Beaten"), true, GameLevel::WRATH);
    } else {
        GameResources* resources = GameResources::Instance.Get();
        // After a loss a chance roll picks the calm line over a random lost one; without
        // GameResources it is a lost line.
        if (resources && resources->PercentageChance(ChanceType::POSITIVE, CalmChance)) {
            std::vector<EnemyMessage> calm(1, EnemyLines::Line(CalmLine, EnemyLines::Portrait(*this, Portrait)));
            co_await Speak(Name, std::move(calm), true, GameLevel::WRATH);
        } else {
            co_await SpeakRandom(Name, Lines("Lost"), true, GameLevel::WRATH);
        }
    }
    co_await ShrinkOut();
}
