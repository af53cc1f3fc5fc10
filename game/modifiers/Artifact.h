#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "game/core/ListenerSet.h"

struct ArtifactAsset;

// A held artifact: its model lies on the rug while it is active. An artifact class registers itself by its
// identifier, which its asset names.
class Artifact : public engine::Object {
public:
    const ArtifactAsset* AssetReference = nullptr;  // set before Activate
    engine::Handle<engine::GameObject> obj;         // its model on the rug, or none

    ~Artifact() override = default;
    // Puts the model on the rug; a kind then subscribes its handlers.
    virtual void Activate();
    // Takes the model away and every handler the kind subscribed, and empties the type or rarity slot the asset asks
    // for. Safe inside one of its own handlers: the manager keeps the emptied artifact until the next frame.
    virtual void Deactivate();

protected:
    // Subscribes one of the kind's handlers until the artifact is deactivated.
    template <class Event, class Class, class M>
    void Listen(Event& event, Class* self, M method) {
        listeners.Add(event, self, method);
    }

private:
    ListenerSet listeners;
};
