#pragma once
#include "engine/core/Object.h"
#include "game/core/ListenerSet.h"
#include "game/modifiers/DomainAsset.h"
#include "game/save/NetPacket.h"

class Owner;

// A rule set that shapes a whole run, made by DomainManager from its asset through the class registry and kept in its
// list while registered. A domain class is one file: its RegisterDomain calls the base first and then subscribes its
// handlers through Listen; the base UnregisterDomain takes exactly those off again. The file ends with
// SOULSHOT_REGISTER(Domain, TheClass).
//
// A domain with state writes it in SaveDomain and reads it back in LoadDomain in the same order. The bytes come from
// the saved run, so they may be damaged: a read past the end or a bad count throws NetPacketError, which the load
// catches. LoadDomain should therefore read everything into locals first and keep it only once the whole payload
// checked out, so a damaged payload leaves the domain as it was made; a payload that reads but does not add up
// (arrays meant to pair off that differ in count) is damaged too, and the class throws NetPacketError for it.
class Domain : public engine::Object {
public:
    const DomainAsset* AssetReference = nullptr;  // set right after the domain is made

    // Every frame while registered. A tick must not register or unregister a domain.
    virtual void Tick() {}
    // Joins DomainManager's list; the owner is not kept.
    virtual void RegisterDomain(Owner* owner);
    // Leaves the list and takes off every handler the class subscribed.
    virtual void UnregisterDomain();

    // The domain's part of the saved run; the base has none.
    virtual NetPacket SaveDomain() { return NetPacket(); }
    // Restores what SaveDomain wrote; the base reads nothing.
    virtual void LoadDomain(NetPacket& packet) {}

    bool IsRegistered() const { return registered; }

protected:
    // Subscribes one of the class's handlers until the domain is unregistered.
    template <class Event, class Class, class M>
    void Listen(Event& event, Class* self, M method) {
        listeners.Add(event, self, method);
    }

private:
    ListenerSet listeners;
    bool registered = false;
};
