#include "engine/core/Time.h"
#include "game/core/EventManager.h"
#include "game/pacts/Pact.h"
#include "game/pacts/PactPieces.h"

// Every fifth elimination sends the round's first fired piece of the player through a feverish surge, at most once
// every 4 s; eliminations keep counting while it waits.
class BloodlustPact : public Pact {
public:
    static constexpr int EliminationsNeeded = 5;

    void RegisterPact(Owner* owner) override {
        Pact::RegisterPact(owner);
        PactName = "Bloodlust";
        Listen(EventManager::PieceEliminated, &BloodlustPact::PieceEliminated);
        Listen(EventManager::PieceFired, &BloodlustPact::PieceFired);
    }

    void Tick() override {
        Piece* opus = opusPiece.Get();
        if (!opus || !opus->Parameters) return;
        if (cooldownTimer > 0.0f) {
            cooldownTimer -= engine::Time::DeltaTime();
            return;
        }
        if (eliminatedPieces < EliminationsNeeded) return;
        eliminatedPieces = 0;
        cooldownTimer = cooldown;
        // A charge given and taken back: the piece keeps its count, and the pass through one charge is the surge.
        opus->Parameters->AddStatusInstance(PieceStatus::FEVERISH, 1);
        opus->Parameters->AddStatusInstance(PieceStatus::FEVERISH, -1);
    }

private:
    // Also an elimination a later listener cancels.
    void PieceEliminated(PieceEliminatedArgs&) { ++eliminatedPieces; }

    void PieceFired(PieceFiredArgs& args) {
        Piece* piece = args.Piece.Get();
        if (!opusPiece && piece && PactPieces::IsPlayers(*piece)) opusPiece = piece;
    }

    engine::Handle<Piece> opusPiece;
    float cooldown = 4.0f;  // seconds between surges
    float cooldownTimer = 0.0f;
    int eliminatedPieces = 0;
};

SOULSHOT_REGISTER(Pact, BloodlustPact);
