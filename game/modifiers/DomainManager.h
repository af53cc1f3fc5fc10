#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/modifiers/Domain.h"

// Makes the run's domains from their assets, keeps the registered ones and ticks them every frame. The assets
// belong to the content (DomainAsset::LoadAll) or to whoever fills the lists; they outlive the manager.
class DomainManager : public engine::Component {
public:
    static inline engine::Handle<DomainManager> Instance;

    std::vector<Domain*> RegisteredDomains;          // the live domains, in registration order
    std::vector<const DomainAsset*> availableDomains;  // every domain; the saved run's identifiers are found here
    std::vector<const DomainAsset*> playableDomains;   // what the campaign picker offers, in its order

    const std::vector<const DomainAsset*>& AvailableDomains() const { return availableDomains; }
    const std::vector<const DomainAsset*>& PlayableDomains() const { return playableDomains; }

    void Awake() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

    // A new domain of the class the asset's identifier names, registered for the match's player. Adding one asset
    // twice gives two domains that both act. None, and an error in the log, when no domain class answers to it.
    Domain* AddDomain(const DomainAsset& asset);
    // The first available asset with that identifier, or none.
    const DomainAsset* FindAvailableDomain(const std::string& identifier) const;
    void DestroyAllDomains();
    // Unregisters the domains whose asset is a challenge domain, in list order.
    void DestroyChallengeDomains();

private:
    // Frees the domains that left the list, a frame after they left, so no handler still running holds a freed one.
    void FreeUnregistered();
    std::vector<std::unique_ptr<Domain>> domains;
};
