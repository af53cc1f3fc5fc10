#include "game/board/GameBoard.h"
#include "game/board/GameBoardGenerator.h"
#include "game/enemies/EnemyBehavior.h"
#include "tests/FamilyConformance.h"
#include "tests/game/core/BusListeners.h"
#include "tests/game/core/PieceFixture.h"

// Behaviours are made during an encounter, with the match board up: some place their own auras and walls.
using EnemyBehaviorFamilyTest = PieceFixture;

// A behaviour subscribes in its constructor and takes it back in Destroy, so the bench has no register step. The
// auras a behaviour places are the board's, listed with the generator, and go with the round's clean-up as every
// listed aura does, so the settle step runs that clean-up before the count.
TEST_F(EnemyBehaviorFamilyTest, EveryBehaviourTakesBackItsSubscriptions) {
    FamilyConformance<EnemyBehavior> family;
    family.Unregister = [](EnemyBehavior& b) { b.Destroy(); };
    family.Settle = [this] {
        if (GameBoard::Instance && GameBoard::Instance->Generator) GameBoard::Instance->Generator->Clear();
        driver_->RunFrames(1);
    };
    family.Listeners = BusListenerCounts;
    ExpectFamilyConforms(family);
}
