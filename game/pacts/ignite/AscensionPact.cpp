#include "game/core/EventManager.h"
#include "game/core/Piece.h"
#include "game/core/PointManager.h"
#include "game/pacts/Pact.h"
#include "game/pacts/PactPieces.h"
#include "game/pacts/UpgradeableFloat.h"
#include "game/pacts/ignite/PactIgnition.h"

// Ordained pieces cannot be eaten; at the end of the player's turn every ordained enemy piece leaves the board,
// paying its elimination and the pact's Souls on top.
class AscensionPact : public Pact {
public:
    AscensionPact() { AddParameter(soulCount); }

    void RegisterPact(Owner* owner) override {
        Pact::RegisterPact(owner);
        PactName = "Ascension";
        Listen(EventManager::PieceEliminated, &AscensionPact::PieceEliminated);
        Listen(EventManager::TurnEnded, &AscensionPact::TurnEnded);
    }

private:
    void PieceEliminated(PieceEliminatedArgs& args) {
        if (PactPieces::IsOrdained(args.Piece.Get()) && args.Method == PieceEliminationMethod::GLUTTON)
            args.Cancelled = true;
    }

    void TurnEnded(TurnArgs& args) {
        if (!args.TurnOwner || args.TurnOwner.Get() != static_cast<Owner*>(Player::Instance.Get())) return;
        const GameBoard* board = GameBoard::Instance.Get();
        const Enemy* enemy = Enemy::Instance.Get();
        if (board && enemy) {
            // Elimination listeners may take other pieces off the board during the walk; the handles tell.
            std::vector<PieceRef> ordained;
            for (Piece* piece : board->GetPieces(enemy))
                if (piece->Parameters && piece->Parameters->DiesOffBoard && piece->Parameters->IsOrdained())
                    ordained.push_back(piece);
            for (const PieceRef& entry : ordained) {
                Piece* piece = entry.Get();
                if (!PactIgnition::IsLive(piece)) continue;  // already gone: paid once, not again
                const glm::vec3 at = piece->transform().Position();
                piece->Destroy(PieceEliminationMethod::BASE_RULES, PieceEliminationFX::BASE);
                // Paid whether or not a listener cancelled the elimination.
                if (PointManager* points = PointManager::Instance.Get())
                    points->AddSouls(soulCount.Evaluate(upgradeIndex), at);
            }
        }
        OnTriggered.Raise();
    }

    UpgradeableFloat soulCount{"1", {10.0f, 15.0f, 20.0f, 25.0f}};  // Souls per ascended piece
};

SOULSHOT_REGISTER(Pact, AscensionPact);
