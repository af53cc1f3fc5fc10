#pragma once
#include <string>

#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "game/save/NetPacket.h"

class Owner;

// The authored record of a domain: its identifier names the class that plays it.
struct DomainAsset {
    std::string DomainIdentifier;
};

// A run modifier that lasts the whole run. A domain class registers itself by its identifier.
class Domain : public engine::Object {
public:
    const DomainAsset* AssetReference = nullptr;
    engine::Handle<::Owner> Owner;
    bool IsRegistered = false;

    virtual void RegisterDomain(::Owner* owner);
    virtual void UnregisterDomain();

    // The domain's state for the saved run; the base has none.
    virtual NetPacket SaveDomain() { return NetPacket(); }
    // Restores what SaveDomain wrote, reading in the same order; the base reads nothing.
    virtual void LoadDomain(NetPacket& packet) {}
};
