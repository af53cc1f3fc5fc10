/*
 * Runs a three-phase fight on a clock that starts when the player fires the Opus and stops when
 * the player's turn ends. OnPieceFired zeroes the timer and the pound flags, and Update then hands
 * each frame to Tornado, PhaseTwoPounds or Juke according to the phase. All three strike through
 * PoundFist, which passes the phase's throw to the shared fist. The soul phase also needs the
 * handle that OnPostSummoned keeps, since Juke does nothing without both the Opus and the soul
 * piece.
 */
#include "game/enemies/TheConquerorEnemy.h"

#include <glm/geometric.hpp>

#include "engine/core/ClassRegistry.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/services/Settings.h"
#include "game/board/GameBoard.h"
#include "game/core/EventManager.h"
#include "game/core/PieceSide.h"
#include "game/enemies/EnemyLines.h"
#include "game/enemies/WrathBox.h"
#include "game/presentation/EnemyScreen.h"
#include "game/presentation/FXManager.h"
#include "game/progression/Urn.h"

SOULSHOT_REGISTER(Enemy, TheConquerorEnemy);

// The throw grows with the distance from the origin and points away from it, with a fixed lift on
// top. A piece at (2, 0, -4) gets (3, 5, -6) in phase 1 and half of that, (1.5, 2.5, -3), in phase
// 2. In other phases the throw is straight up wherever the piece lies.
glm::vec3 TheConquerorEnemy::ThrowFor(int phase, const glm::vec3& p) {
    if (phase == 1) return glm::vec3(1.5f * p.x, 5.0f + 1.5f * p.y, 1.5f * p.z);
    if (phase == 2) return glm::vec3(0.75f * p.x, 2.5f + 0.75f * p.y, 0.75f * p.z);
    return glm::vec3(0.0f, 5.0f, 0.0f);
}

// Swapping x and z and negating one gives a direction at right angles to the piece's offset from
// the origin, so the piece circles instead of flying out. At (2, 0, 0) an even index gives (0,
// 4.2, -7) and an odd one (0, 1.8, -3). The sideways speed grows with the distance, while the lift
// depends on the index alone.
glm::vec3 TheConquerorEnemy::SwirlFor(const glm::vec3& p, int index) {
    const float k = index % 2 == 0 ? EvenSwirl : OddSwirl;
    return glm::vec3(p.z * k, TornadoLift * k, -p.x * k);
}

std::string TheConquerorEnemy::GetEnemyDescription(int phase) const {
    if (phase == 1) return "The Conqueror creates a tornado that lifts pieces up into the air.";
    if (phase == 2) return "The Conqueror slams their fist in rage, sending pieces flying off the board.";
    return "The Conqueror has nothing left but their soul to give.";
}

std::vector<EnemyMessage> TheConquerorEnemy::Lines(const std::string& script) const {
    return Script(Scripts + script, EnemyLines::Portrait(*this, Portrait));
}

void TheConquerorEnemy::Init() {
    RegisterEnemy(true);
    Listen(EventManager::TurnStarted, this, &TheConquerorEnemy::OnTurnStarted);
    Listen(EventManager::PieceFired, this, &TheConquerorEnemy::OnPieceFired);
    Listen(EventManager::TurnEnded, this, &TheConquerorEnemy::OnTurnEnded);
    Listen(EventManager::PieceEliminated, this, &TheConquerorEnemy::OnPieceEliminated);
    Listen(EventManager::PostSummoned, this, &TheConquerorEnemy::OnPostSummoned);
}

engine::Routine TheConquerorEnemy::Appear() {
    PlayEncounterMusic(FXMusic::WRATH, false);
    PlaceRandomWall();
    co_await Enemy::Appear();
    if (!engine::Settings::HasKey(MetKey)) {
        co_await Speak(Name, Lines("Intro"), true, GameLevel::WRATH);
        // Stored after the intro has been spoken, so an intro that is broken off halfway leaves no
        // key and plays again at the next meeting.
        engine::Settings::SetInt(MetKey, 1);
    } else {
        co_await Speak(Name, Lines("Return"), true, GameLevel::WRATH);
    }
}

