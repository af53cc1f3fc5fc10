/*
 * Watches status changes and, when a player's piece goes from no viscous charges to some, bursts
 * one piece radius from its centre in a random direction.
 */
#include "game/board/GameBoard.h"
#include "game/core/EventManager.h"
#include "game/core/GameResources.h"
#include "game/core/Piece.h"
#include "game/core/PieceParameters.h"
#include "game/pacts/Pact.h"
#include "game/pacts/PactPieces.h"
#include "game/pacts/bolt/PactBolts.h"

// A piece of the player's that has just turned viscous sets off a burst right beside it.
class ClovenHoovesPact : public Pact {
public:
    void RegisterPact(Owner* owner) override {
        Pact::RegisterPact(owner);
        PactName = "Cloven Hooves";
        Listen(EventManager::PieceStatusChanged, &ClovenHoovesPact::PieceStatusChanged);
    }

private:
    void PieceStatusChanged(PieceStatusChangedArgs& args) {
        const Piece* piece = args.Piece.Get();
        const GameBoard* board = GameBoard::Instance.Get();
        if (!piece || !board || !PactPieces::IsPlayers(*piece)) return;
        // Only the step up from zero counts: 0 to 2 charges bursts, while 2 to 3 or 2 to 0 does
        // not.
        if (args.Status != PieceStatus::VISCOUS || args.Charges <= 0 || args.PreviousCharges != 0) return;
        const glm::vec3 beside = GameResources::GetRandomBoardDirection() * board->PieceRadius;
        // No source piece is passed, so the piece that turned viscous is not exempt from the push.
        PactBolts::Burst(piece->transform().Position() + beside);
        OnTriggered.Raise();
    }
};

SOULSHOT_REGISTER(Pact, ClovenHoovesPact);
