#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/modifiers/Domain.h"

// Makes the run's domains from their assets and keeps the registered ones.
class DomainManager : public engine::Component {
public:
    static inline engine::Handle<DomainManager> Instance;

    std::vector<Domain*> RegisteredDomains;  // in registration order
    std::vector<DomainAsset> availableDomains;
    std::vector<DomainAsset> playableDomains;  // what the campaign picker offers, in its order

    void Awake() override;

    // None (and an error in the log) when no domain class answers to the asset's identifier.
    Domain* AddDomain(const DomainAsset& asset);
    void DestroyAllDomains();
    // Unregisters the domains that GameManager's challengeDomains lists for any gamemode.
    void DestroyChallengeDomains();
    static bool IsChallengeDomain(const Domain& domain);

private:
    std::vector<std::unique_ptr<Domain>> domains;
};
