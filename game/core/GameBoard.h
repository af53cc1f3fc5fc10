#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/core/BoardState.h"

class Piece;
class GameBoardGenerator;

// The match board: the list of live pieces and the board's motion state, derived every frame.
class GameBoard : public engine::Component {
public:
    static inline engine::Handle<GameBoard> Instance;

    engine::Handle<GameBoardGenerator> Generator;  // on the same object
    // Starts moving; the first frame sets it.
    ::BoardState BoardState = ::BoardState::PIECES_MOVING;
    std::vector<engine::Handle<Piece>> PiecesOnBoard;  // in the order the pieces joined

    void Awake() override;
    void Start() override;
    void Update() override;

    // Resets every listed piece's turn data; called at every turn end, before TurnEnded.
    void CleanupBoard();
    // Removes every piece without events or Souls; the round's clean-up.
    void EmptyBoard();

protected:
    // The pieces' own moving test; none of the listed pieces moves until pieces can.
    virtual bool AnyPieceMoving() const;

private:
    bool cleanedUp = false;  // the stationary state has been announced
};
