#include "game/modifiers/Domain.h"

#include <algorithm>

#include "game/modifiers/DomainManager.h"

void Domain::RegisterDomain(Owner*) {
    // Registering twice would put one object in the list twice, and it would act twice on every event.
    if (registered) return;
    registered = true;
    if (DomainManager* manager = DomainManager::Instance.Get()) manager->RegisteredDomains.push_back(this);
}

void Domain::UnregisterDomain() {
    registered = false;
    if (DomainManager* manager = DomainManager::Instance.Get()) std::erase(manager->RegisteredDomains, this);
    listeners.RemoveAll();
}