// The soul phase summons its piece on turn 1 and returns before Restock, so no ordinary pieces are
// added there. In the other phases Restock runs at each player turn.
void TheConquerorEnemy::OnTurnStarted(TurnArgs& args) {
    if (!IsPlayerTurn(args)) return;
    if (InSoulPhase()) {
        if (args.TurnCount == 1) SummonSoulPiece(0);
        return;
    }
    if (currentPhase == 1 && args.TurnCount == 1) {
        if (EnemyScreen* box = DialogueBox())
            box->DisplayMessage(Name, {EnemyLines::Line(WrathBox::Letters(OpeningScreamLength),
                                                        EnemyLines::Portrait(*this, Portrait))},
                                false, GameLevel::WRATH);
    }
    Restock();
}

// Just the player's Opus starts the clock; shots by other pieces leave timer and flags alone. The
// pound flags must be cleared here, or phase 2 would skip its two early pounds on the next shot.
void TheConquerorEnemy::OnPieceFired(PieceFiredArgs& args) {
    Piece* piece = args.Piece.Get();
    if (!IsPlayerPiece(piece) || !IsOpusPiece(piece)) return;
    opusPiece = piece;
    timer = 0.0f;
    tornadoUp = false;
    turnActive = true;
    wrath1 = false;
    wrath2 = false;
}

void TheConquerorEnemy::OnPostSummoned(PostSummonArgs& args) {
    // SummonSoulPiece returns no piece to OnTurnStarted, so the handle is picked up from the
    // summon event. An empty summon keeps the old handle.
    if (InSoulPhase() && !args.Pieces.empty()) soulPiece = args.Pieces.front();
}

void TheConquerorEnemy::OnPieceEliminated(PieceEliminatedArgs& args) {
    const Piece* piece = args.Piece.Get();
    if (piece && piece->TurnData && piece->TurnData->LastContactMethod == PieceContactMethod::WRATH)
        args.FX = PieceEliminationFX::IGNITE;
}

void TheConquerorEnemy::Update() {
    if (!turnActive) return;
    timer += engine::Time::DeltaTime();
    if (currentPhase == 1) Tornado();
    else if (currentPhase == 2) PhaseTwoPounds();
    else Juke();
}

void TheConquerorEnemy::Tornado() {
    if (timer < TornadoStart) return;
    GameBoard* board = GameBoard::Instance.Get();
    if (!board) return;
    if (!tornadoUp) {
        tornadoUp = true;
        FXManager::SpawnVFX(TornadoEffect, board->transform().Position(), 1.0f, false);
    }
    // Each piece with its place among the board's pieces, in the order they came: a disc is a root object here,
    // so that order stands for its index among its siblings.
    const Owner* player = Player::Instance.Get();
    // The index counts the player's pieces too, although they are left out of the result: with the
    // player's disc at place 0, the first enemy disc has index 1 and takes the odd swirl. Handles
    // that are empty or lack Parameters take no place.
    auto nonPlayerPieces = [&] {
        std::vector<std::pair<Piece*, int>> pieces;
        int index = 0;
        for (const auto& handle : board->PiecesOnBoard) {
            Piece* piece = handle.Get();
            if (!piece || !piece->Parameters) continue;
            if (piece->Parameters->Owner.Get() != player) pieces.emplace_back(piece, index);
            ++index;
        }
        return pieces;
    };
    // Repeated every frame from 4.5 s until the slam, so the swirl follows each piece's present
    // position and overrides what collisions did to its velocity.
    for (auto [piece, index] : nonPlayerPieces()) {
        WrathFist::Seize(*piece, false);
        if (engine::Rigidbody* body = piece->RB.Get()) body->SetVelocity(SwirlFor(body->Position(), index));
    }
    if (timer < SlamTime) return;
    // Zeroing the clock and the flag starts a new cycle, so a long shot meets the next tornado 4.5
    // s after this slam and the next slam 5.5 s after it.
    timer = 0.0f;
    tornadoUp = false;
    PoundFist();
    // The pieces are gathered afresh after the pound. SetVelocity replaces the old velocity, so it
    // has to come after PoundFist for the pieces to go straight down.
    for (auto [piece, index] : nonPlayerPieces()) {
        WrathFist::Seize(*piece, true);
        if (engine::Rigidbody* body = piece->RB.Get()) body->SetVelocity(glm::vec3(0.0f, -SlamSpeed, 0.0f));
    }
}

