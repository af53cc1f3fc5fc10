/*
 * Plays one ball for Roulette: PlayerTurn makes it, waits for the shot and returns once the ball
 * has found a pocket or the board has settled. The ball outlives the turn, and Roulette calls
 * DestroyPiece after the wheel has slowed down.
 */
#include "game/progression/RoulettePlayer.h"

#include "game/core/EventManager.h"
#include "game/core/Piece.h"
#include "game/presentation/GameUI.h"
#include "game/progression/Roulette.h"
#include "game/progression/RouletteBoard.h"
#include "game/progression/RoulettePiece.h"

void RoulettePlayer::Awake() { Instance = this; }

void RoulettePlayer::Start() { EventManager::PieceFired.Subscribe(this, &RoulettePlayer::OnPieceFired); }

void RoulettePlayer::OnDestroy() {
    EventManager::PieceFired.Unsubscribe(this, &RoulettePlayer::OnPieceFired);
    if (Instance == this) Instance = nullptr;
}

MiniBoard* RoulettePlayer::OwnBoard() const { return RouletteBoard::Instance.Get(); }

void RoulettePlayer::OnPieceFired(PieceFiredArgs& args) {
    // Compared by game object, because the event carries a different piece type from the one held
    // here. Letting go of the ball leaves DestroyPiece nothing to remove.
    if (args.Piece && currentPiece && args.Piece->gameObject() == currentPiece->gameObject()) currentPiece = nullptr;
}

void RoulettePlayer::DestroyPiece() {
    if (MiniPiece* piece = currentPiece.Get()) piece->Destroy();
}

void RoulettePlayer::Place(MiniPiece& piece) {
    // While the UI is locked the ball is not put down and stays where it was made.
    if (GameUI::CurrentLockState() == LockState::LOCKED) return;
    if (engine::GameObject* plane = piece.FiringPlaneObj()) plane->SetActive(false);
    RouletteBoard* board = RouletteBoard::Instance.Get();
    const glm::vec3 spot = board && board->FiringPoint ? board->FiringPoint->transform().Position() : glm::vec3(0.0f);
    PutDown(piece, spot);
}

engine::Routine RoulettePlayer::PlayerTurn() {
    MiniPiece* piece = MakePiece();
    // With no piece the turn ends at once, and the caller finds no selected slot.
    if (!piece) co_return;
    piece->Parameters->ResistanceMultipliers.push_back(BallResistanceMultiplier);
    // Has to follow the push, so that the resistance is worked out with the ball's multiplier
    // included.
    piece->Parameters->RecalculateResistance();
    // Set before WaitForShot, which watches the current piece.
    currentPiece = piece;
    piece->SetFiringPlane(0.0f, glm::vec3(0.0f));
    CurrentState = PlayerState::PLACING;
    RouletteBoard* board = RouletteBoard::Instance.Get();
    if (board && board->Wall) board->Wall->SetActive(true);
    if (Roulette* roulette = Roulette::Instance.Get()) roulette->ShowLeave(true);

    const engine::Handle<RouletteBoard> boardHandle(board);
    co_await WaitForShot();

    co_await engine::WaitForSeconds(CommentDelaySeconds);
    // The ball may have been destroyed during the delay, for instance by jumping above the wheel;
    // no comment is made then.
    if (currentPiece) Roulette::RuravSays(SpinCommentDialogue, true, 7.0f, GameLevel::RURAV);
    auto done = [boardHandle] {
        // Three ways to finish: the board is gone, a pocket was entered, or the board has been
        // stationary for longer than SettledSeconds. StateTime restarts on a state change, so a
        // brief stop between movements does not end the turn. The handle is captured because the
        // board can be destroyed during the wait.
        return !boardHandle || boardHandle->SelectedSlot ||
               (boardHandle->BoardState == BoardState::PIECES_STATIONARY && boardHandle->StateTime > SettledSeconds);
    };
    co_await engine::WaitUntil(done);
}
