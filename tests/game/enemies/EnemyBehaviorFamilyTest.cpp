#include "game/enemies/EnemyBehavior.h"
#include "tests/FamilyConformance.h"
#include "tests/game/core/BusListeners.h"

// A behaviour subscribes in its constructor and takes it back in Destroy, so the bench has no register step.
TEST(EnemyBehaviorFamilyTest, EveryBehaviourTakesBackItsSubscriptions) {
    FamilyConformance<EnemyBehavior> family;
    family.Unregister = [](EnemyBehavior& b) { b.Destroy(); };
    family.Listeners = BusListenerCounts;
    ExpectFamilyConforms(family);
}
