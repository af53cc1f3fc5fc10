#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"

class Board;
namespace engine {
class Animator;
}

// The board to show.
enum class BoardType : int { MAP = 0, SHOP = 1, GAME = 2, ROULETTE = 3 };

// Switches the table between its four boards with a flip or a drop.
class BoardManager : public engine::Component {
public:
    static inline engine::Handle<BoardManager> Instance;

    engine::Handle<engine::Animator> anim;  // the table's; none plays no animation
    engine::Handle<Board> gameBoard;
    engine::Handle<Board> mapBoard;
    engine::Handle<Board> shopBoard;
    engine::Handle<Board> rouletteBoard;
    BoardType desiredBoard = BoardType::MAP;
    engine::Handle<Board> currentBoard;

    static constexpr float FlipSwapDelay = 0.424f;  // seconds from the flip's start to the swap
    static constexpr float DropSwapDelay = 1.25f;   // seconds from the drop's start to the swap

    void Awake() override;
    void Start() override;

    void SwapModels();
    engine::Routine FlipBoard(BoardType desired);
    engine::Routine DropBoard(BoardType desired);
};
