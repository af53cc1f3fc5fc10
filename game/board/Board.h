#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

// One of the table's boards, whose content is shown or hidden.
class Board : public engine::Component {
public:
    engine::Handle<engine::GameObject> content;  // everything that belongs to the board

    bool Activated() const { return activated; }
    virtual void Activate();
    virtual void Deactivate();

private:
    bool activated = false;
};
