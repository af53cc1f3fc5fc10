#include "game/modifiers/DomainManager.h"

#include "engine/core/ClassRegistry.h"
#include "game/core/GameManager.h"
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

bool DomainManager::IsChallengeDomain(const Domain& domain) {
    // A challenge domain is one a gamemode adds at a fresh run's start, whichever gamemode that was.
    const GameManager* manager = GameManager::Instance.Get();
    if (!manager || !domain.AssetReference) return false;
    for (const auto& [gamemode, identifiers] : manager->challengeDomains)
        for (const std::string& identifier : identifiers)
            if (identifier == domain.AssetReference->DomainIdentifier) return true;
    return false;
}

void DomainManager::DestroyChallengeDomains() {
    std::vector<Domain*> snapshot = RegisteredDomains;
    for (Domain* domain : snapshot)
        if (IsChallengeDomain(*domain)) domain->UnregisterDomain();
}
