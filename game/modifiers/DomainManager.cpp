#include "game/modifiers/DomainManager.h"

#include "engine/core/ClassRegistry.h"
#include "game/core/Player.h"

void DomainManager::Awake() { Instance = this; }

Domain* DomainManager::AddDomain(const DomainAsset& asset) {
    std::unique_ptr<Domain> made = engine::ClassRegistry<Domain>::Create(asset.DomainIdentifier);
    if (!made) return nullptr;
    Domain* domain = made.get();
    domains.push_back(std::move(made));
    domain->AssetReference = &asset;
    domain->RegisterDomain(Player::Instance.Get());
    return domain;
}

void DomainManager::DestroyAllDomains() {
    while (!RegisteredDomains.empty()) {
        Domain* first = RegisteredDomains.front();
        first->UnregisterDomain();
        // A domain that does not leave the list by itself must not hold the loop.
        if (!RegisteredDomains.empty() && RegisteredDomains.front() == first) RegisteredDomains.erase(RegisteredDomains.begin());
    }
}

void DomainManager::DestroyChallengeDomains() {
    std::vector<Domain*> snapshot = RegisteredDomains;
    for (Domain* domain : snapshot)
        if (domain->IsChallengeDomain()) domain->UnregisterDomain();
}
