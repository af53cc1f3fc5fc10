/*
 * A click on a stone runs the base interaction, then reports the stone's id to the roulette,
 * queues its note and triggers the click animation; a missing roulette or animator is skipped.
 */
#include "game/progression/Lithophone.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "game/core/EffectPlayer.h"
#include "game/progression/Roulette.h"

void Lithophone::Awake() { anim = gameObject()->GetComponentInParent<engine::Animator>(); }

void Lithophone::Interacted() {
    GameInteractable::Interacted();
    if (Roulette* roulette = Roulette::Instance.Get()) roulette->LithophonePlayed(id);
    EffectPlayer::QueueSFX(note, 1.0f);
    if (engine::Animator* animator = anim.Get()) animator->SetTrigger("Click");
}
