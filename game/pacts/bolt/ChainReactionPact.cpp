#include "game/board/Bolt.h"
#include "game/core/EventManager.h"
#include "game/core/GameResources.h"
#include "game/core/Piece.h"
#include "game/pacts/Pact.h"
#include "game/pacts/UpgradeableInt.h"
#include "game/pacts/bolt/PactBolts.h"

// A bolt that strikes a piece sends more bolts on from that piece, all one way; a chain's bolts start no chain.
class ChainReactionPact : public Pact {
public:
    ChainReactionPact() { AddParameter(chance); }

    void RegisterPact(Owner* owner) override {
        Pact::RegisterPact(owner);
        PactName = "Chain Reaction";
        Listen(EventManager::BoltHit, &ChainReactionPact::BoltHit);
    }

private:
    void BoltHit(BoltHitArgs& args) {
        Piece* hit = args.HitPiece.Get();
        Bolt* bolt = args.Bolt.Get();
        if (!hit || !bolt || PactBolts::HasSource(bolt->Sources, BoltSource::CHAIN_REACTION)) return;
        const glm::vec3 direction = GameResources::GetRandomBoardDirection();
        OnTriggered.Raise();
        engine::SharedList<BoltSource> sources;
        // A doubled bolt's chain is still a doubled bolt's, so Rapid Fire leaves it alone.
        if (PactBolts::HasSource(bolt->Sources, BoltSource::RAPID_FIRE)) sources->push_back(BoltSource::RAPID_FIRE);
        sources->push_back(BoltSource::CHAIN_REACTION);
        const int count = chance.Evaluate(upgradeIndex);
        const glm::vec3 from = hit->transform().Position();
        GameBoardGenerator* generator = PactBolts::Generator();
        if (!generator) return;
        generator->CreateBolt(count, PactBolts::Optionals(std::size_t(count), from),
                              PactBolts::Optionals(std::size_t(count), direction), sources, PactBolts::VolleySpeed,
                              PactBolts::VolleyStrength, hit);
    }

    // Despite its name, the number of bolts.
    UpgradeableInt chance{"1", {1, 2, 3, 5}};
};

SOULSHOT_REGISTER(Pact, ChainReactionPact);
