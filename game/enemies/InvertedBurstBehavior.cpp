/*
 * Subscribes to the burst event on construction, and its handler sets the direction multiplier to
 * -1 until Destroy removes the listener.
 */
#include "game/enemies/InvertedBurstBehavior.h"

#include "engine/core/ClassRegistry.h"
#include "game/core/EventManager.h"

SOULSHOT_REGISTER(EnemyBehavior, InvertedBurstBehavior);

InvertedBurstBehavior::InvertedBurstBehavior() {
    BehaviorName = "Inverted Burst";
    BehaviorDescription = "Bursts now pull in instead of exploding outward.";
    listeners.Add(EventManager::Burst, this, &InvertedBurstBehavior::OnBurst);
}
