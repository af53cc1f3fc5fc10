#include "game/board/Board.h"

void Board::Activate() {
    activated = true;
    if (content) content->SetActive(true);
}

void Board::Deactivate() {
    activated = false;
    if (content) content->SetActive(false);
}
