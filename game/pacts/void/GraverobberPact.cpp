/*
 * Two listeners work side by side without sharing state. One adds a resistance factor to an Opus
 * as its first shot is fired; the other looks at the board when a turn ends and pays if the enemy
 * has nothing left there.
 */
#include "game/board/GameBoard.h"
#include "game/core/EventManager.h"
#include "game/core/Player.h"
#include "game/core/PointManager.h"
#include "game/enemies/Enemy.h"
#include "game/pacts/Pact.h"
#include "game/pacts/PactPieces.h"

// The Opus's first shot slides further, and a player turn that leaves the enemy with no piece on the board pays a
// Rubedo.
class GraverobberPact : public Pact {
public:
    static constexpr float FirstShotMultiplier = 0.9f;  // resistance factor
    static constexpr float RubedoPerEmptyBoard = 1.0f;

    void RegisterPact(Owner* owner) override {
        Pact::RegisterPact(owner);
        PactName = "Graverobber";
        Listen(EventManager::TurnEnded, &GraverobberPact::TurnEnded);
        Listen(EventManager::PieceFired, &GraverobberPact::PieceFired);
    }

private:
    void TurnEnded(TurnArgs& args) {
        const Owner* player = Player::Instance.Get();
        const GameBoard* board = GameBoard::Instance.Get();
        const Enemy* enemy = Enemy::Instance.Get();
        // Turns of other owners end up here too and are dropped; a missing board or enemy means
        // there is nothing to check, so nothing is paid.
        if (!player || args.TurnOwner.Get() != player || !board || !enemy) return;
        if (!board->GetPieces(enemy).empty()) return;
        if (PointManager* points = PointManager::Instance.Get()) points->AddRubedo(RubedoPerEmptyBoard, glm::vec3(0.0f));
    }

    void PieceFired(PieceFiredArgs& args) {
        Piece* piece = args.Piece.Get();
        if (!piece || !PactPieces::IsOpus(*piece) || !PactPieces::IsFirstShot(*piece)) return;
        // The recalculation follows the push so that it takes in the new factor.
        piece->Parameters->ResistanceMultipliers.push_back(FirstShotMultiplier);
        piece->Parameters->RecalculateResistance();
    }
};

SOULSHOT_REGISTER(Pact, GraverobberPact);
