#include "game/core/EventManager.h"
#include "game/core/GameResources.h"
#include "game/pacts/Pact.h"
#include "game/pacts/UpgradeableInt.h"
#include "game/pacts/bolt/PactBolts.h"

// Every volley comes with extra bolts from the same spots, made at once, before the volley's own; extra bolts are
// never doubled again.
class RapidFirePact : public Pact {
public:
    RapidFirePact() { AddParameter(boltCount); }

    void RegisterPact(Owner* owner) override {
        Pact::RegisterPact(owner);
        PactName = "Rapid Fire";
        Listen(EventManager::BoltCreated, &RapidFirePact::BoltCreated);
    }

private:
    void BoltCreated(BoltCreatedArgs& args) {
        if (PactBolts::HasSource(args.Sources, BoltSource::RAPID_FIRE)) return;
        engine::SharedList<BoltSource> sources{BoltSource::RAPID_FIRE};
        if (PactBolts::HasSource(args.Sources, BoltSource::CHAIN_REACTION)) sources->push_back(BoltSource::CHAIN_REACTION);
        OnTriggered.Raise();
        GameBoardGenerator* generator = PactBolts::Generator();
        if (!generator) return;
        // The nested call is announced and handled by every bolt listener before this one's own bolts are made. Only
        // the first extra bolt has a set direction; the others fly at random.
        const PactBolts::Optionals directions{GameResources::GetRandomBoardDirection()};
        generator->CreateBolt(boltCount.Evaluate(upgradeIndex), args.Positions, directions, sources, args.Speed,
                              args.Strength, args.SourcePiece.Get());
    }

    UpgradeableInt boltCount{"1", {1, 2, 3, 4}};
};

SOULSHOT_REGISTER(Pact, RapidFirePact);
