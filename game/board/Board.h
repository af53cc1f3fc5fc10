#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "game/core/PieceParameters.h"

// One of the table's boards, whose content is shown or hidden.
class Board : public engine::Component {
public:
    engine::Handle<engine::GameObject> content;  // everything that belongs to the board

    bool Activated() const { return activated; }
    virtual void Activate();
    virtual void Deactivate();

    // The board's own directions: TOP is its forward, BOTTOM its back, LEFT and RIGHT its sides; ANY has none.
    glm::vec3 GetBoardVector(BoardQuadrant quadrant) const;

private:
    bool activated = false;
};
