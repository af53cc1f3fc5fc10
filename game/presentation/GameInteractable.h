#pragma once
#include "engine/core/Component.h"

// A world object the pointer can hover and click (pieces, icons, the urn, the between-round targets...). The
// interaction manager calls these; each subclass overrides what it needs.
class GameInteractable : public engine::Component {
public:
    // The left button went down while the pointer was over the object. The base plays the click sound; it tests no
    // lock or menu state, so each object decides for itself whether a click counts.
    virtual void Interacted();
    // The pointer's ray started meeting the object.
    virtual void Entered() {}
    // The pointer's ray stopped meeting the object.
    virtual void Exited() {}
};
