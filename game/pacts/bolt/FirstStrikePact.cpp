#include "game/core/EventManager.h"
#include "game/core/Piece.h"
#include "game/pacts/Pact.h"
#include "game/pacts/PactPieces.h"
#include "game/pacts/bolt/PactBolts.h"

// Every shot of the player's looses bolts from random spots and sets off a burst at another.
class FirstStrikePact : public Pact {
public:
    static constexpr int BoltCount = 3;

    void RegisterPact(Owner* owner) override {
        Pact::RegisterPact(owner);
        PactName = "First Strike";
        Listen(EventManager::PieceFired, &FirstStrikePact::PieceFired);
    }

private:
    void PieceFired(PieceFiredArgs& args) {
        const Piece* piece = args.Piece.Get();
        if (!piece || !PactPieces::IsPlayers(*piece)) return;
        const PactBolts::Optionals anywhere(BoltCount);
        PactBolts::Volley(BoltCount, anywhere, anywhere);
        // The one spot search of these pacts that board events may steer.
        PactBolts::Burst(PactBolts::RandomSpot(true), PactBolts::InvokedDelay);
    }
};

SOULSHOT_REGISTER(Pact, FirstStrikePact);
