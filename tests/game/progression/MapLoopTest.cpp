/*
 * Plays the map between fights with real flicks: the player shoots a piece at an enemy target,
 * which moves the run on, or at a shop target, which opens the shop's board. Tests set the shop
 * tutorial key and change the map's lists before starting the loop, then wait for the targets
 * before they shoot. Waiting is done on conditions with a limit, so a loop that hangs fails
 * instead of running forever.
 */
#include <gtest/gtest.h>

#include "engine/core/Handle.h"
#include "tests/game/progression/MiniBoardFixture.h"

class MapLoopTest : public MiniBoardFixture {
protected:
    // Waits for both targets, since they appear some time after the loop starts. The result must
    // be asserted, because the tests then use the target pointers directly.
    bool TargetsUp() {
        return driver_->RunUntil([&] { return map->EnemyTarget() && map->ShopTarget(); }, 100);
    }
};

TEST_F(MapLoopTest, AFlickIntoTheEnemyTargetMovesTheRunOnOnceTheShopHasBeenSeen) {
    engine::Settings::SetInt(Map::ShopTutorialKey, 1);
    StartMapLoop();
    ASSERT_TRUE(TargetsUp());
    EXPECT_TRUE(mapBoard->Activated());
    // A handle turns false once its object is destroyed, so the check after the stay can be made
    // without touching a dead pointer.
    engine::Handle<engine::GameObject> enemy(map->EnemyTarget()->gameObject());
    // Where the board's painting has it: left of the road, turned towards the start.
    EXPECT_NEAR(enemy->transform().LocalPosition().x, -0.875f, 1e-4f);
    EXPECT_NEAR(enemy->transform().LocalPosition().z, 0.434f, 1e-4f);
    EXPECT_EQ(enemy->transform().Parent(), &mapBoard->transform());

    ASSERT_TRUE(FlickAt(*mapPlayer, map->EnemyTarget()));
    ASSERT_TRUE(driver_->RunUntil([&] { return mapDone; }, 300)) << "the real piece reaches the target";
    EXPECT_FALSE(enemy) << "both targets go with the stay";
    EXPECT_FALSE(mapPlayer->currentPiece) << "the piece went into the target";
    EXPECT_TRUE(mapBoard->PiecesOnBoard.empty());
}

TEST_F(MapLoopTest, ANewProfileIsSentBackFromTheEnemyUntilItHasVisitedTheShop) {
    StartMapLoop();
    ASSERT_TRUE(TargetsUp());
    engine::Handle<MapInteractable> firstEnemy(map->EnemyTarget());
    ASSERT_TRUE(FlickAt(*mapPlayer, map->EnemyTarget()));
    // The handle to the first enemy target going empty is the sign that the refused visit has
    // cleared the old targets; the map is then briefly without any.
    ASSERT_TRUE(driver_->RunUntil([&] { return !firstEnemy; }, 300));
    driver_->RunFrames(5);
    EXPECT_FALSE(map->EnemyTarget()) << "the new targets wait 0.25 s";
    ASSERT_TRUE(TargetsUp());
    EXPECT_FALSE(mapDone);
    EXPECT_EQ(map->RefusedEnemyVisits(), 1);

    // The shop: the table drops to its board, the visit counts as its tutorial, and Leave brings the map back.
    ASSERT_TRUE(FlickAt(*mapPlayer, map->ShopTarget()));
    ASSERT_TRUE(driver_->RunUntil([&] { return shopBoard->Activated(); }, 300));
    EXPECT_FALSE(mapBoard->Activated());
    // The shop's board is active before its player is ready, so the flick at Leave has to wait for
    // the firing state.
    ASSERT_TRUE(driver_->RunUntil([&] { return shopPlayer->CurrentState == PlayerState::FIRING; }, 300));
    EXPECT_TRUE(engine::Settings::HasKey(Shop::ShopTutorialKey));
    std::vector<MapInteractable*> leave = shopBoard->gameObject()->GetComponentsInChildren<MapInteractable>(false);
    ASSERT_EQ(leave.size(), 1u);
    ASSERT_TRUE(FlickAt(*shopPlayer, leave.front()));
    ASSERT_TRUE(driver_->RunUntil([&] { return mapBoard->Activated(); }, 300));
    ASSERT_TRUE(TargetsUp()) << "fresh targets on the way back";

    // The same shot that was refused before the shop visit now ends the map.
    ASSERT_TRUE(FlickAt(*mapPlayer, map->EnemyTarget()));
    EXPECT_TRUE(driver_->RunUntil([&] { return mapDone; }, 300));
}

TEST_F(MapLoopTest, AShotThatMissesBothTargetsIsFollowedByAnotherTurnAtTheSameTargets) {
    engine::Settings::SetInt(Map::ShopTutorialKey, 1);
    StartMapLoop();
    ASSERT_TRUE(TargetsUp());
    engine::Handle<MapInteractable> enemy(map->EnemyTarget());
    struct Case {
        const char* name;
        glm::vec3 direction;
        float strength;
    };
    const Case cases[] = {
        {"off the back edge, falling below the board", {0.0f, 0.0f, -1.0f}, 1.2f},
        {"coming to rest on the board", {0.0f, 0.0f, 1.0f}, 0.3f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Flick(*mapPlayer, c.direction, c.strength));
        // Keeps hold of this very piece, since the player's current piece changes when the next
        // turn begins.
        engine::Handle<MiniPiece> fired(mapPlayer->currentPiece);
        ASSERT_TRUE(driver_->RunUntil([&] { return !fired; }, 600)) << "the turn ends and takes its piece";
        // The next case shoots with the same player, so the loop must be back in the firing state
        // first.
        ASSERT_TRUE(driver_->RunUntil([&] { return mapPlayer->CurrentState == PlayerState::FIRING; }, 100));
        EXPECT_EQ(map->EnemyTarget(), enemy.Get()) << "the same targets";
        EXPECT_FALSE(enemy->WasInteracted);
        EXPECT_FALSE(mapDone);
    }
}

TEST_F(MapLoopTest, AShotThatHitsBothTargetsGoesToTheShop) {
    engine::Settings::SetInt(Map::ShopTutorialKey, 1);
    StartMapLoop();
    ASSERT_TRUE(TargetsUp());
    // Both targets are marked by hand, and the shot then goes off the back edge just to end the
    // turn. As the tutorial key is set, the enemy alone would have moved the run on, so reaching
    // the shop shows that the shop takes precedence.
    map->EnemyTarget()->Interact();
    map->ShopTarget()->Interact();
    ASSERT_TRUE(Flick(*mapPlayer, {0.0f, 0.0f, -1.0f}, 1.2f));
    EXPECT_TRUE(driver_->RunUntil([&] { return shopBoard->Activated(); }, 600));
    EXPECT_FALSE(mapDone);
}

// Without a shooter or targets the stay could never end: it ends at once, with its reason logged.
TEST_F(MapLoopTest, AMapWithoutTargetsLetsTheRunGoOn) {
    // Emptied before the loop starts. The enemy's side is left alone, yet no enemy target may
    // appear either.
    map->shopInteractable.clear();
    StartMapLoop();
    EXPECT_TRUE(driver_->RunUntil([&] { return mapDone; }, 100));
    EXPECT_FALSE(map->EnemyTarget());
    EXPECT_EQ(mapBoard->gameObject()->GetComponentsInChildren<MapInteractable>(false).size(), 0u);
}
