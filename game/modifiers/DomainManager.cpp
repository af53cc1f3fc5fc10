/*
 * Creates domains through the class registry, ticks the registered ones and tears them down. The
 * private list owns the objects and RegisteredDomains only points at them; unregistering takes a
 * domain off the second list, and the next Update frees it from the first.
 */
#include "game/modifiers/DomainManager.h"

#include <algorithm>

#include "engine/core/ClassRegistry.h"
#include "engine/core/Log.h"
#include "game/core/Game.h"
#include "game/core/Player.h"

void DomainManager::Awake() { Instance = this; }

void DomainManager::Update() {
    // Runs before the ticks, so a domain that unregistered since the last frame is gone before
    // this frame's walk.
    FreeUnregistered();
    // The live list as it stands: a tick must not register or unregister a domain.
    for (std::size_t i = 0; i < RegisteredDomains.size(); ++i) RegisteredDomains[i]->Tick();
}

void DomainManager::OnDisable() { DestroyAllDomains(); }

void DomainManager::OnDestroy() {
    DestroyAllDomains();
    if (Instance == this) Instance = nullptr;
}

Domain* DomainManager::AddDomain(const DomainAsset& asset) {
    std::unique_ptr<Domain> made = engine::ClassRegistry<Domain>::Create(asset.DomainIdentifier);
    if (!made) {
        engine::Log::Error("Domain " + asset.DisplayName + " names no domain class (" + asset.DomainIdentifier +
                           "); it is not added");
        return nullptr;
    }
    Domain* domain = made.get();
    domains.push_back(std::move(made));
    // Must come before RegisterDomain, so a class can read its asset while it registers.
    domain->AssetReference = &asset;
    // The match's own player is preferred; the global player instance stands in when there is no
    // game or it has no player yet.
    const Game* game = Game::Instance.Get();
    ::Owner* owner = game && game->Player ? static_cast<::Owner*>(game->Player.Get()) : Player::Instance.Get();
    domain->RegisterDomain(owner);
    return domain;
}

const DomainAsset* DomainManager::FindAvailableDomain(const std::string& identifier) const {
    for (const DomainAsset* asset : availableDomains)
        if (asset && asset->DomainIdentifier == identifier) return asset;
    return nullptr;
}

void DomainManager::DestroyAllDomains() {
    while (!RegisteredDomains.empty()) {
        Domain* first = RegisteredDomains.front();
        first->UnregisterDomain();
        // A class whose teardown forgot the list must not hold the loop.
        if (!RegisteredDomains.empty() && RegisteredDomains.front() == first) RegisteredDomains.erase(RegisteredDomains.begin());
    }
}

void DomainManager::DestroyChallengeDomains() {
    // A copy is walked because UnregisterDomain erases from the live list. With two challenge
    // domains at indexes 0 and 1, removing the first would move the second to 0 while the loop
    // went on to 1, skipping it. The copied pointers stay valid, since objects are freed only in
    // Update.
    const std::vector<Domain*> snapshot = RegisteredDomains;
    for (Domain* domain : snapshot)
        if (domain->AssetReference && domain->AssetReference->ChallengeDomain) domain->UnregisterDomain();
}

void DomainManager::FreeUnregistered() {
    // Both tests must pass: a domain whose flag is clear but which is still listed would be ticked
    // through a dangling pointer if it were freed.
    std::erase_if(domains, [this](const std::unique_ptr<Domain>& d) {
        return !d->IsRegistered() && std::find(RegisteredDomains.begin(), RegisteredDomains.end(), d.get()) ==
                                         RegisteredDomains.end();
    });
}