// The timer restarts at each pound, so the thresholds are gaps and not times since the shot:
// pounds fall at about 0.5, 1.25, 2.75 and 4.25 s. The else-if chain allows one pound a frame.
void TheConquerorEnemy::PhaseTwoPounds() {
    bool pound = false;
    if (timer >= FirstPound && !wrath1) {
        wrath1 = true;
        pound = true;
    } else if (timer >= SecondPound && !wrath2) {
        wrath2 = true;
        pound = true;
    } else if (wrath1 && wrath2 && timer >= PoundInterval) {
        pound = true;
    }
    if (!pound) return;
    PoundFist();
    timer = 0.0f;
}

void TheConquerorEnemy::Juke() {
    const Piece* opus = opusPiece.Get();
    const Piece* soul = soulPiece.Get();
    // Nothing here clears juked between shots, so a later approach to the soul piece gets no
    // second hop.
    if (juked || !opus || !soul) return;
    if (glm::length(opus->transform().Position() - soul->transform().Position()) >= JukeDistance) return;
    juked = true;
    PoundFist();
    if (EnemyScreen* box = DialogueBox())
        box->DisplayMessage(Name, {EnemyLines::Line(JukeLine, EnemyLines::Portrait(*this, Portrait))}, false,
                            GameLevel::NONE);
}

void TheConquerorEnemy::PoundFist() {
    const int phase = currentPhase;
    fist.Pound(*this, [phase](const glm::vec3& at) { return ThrowFor(phase, at); }, true);
}

void TheConquerorEnemy::OnTurnEnded(TurnArgs& args) {
    if (!IsPlayerTurn(args)) return;
    // With the flag down Update returns at once, and no tornado or pound runs until the next Opus
    // shot.
    turnActive = false;
    fist.GiveDampingBack(*this);
    if (InSoulPhase()) EndRoundWhenNoPieceLeft();
}

engine::Routine TheConquerorEnemy::IncreasePhase() {
    // Read before the base call moves the phase on, so 1 means entering phase 2, and the other
    // branch enters the soul phase.
    if (currentPhase == 1) {
        PlaceRandomWall();
        co_await Enemy::IncreasePhase();
        // The urn menu is shut for the length of the scream and must be opened again once it is
        // over.
        Urn::MenuEnabled = false;
        co_await WrathBox::Scream(Name, PhaseTwoScreamLength, EnemyLines::Portrait(*this, Portrait));
        Urn::MenuEnabled = true;
    } else {
        const auto wallTemplate = authored.find(WallField);
        // A missing authored field yields an empty template name instead of dereferencing the end
        // iterator.
        PlaceWall(wallTemplate == authored.end() ? std::string() : wallTemplate->second);
        co_await Enemy::IncreasePhase();
        // Here the pacts go before the scream, and the message follows it.
        SetPactsAside();
        co_await Speak(Name, Lines("PhaseThree"), true, GameLevel::WRATH);
        co_await ShowDevilsCurse();
    }
    co_await engine::WaitForEndOfFrame();
}

engine::Routine TheConquerorEnemy::Disappear(bool won) {
    co_await Enemy::Disappear(won);
    // Recorded for a defeat as well as a victory, with won telling them apart.
    SetVictoryStat(VictoryStat, won);
    if (won) co_await Speak(Name, Lines("Beaten"), true, GameLevel::WRATH);
    else co_await SpeakRandom(Name, Lines("Lost"), true, GameLevel::WRATH);
}
