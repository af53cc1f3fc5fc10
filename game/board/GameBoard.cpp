/*
 * Keeps the list of pieces in a match and answers questions about it: who owns what, which ring a
 * piece lies in and what an owner's pieces score. Each frame Update works out whether anything
 * moves, destroys pieces that have left the board and announces a change of state. The list holds
 * handles that can outlive their pieces, so the code that walks it looks each piece up and passes
 * over those that are gone.
 */
#include "game/board/GameBoard.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/core/EventManager.h"
#include "game/board/GameBoardGenerator.h"
#include "game/core/Piece.h"
#include "game/core/Player.h"

namespace {
// Measured from the world origin along all three axes, so height counts here, unlike in the edge
// test of Update.
float Distance(const Piece& piece) { return glm::length(piece.transform().Position()); }
}  // namespace

void GameBoard::Awake() {
    Instance = this;
    Generator = GetComponent<GameBoardGenerator>();
}

void GameBoard::Start() {
    // The generator may have been added to the object after the board woke.
    if (!Generator) Generator = GetComponent<GameBoardGenerator>();
}

void GameBoard::OnDestroy() {
    // A board destroyed after another one has taken its place must not clear the newer one's
    // entry.
    if (Instance == this) Instance = nullptr;
}

bool GameBoard::AnyPieceMoving() const {
    for (const auto& handle : PiecesOnBoard)
        if (Piece* piece = handle.Get())
            if (piece->Parameters && piece->Parameters->PieceState == PieceState::MOVING) return true;
    return false;
}

