#include "engine/core/ClassRegistry.h"
#include "game/core/EventManager.h"
#include "game/core/Piece.h"
#include "game/modifiers/Domain.h"
#include "game/pacts/Pact.h"
#include "game/pacts/PactAsset.h"
#include "game/pacts/PactManager.h"
#include "game/progression/Shop.h"

// Every beaten boss offers two generic pacts, and each generic pact held makes every new Opus a little heavier.
class BallAndChainDomain : public Domain {
public:
    static constexpr int GenericPactsPerBoss = 2;           // offers after a won boss encounter
    static constexpr float ResistancePerGenericPact = 0.05f;  // units/s² of drag a new Opus gets per generic pact

    void RegisterDomain(Owner* owner) override {
        Domain::RegisterDomain(owner);
        Listen(EventManager::GameStarted, this, &BallAndChainDomain::GameStarted);
        Listen(EventManager::PieceFired, this, &BallAndChainDomain::PieceFired);
    }

    void GameStarted(bool) {
        if (Shop* shop = Shop::Instance.Get()) shop->GenericPactsPerBoss = GenericPactsPerBoss;
    }

    void PieceFired(PieceFiredArgs& args) {
        Piece* piece = args.Piece.Get();
        if (!piece || !piece->Parameters || !piece->Parameters->Opus) return;
        // The piece is marked fired only after the raise, so this is its first shot exactly once.
        if (piece->TurnData && piece->TurnData->FiredEver) return;
        if (const PactManager* pacts = PactManager::Instance.Get())
            for (const Pact* pact : pacts->RegisteredPacts)
                if (pact && pact->AssetReference && pact->AssetReference->HasTag(AbilityTag::GENERIC))
                    piece->Parameters->ResistanceAddends.push_back(ResistancePerGenericPact);
        piece->Parameters->RecalculateResistance();
    }
};

SOULSHOT_REGISTER(Domain, BallAndChainDomain);
