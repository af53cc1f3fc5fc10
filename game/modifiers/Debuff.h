#pragma once
#include "engine/core/Object.h"
#include "game/core/ListenerSet.h"

class Owner;
struct DebuffAsset;
struct TurnArgs;

// A short-lived handicap on the player: while registered it is in the debuff manager's list and on the bus; each
// kind takes itself off after its span.
class Debuff : public engine::Object {
public:
    const DebuffAsset* AssetReference = nullptr;

    virtual ~Debuff() = default;
    // Every frame while registered.
    virtual void Tick() {}
    // Joins the manager's list (the owner is not kept); a kind then subscribes its handlers.
    virtual void RegisterDebuff(Owner* owner);
    // Leaves the list and takes off every handler the kind subscribed.
    virtual void UnregisterDebuff();

    bool Registered() const { return registered; }

protected:
    // Subscribes one of the kind's handlers until the debuff is unregistered.
    template <class Event, class Class, class M>
    void Listen(Event& event, Class* self, M method) {
        listeners.Add(event, self, method);
    }
    // The end of the player's last turn of a round, which ends most kinds.
    static bool IsPlayersLastTurnEnd(const TurnArgs& args);

private:
    ListenerSet listeners;
    bool registered = false;
};
