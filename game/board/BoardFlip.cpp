/*
 * Triggers the board swap once per pass through the animation state.
 */
#include "game/board/BoardFlip.h"

#include "engine/platform/ContentReader.h"
#include "game/board/BoardManager.h"

namespace {
[[maybe_unused]] const bool kRegistered = engine::StateMachineBehaviourRegistry::Register<BoardFlip>("BoardFlip");
}

void BoardFlip::Configure(const engine::ContentReader& values) { time = values.Float("time", time, 0.0f, 1.0f); }

// Cleared on each entry so the next turn-over swaps again.
void BoardFlip::OnStateEnter(engine::Animator&, float) { flipped = impacted = false; }

void BoardFlip::OnStateUpdate(engine::Animator&, float normalizedTime) {
    if (normalizedTime >= time && !flipped) {
        flipped = true;
        if (BoardManager* boards = BoardManager::Instance.Get()) boards->SwapModels();
    } else if (normalizedTime >= ImpactTime && !impacted) {
        impacted = true;
    }
}
