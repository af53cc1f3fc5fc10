#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/core/ClassRegistry.h"

class Owner;
class UpgradeableParameter;
struct PactAsset;
enum class SummonSource : int;

// One of the player's abilities, made from its asset by the pact manager through the class registry. The base holds
// what every pact has (name, owner, asset, trigger, parameters, level) and puts the pact into the manager's list and
// takes it out again; each pact class adds its effect by subscribing to the bus when it is registered.
//
// A pact class is one file: it builds its parameters in its constructor (key "1", then "2"), and its RegisterPact
// calls the base, sets PactName and subscribes its listeners through Listen; the base UnregisterPact removes exactly
// those. It keeps its own counters across an unregister and a later register, so a pact set aside for a while
// resumes where it stood. The file ends with SOULSHOT_REGISTER(Pact, TheClass).
class Pact : public engine::Object {
public:
    Pact() = default;
    ~Pact() override;

    // The display name; set by the class's RegisterPact.
    std::string PactName;
    engine::Handle<::Owner> PactOwner;
    const PactAsset* AssetReference = nullptr;  // set by whoever made the pact
    // Raised whenever the pact's effect fires (the pact icons flash).
    engine::Event<> OnTriggered;

    // The level minus one, 0 to 3; the index every parameter is read at.
    int upgradeIndex = 0;

    int Level() const { return upgradeIndex + 1; }
    // One level for a legendary pact or a pact without parameters, otherwise four.
    int MaxLevel() const;
    const std::vector<const UpgradeableParameter*>& Parameters() const { return parameters; }

    // Every frame while registered.
    virtual void Tick() {}
    virtual void RegisterPact(::Owner* owner);
    virtual void UnregisterPact();

    // Up or down one level, held to 1..4; whether an upgrade is allowed is for the caller to decide.
    void Upgrade();
    void Downgrade();

    // Whether the pact is in the pact manager's list.
    bool IsRegistered() const;

    // The asset's description as rich text, at this pact's level; prospective also marks the next level's values.
    std::string GetFormattedDescription(bool prospective) const;

protected:
    // Called by the class's constructor, in key order.
    void AddParameter(const UpgradeableParameter& parameter) { parameters.push_back(&parameter); }

    // Subscribes one of the class's listeners (a method named after the event) until the pact is unregistered:
    //   Listen(EventManager::PieceIgnited, &BonfirePact::PieceIgnited);
    template <class Event, class Class, class... Args>
    void Listen(Event& event, void (Class::*method)(Args...)) {
        Class* self = static_cast<Class*>(this);
        event.Subscribe(self, method);
        listeners.push_back([&event, self, method] { event.Unsubscribe(self, method); });
    }

    // A summon made by a pact: a new source identifier, the given sources (the player's by default), no delay, each
    // piece on a free spot of its own and none ordained. Nothing happens without a match board.
    static void PactSummon(int count);
    static void PactSummon(int count, const std::vector<SummonSource>& sources);

private:
    friend class PactManager;
    // Out of play for good: every handle to the pact reads none from now on, though the object lives to the next
    // frame.
    void Retire() { MarkDestroyed(); }

    std::vector<const UpgradeableParameter*> parameters;  // owned by the class's fields
    std::vector<std::function<void()>> listeners;         // each takes one Listen back
};