void GameBoard::Update() {
    // Taken before the removals below, so when the last moving piece is destroyed in this frame,
    // the stationary state follows in the next one at the earliest.
    BoardState = AnyPieceMoving() ? BoardState::PIECES_MOVING : BoardState::PIECES_STATIONARY;

    // Collected first, so the removals do not disturb the walk of the list.
    piecesToDestroy.clear();
    const Owner* player = Player::Instance.Get();
    float edgeSquared = ThirdCircleRadius * ThirdCircleRadius;
    for (const auto& handle : PiecesOnBoard) {
        Piece* piece = handle.Get();
        if (!piece || !piece->Parameters) continue;
        glm::vec3 p = piece->transform().Position();
        // Squares are compared and height is left out. With an edge of 5 the limit is 25: a piece
        // at x 3, z 4 gives 25 and stays, one at x 4, z 4 gives 32 and is off.
        if (p.x * p.x + p.z * p.z <= edgeSquared) continue;
        // The player's pieces are spared even beyond the edge. The second test matters when there
        // is no player: pieces without an owner would otherwise match null and be spared too.
        if (piece->Parameters->Owner.Get() == player && player) continue;
        if (!piece->Parameters->DiesOffBoard) continue;
        piecesToDestroy.push_back(piece);
    }
    // Asked again for each piece, since destroying an earlier one may already have ended it.
    for (Piece* piece : piecesToDestroy)
        if (piece->IsAlive()) piece->Destroy(PieceEliminationMethod::BASE_RULES, PieceEliminationFX::BASE);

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

void GameBoard::AddPiece(Piece* piece) {
    if (piece) PiecesOnBoard.push_back(piece);
}

void GameBoard::RemovePiece(Piece* piece) {
    // By the live piece: an entry left by a piece destroyed without leaving the board may carry the same address.
    auto it = std::find_if(PiecesOnBoard.begin(), PiecesOnBoard.end(),
                           [piece](const engine::Handle<Piece>& h) { return h.Get() == piece; });
    if (it != PiecesOnBoard.end()) PiecesOnBoard.erase(it);
}

std::vector<Piece*> GameBoard::GetPieces(const Owner* owner) const {
    std::vector<Piece*> out;
    for (const auto& handle : PiecesOnBoard)
        if (Piece* piece = handle.Get())
            if (piece->Parameters && piece->Parameters->Owner.Get() == owner) out.push_back(piece);
    return out;
}

void GameBoard::CleanupBoard() {
    for (const auto& handle : PiecesOnBoard)
        if (Piece* piece = handle.Get())
            if (piece->TurnData) piece->TurnData->Reset();
}

void GameBoard::EmptyBoard() {
    std::vector<engine::Handle<Piece>> pieces;
    // The list is emptied before anything is destroyed, so a piece that calls RemovePiece on its
    // way out cannot disturb the loop.
    pieces.swap(PiecesOnBoard);
    for (const auto& handle : pieces)
        if (Piece* piece = handle.Get())
            if (engine::Scene* scene = piece->GetScene()) scene->Destroy(piece->gameObject());
}

bool GameBoard::IsTouchingFirst(const Piece& piece) const {
    return Distance(piece) < FirstCircleRadius + PieceRadius;
}

int GameBoard::IsTouchingCircle(const Piece& piece) const {
    float d = Distance(piece);
    // Tests whether the disc overlaps a circle's line, inner circles first. With circles at 2, 4
    // and 6 and a piece radius of 0.5, a distance of 2.4 gives 1, while 3 touches no line and
    // gives 4.
    if (std::fabs(d - FirstCircleRadius) <= PieceRadius) return 1;
    if (std::fabs(d - SecondCircleRadius) <= PieceRadius) return 2;
    if (std::fabs(d - ThirdCircleRadius) <= PieceRadius) return 3;
    return 4;
}

int GameBoard::GetBoardCircle(const Piece& piece) const {
    float d = Distance(piece);
    // A ring counts once the whole disc is inside its circle, and 0 means almost dead centre. With
    // circles at 2, 4 and 6 and a piece radius of 0.5, distance 0.2 gives 0, 1.4 gives 1, 1.6
    // gives 2 and 5.6 gives 4.
    if (d < 0.5f * PieceRadius) return 0;
    if (d < FirstCircleRadius - PieceRadius) return 1;
    if (d < SecondCircleRadius - PieceRadius) return 2;
    if (d < ThirdCircleRadius - PieceRadius) return 3;
    return 4;
}

Piece* GameBoard::GetNearestPiece(const Piece& piece) const {
    Piece* best = nullptr;
    float bestSquared = 0.0f;
    glm::vec3 centre = transform().Position();
    for (const auto& handle : PiecesOnBoard) {
        Piece* other = handle.Get();
        if (!other || other == &piece) continue;
        glm::vec3 d = other->transform().Position() - centre;
        float squared = glm::dot(d, d);
        if (!best || squared < bestSquared) {
            best = other;
            bestSquared = squared;
        }
    }
    return best;
}

bool GameBoard::EnemyPiecesOnBoard(const Owner* owner) const {
    for (const auto& handle : PiecesOnBoard)
        if (Piece* piece = handle.Get())
            if (piece->Parameters && piece->Parameters->Owner.Get() != owner) return true;
    return false;
}

void GameBoard::MarkForDeletion(Piece* piece, PieceEliminationMethod method) {
    markedPieces.emplace_back(piece, method);
}

float GameBoard::ScorePiece(BoardScoreArgs& record, Piece& piece) {
    float d = Distance(piece);
    float base = 5.0f;
    // The whole disc must lie inside a circle to earn its value; a piece across the line gets the
    // next lower one, and 5 is the least.
    if (d < FirstCircleRadius - PieceRadius) base = 15.0f;
    else if (d < SecondCircleRadius - PieceRadius) base = 10.0f;
    PieceScoredArgs args;
    args.Piece = &piece;
    args.Score = base;
    args.ScoreMultiplier = 1.0f;
    args.AdditionalScore = 0.0f;
    args.DontScore = false;
    EventManager::PieceScored.Raise(args);
    // Pieces and Scores grow together, so one index names a piece and its score, and a piece that
    // does not score still takes a place with 0.
    record.Pieces.push_back(args.Piece);
    // The addition comes before the multiplier: 15 with 5 added and a multiplier of 2 gives 40.
    record.Scores.push_back(args.DontScore ? 0.0f : (args.Score + args.AdditionalScore) * args.ScoreMultiplier);
    return base;
}

float GameBoard::GetScore(const Owner* owner) {
    BoardScoreArgs record;
    for (Piece* piece : GetPieces(owner)) ScorePiece(record, *piece);
    EventManager::BoardScored.Raise(record);
    // Summed from the record after BoardScored, so changes its listeners make to the scores count
    // in the result.
    float sum = 0.0f;
    for (float s : record.Scores) sum += s;
    return sum;
}
