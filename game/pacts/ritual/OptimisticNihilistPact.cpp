#include "game/core/EventManager.h"
#include "game/core/PieceParameters.h"
#include "game/pacts/Pact.h"
#include "game/pacts/PactPieces.h"

// Eases the drag of being viscous on the player's pieces: with the status's own factor, about 1.25 instead of 1.5.
// Nothing in the game gives viscous charges yet (the viscous aura changes resistance directly), so this waits for
// content that does.
class OptimisticNihilistPact : public Pact {
public:
    static constexpr float Relief = 0.8333f;  // resistance multiplier while viscous

    void RegisterPact(Owner* owner) override {
        Pact::RegisterPact(owner);
        PactName = "Optimistic Nihilist";
        Listen(EventManager::PieceStatusChanged, &OptimisticNihilistPact::PieceStatusChanged);
    }

private:
    void PieceStatusChanged(PieceStatusChangedArgs& args) {
        Piece* piece = args.Piece.Get();
        if (!piece || !PactPieces::IsPlayers(*piece) || args.Status != PieceStatus::VISCOUS) return;
        PieceParameters& parameters = *piece->Parameters;
        if (args.PreviousCharges == 0 && args.Charges > 0) {
            parameters.ResistanceMultipliers.push_back(Relief);
            parameters.RecalculateResistance();
        } else if (args.PreviousCharges > 0 && args.PreviousCharges + args.Charges <= 0) {
            PactPieces::TakeResistanceMultiplier(parameters, Relief);
            parameters.RecalculateResistance();
        }
    }
};

SOULSHOT_REGISTER(Pact, OptimisticNihilistPact);
