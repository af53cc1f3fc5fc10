#include "game/core/EventManager.h"
#include "game/pacts/Pact.h"
#include "game/pacts/PactPieces.h"

// An ordained piece set alight burns twice as fast; its flares follow the burn, so they come twice as often too.
class BeautifulEffigyPact : public Pact {
public:
    static constexpr float BurnTimeMultiplier = 0.5f;

    void RegisterPact(Owner* owner) override {
        Pact::RegisterPact(owner);
        PactName = "Beautiful Effigy";
        Listen(EventManager::PieceIgnited, &BeautifulEffigyPact::PieceIgnited);
    }

private:
    // A multiplier rather than a new burn time, so it still applies to whatever burn time another pact sets.
    void PieceIgnited(IgniteArgs& args) {
        if (!PactPieces::IsOrdained(args.Piece.Get())) return;
        args.BurnTimeMultipliers.push_back(BurnTimeMultiplier);
        OnTriggered.Raise();
    }
};

SOULSHOT_REGISTER(Pact, BeautifulEffigyPact);
