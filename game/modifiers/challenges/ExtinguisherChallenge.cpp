/*
 * Checks the registered pacts once, when the boss round has been won; a pact dropped before then
 * does not count.
 */
#include "engine/core/ClassRegistry.h"
#include "game/core/EventManager.h"
#include "game/modifiers/Challenge.h"
#include "game/pacts/Pact.h"
#include "game/pacts/PactAsset.h"
#include "game/pacts/PactManager.h"

// The Lord of Envy beaten holding only ignite and generic pacts (or none).
class ExtinguisherChallenge : public Challenge {
public:
    void Activate() override { Listen(EventManager::RoundEnded, this, &ExtinguisherChallenge::RoundEnded); }

    void RoundEnded(RoundEndedArgs& args) {
        if (!IsBossWinAgainst(args, "EnvyEnemy")) return;
        // With no PactManager or an empty list nothing is rejected, and the award follows.
        if (PactManager* pacts = PactManager::Instance.Get())
            for (Pact* p : pacts->RegisteredPacts) {
                const PactAsset* asset = p ? p->AssetReference : nullptr;
                // One of the two tags is enough for a pact; a null entry or a missing asset fails
                // the whole check.
                if (!asset || (!asset->HasTag(AbilityTag::IGNITE) && !asset->HasTag(AbilityTag::GENERIC))) return;
            }
        AwardChallenge();
    }
};

SOULSHOT_REGISTER(Challenge, ExtinguisherChallenge);
