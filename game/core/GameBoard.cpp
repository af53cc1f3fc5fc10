#include "game/core/GameBoard.h"

#include "engine/core/GameObject.h"

#include "game/core/EventManager.h"
#include "game/core/GameBoardGenerator.h"

void GameBoard::Awake() {
    Instance = this;
    Generator = GetComponent<GameBoardGenerator>();
}

void GameBoard::Start() {
    // The generator may have been added to the object after the board woke.
    if (!Generator) Generator = GetComponent<GameBoardGenerator>();
}

void GameBoard::Update() {
    BoardState = AnyPieceMoving() ? BoardState::PIECES_MOVING : BoardState::PIECES_STATIONARY;
    // Announced once per change; the first frame announces the stationary state.
    if (BoardState == BoardState::PIECES_MOVING && cleanedUp) {
        cleanedUp = false;
        BoardStateArgs args;
        args.State = BoardState::PIECES_MOVING;
        EventManager::BoardStateChanged.Raise(args);
    } else if (BoardState == BoardState::PIECES_STATIONARY && !cleanedUp) {
        cleanedUp = true;
        BoardStateArgs args;
        args.State = BoardState::PIECES_STATIONARY;
        EventManager::BoardStateChanged.Raise(args);
    }
}

bool GameBoard::AnyPieceMoving() const { return false; }

void GameBoard::CleanupBoard() {
    // Pieces keep no turn data yet.
}

void GameBoard::EmptyBoard() { PiecesOnBoard.clear(); }
