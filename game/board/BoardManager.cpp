/*
 * Shows one of four boards at a time by hiding the current one and activating the one last asked
 * for. The flip and drop routines record the wanted board before they wait, and SwapModels reads
 * that record afterwards, so when two transitions overlap the later request decides what both
 * swaps show.
 */
#include "game/board/BoardManager.h"

#include "engine/animation/Animator.h"
#include "game/board/Board.h"
#include "game/core/EffectPlayer.h"

void BoardManager::Awake() { Instance = this; }

void BoardManager::Start() {
    desiredBoard = BoardType::MAP;
    // currentBoard may still be unset here, so SwapModels alone would not hide a board that the
    // scene starts with active.
    for (auto* board : {&gameBoard, &mapBoard, &shopBoard, &rouletteBoard})
        if (Board* b = board->Get()) b->Deactivate();
    SwapModels();
}

void BoardManager::SwapModels() {
    if (Board* current = currentBoard.Get()) current->Deactivate();
    engine::Handle<Board>* next = nullptr;
    switch (desiredBoard) {
        case BoardType::MAP: next = &mapBoard; break;
        case BoardType::SHOP: next = &shopBoard; break;
        case BoardType::GAME: next = &gameBoard; break;
        case BoardType::ROULETTE: next = &rouletteBoard; break;
    }
    if (!next || !next->Get()) return;
    (*next)->Activate();
    currentBoard = *next;
}

engine::Routine BoardManager::FlipBoard(BoardType desired) {
    if (engine::Animator* a = anim.Get()) a->SetTrigger("Flip");
    EffectPlayer::QueueSFX("BoardFlip", 1.0f, false, true, 1.0f);
    desiredBoard = desired;
    co_await engine::WaitForSeconds(FlipSwapDelay);
    SwapModels();
}

engine::Routine BoardManager::DropBoard(BoardType desired) {
    if (engine::Animator* a = anim.Get()) a->SetTrigger("Fall");
    desiredBoard = desired;
    co_await engine::WaitForSeconds(DropSwapDelay);
    SwapModels();
    if (engine::Animator* a = anim.Get()) a->Play("FallFromAbove");
}
