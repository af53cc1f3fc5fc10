#include "game/core/EventManager.h"
#include "game/pacts/Pact.h"
#include "game/pacts/PactPieces.h"
#include "game/pacts/UpgradeableFloat.h"

// Eases each of the player's pieces from its first shot on; the ease moves to whichever piece made the latest first
// shot, and unregistering takes it back.
class UnbrokenChantPact : public Pact {
public:
    UnbrokenChantPact() { AddParameter(resistance); }

    void RegisterPact(Owner* owner) override {
        Pact::RegisterPact(owner);
        PactName = "Unbroken Chant";
        Listen(EventManager::PieceFired, &UnbrokenChantPact::PieceFired);
    }

    void UnregisterPact() override {
        Pact::UnregisterPact();
        Piece* piece = currentPiece.Get();
        if (currentResistance != -1.0f && piece && piece->Parameters &&
            PactPieces::TakeResistanceMultiplier(*piece->Parameters, currentResistance))
            piece->Parameters->RecalculateResistance();
    }

private:
    void PieceFired(PieceFiredArgs& args) {
        Piece* piece = args.Piece.Get();
        if (!piece || !PactPieces::IsFirstShot(*piece) || !PactPieces::IsPlayers(*piece)) return;
        currentPiece = piece;
        const float next = 1.0f - resistance.Evaluate(upgradeIndex) / 100.0f;
        PactPieces::SwapResistanceMultiplier(*piece->Parameters, currentResistance, next);
        currentResistance = next;
        OnTriggered.Raise();
    }

    UpgradeableFloat resistance{"1", {20.0f, 30.0f, 40.0f, 50.0f}};  // percent
    engine::Handle<Piece> currentPiece;
    float currentResistance = -1.0f;  // the multiplier given last; -1 before the first
};

SOULSHOT_REGISTER(Pact, UnbrokenChantPact);
