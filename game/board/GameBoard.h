#pragma once
#include <utility>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Handle.h"
#include "game/board/Board.h"
#include "game/board/BoardState.h"
#include "game/core/PieceParameters.h"

namespace engine {
class Collider;
}
class Piece;
class Owner;
class GameBoardGenerator;
enum class PieceEliminationMethod : int;

// The match board: the list of live pieces, the board's radii and its motion state, derived every frame from the
// pieces' own moving test. Its centre is the world origin and its plane the x-z plane.
class GameBoard : public Board {
public:
    static inline engine::Handle<GameBoard> Instance;

    engine::Handle<GameBoardGenerator> Generator;  // on the same object
    engine::Handle<engine::Collider> Floor;         // the solid plane the discs slide on
    // Starts moving; the first frame sets it.
    ::BoardState BoardState = ::BoardState::PIECES_MOVING;
    std::vector<engine::Handle<Piece>> PiecesOnBoard;  // in the order the pieces joined

    // Authored on the board's template, units.
    float MinPieceDist = 0.0f;  // nearest the player may place the Opus to the centre
    float MaxPieceDist = 0.0f;  // farthest
    float FirstCircleRadius = 0.0f;
    float SecondCircleRadius = 0.0f;
    float ThirdCircleRadius = 0.0f;  // the board's edge
    float PieceRadius = 0.0f;
    float EnemyPieceRadius = 0.0f;  // spacing of enemy pieces laid out in a ring

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void AddPiece(Piece* piece);
    void RemovePiece(Piece* piece);
    // A new list of the live listed pieces of that owner, in list order; empty, never none.
    std::vector<Piece*> GetPieces(const Owner* owner) const;
    // Resets every listed piece's turn data; called at every turn end, before TurnEnded.
    void CleanupBoard();
    // Removes every piece without events or Souls; the round's clean-up.
    void EmptyBoard();

    bool IsTouchingFirst(const Piece& piece) const;
    int IsTouchingCircle(const Piece& piece) const;
    int GetBoardCircle(const Piece& piece) const;
    Piece* GetNearestPiece(const Piece& piece) const;
    bool EnemyPiecesOnBoard(const Owner* owner) const;
    void MarkForDeletion(Piece* piece, PieceEliminationMethod method);
    float GetScore(const Owner* owner);

protected:
    // The pieces' own moving test.
    virtual bool AnyPieceMoving() const;

private:
    float ScorePiece(BoardScoreArgs& record, Piece& piece);

    std::vector<Piece*> piecesToDestroy;
    std::vector<std::pair<engine::Handle<Piece>, PieceEliminationMethod>> markedPieces;  // read by nothing
    bool cleanedUp = false;  // the stationary state has been announced
};
