#include "game/board/Aura.h"
#include "game/core/EventManager.h"
#include "game/pacts/Pact.h"
#include "game/pacts/PactPieces.h"
#include "game/pacts/UpgradeableFloat.h"

// While the Opus is inside the ritual aura it slides with most of its resistance gone.
class GodsBlindSpotPact : public Pact {
public:
    GodsBlindSpotPact() { AddParameter(resistance); }

    void RegisterPact(Owner* owner) override {
        Pact::RegisterPact(owner);
        PactName = "God's Blind Spot";
        Listen(EventManager::AuraEntered, &GodsBlindSpotPact::AuraEntered);
        Listen(EventManager::AuraExited, &GodsBlindSpotPact::AuraExited);
    }

private:
    // The Opus of a record about the ritual aura, or none.
    static Piece* RitualOpus(const AuraArgs& args) {
        Piece* piece = args.EventPiece.Get();
        const Aura* aura = args.Aura.Get();
        if (!aura || aura != Aura::Ritual.Get() || !piece || !PactPieces::IsOpus(*piece)) return nullptr;
        return piece;
    }

    void AuraEntered(AuraArgs& args) {
        Piece* opus = RitualOpus(args);
        if (!opus) return;
        currentResistance = 1.0f - resistance.Evaluate(upgradeIndex) / 100.0f;
        opus->Parameters->ResistanceMultipliers.push_back(currentResistance);
        opus->Parameters->RecalculateResistance();
        OnTriggered.Raise();
    }

    void AuraExited(AuraArgs& args) {
        Piece* opus = RitualOpus(args);
        if (!opus) return;
        PactPieces::TakeResistanceMultiplier(*opus->Parameters, currentResistance);
        opus->Parameters->RecalculateResistance();
    }

    UpgradeableFloat resistance{"1", {70.0f, 75.0f, 80.0f, 99.0f}};  // percent taken off
    float currentResistance = 0.0f;  // the factor given at the last entry
};

SOULSHOT_REGISTER(Pact, GodsBlindSpotPact);
