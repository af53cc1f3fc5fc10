#include "game/modifiers/Domain.h"

#include <algorithm>

#include "game/core/Owner.h"
#include "game/modifiers/DomainManager.h"

void Domain::RegisterDomain(::Owner* owner) {
    Owner = owner;
    if (IsRegistered) return;
    IsRegistered = true;
    if (DomainManager* manager = DomainManager::Instance.Get()) manager->RegisteredDomains.push_back(this);
}

void Domain::UnregisterDomain() {
    IsRegistered = false;
    if (DomainManager* manager = DomainManager::Instance.Get()) std::erase(manager->RegisteredDomains, this);
}
