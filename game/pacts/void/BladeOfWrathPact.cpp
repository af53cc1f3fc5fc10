#include "game/core/EventManager.h"
#include "game/core/Player.h"
#include "game/core/PointManager.h"
#include "game/pacts/Pact.h"
#include "game/pacts/PactPieces.h"

// Whatever a piece of the player's strikes goes into the void. A player turn that brings down fewer pieces than the
// one before gives back half the Souls it gained.
class BladeOfWrathPact : public Pact {
public:
    static constexpr float SoulsGivenBack = 0.5f;  // share of the turn's gain

    void RegisterPact(Owner* owner) override {
        Pact::RegisterPact(owner);
        PactName = "Blade of Wrath";
        Listen(EventManager::PieceHit, &BladeOfWrathPact::PieceHit);
        Listen(EventManager::TurnStarted, &BladeOfWrathPact::TurnStarted);
        Listen(EventManager::TurnEnded, &BladeOfWrathPact::TurnEnded);
    }

private:
    static bool IsPlayersTurn(const TurnArgs& args) {
        return args.TurnOwner && args.TurnOwner.Get() == static_cast<Owner*>(Player::Instance.Get());
    }

    void PieceHit(PieceHitArgs& args) {
        const Piece* striker = args.Piece.Get();
        Piece* struck = args.PieceHit.Get();
        if (!striker || !PactPieces::IsPlayers(*striker) || !struck) return;
        // Both sides of a contact report it, and several pieces can strike one in the same step: a piece already
        // gone into the void is neither eliminated nor counted again.
        if (struck->Eliminated()) return;
        struck->Destroy(PieceEliminationMethod::VOID, PieceEliminationFX::BASE);
        // Counted also when a listener cancelled the elimination.
        ++piecesDestroyed;
    }

    void TurnStarted(TurnArgs& args) {
        if (!IsPlayersTurn(args)) return;
        if (const PointManager* points = PointManager::Instance.Get()) soulsAtStart = points->SoulCount;
    }

    void TurnEnded(TurnArgs& args) {
        if (!IsPlayersTurn(args)) return;
        if (piecesDestroyed < piecesDestroyedLastTurn)
            if (PointManager* points = PointManager::Instance.Get())
                points->AddSouls((points->SoulCount - soulsAtStart) * -SoulsGivenBack, glm::vec3(0.0f));
        piecesDestroyedLastTurn = piecesDestroyed;
        piecesDestroyed = 0;
    }

    int piecesDestroyed = 0;
    int piecesDestroyedLastTurn = 0;
    float soulsAtStart = 0.0f;
};

SOULSHOT_REGISTER(Pact, BladeOfWrathPact);
