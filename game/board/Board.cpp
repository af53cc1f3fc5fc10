/*
 * Shows or hides a board's content and translates quadrants into directions that turn with the
 * board.
 */
#include "game/board/Board.h"

// The flag is set even when no content is assigned.
void Board::Activate() {
    activated = true;
    if (content) content->SetActive(true);
}

void Board::Deactivate() {
    activated = false;
    if (content) content->SetActive(false);
}

glm::vec3 Board::GetBoardVector(BoardQuadrant quadrant) const {
    switch (quadrant) {
        case BoardQuadrant::TOP: return transform().Forward();
        case BoardQuadrant::BOTTOM: return -transform().Forward();
        case BoardQuadrant::LEFT: return -transform().Right();
        case BoardQuadrant::RIGHT: return transform().Right();
        case BoardQuadrant::ANY: break;
    }
    // Callers must not normalise this zero vector.
    return glm::vec3(0.0f);
}
