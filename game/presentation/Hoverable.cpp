/*
 * Queues one hover sound for each pointer enter event.
 */
#include "game/presentation/Hoverable.h"

#include "game/core/EffectPlayer.h"

void Hoverable::OnPointerEnter(const engine::PointerEventData&) { EffectPlayer::QueueSFX("UIHoverOver"); }
