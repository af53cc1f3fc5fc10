/*
 * Checks the board's wall sets from two sides: the authored templates as they come out when
 * instantiated, and the reader that turns wall data into a WallSet. The first test gathers the
 * template paths, places each under the board and compares the colliders, tags and renderers it
 * finds there. The second feeds short written-out documents to WallSet::Read and looks at what is
 * kept, what is dropped and how many errors the reader counted.
 */
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/platform/ContentReader.h"
#include "game/content/WallTemplates.h"
#include "game/presentation/utility/Rotate.h"
#include "tests/game/core/PieceFixture.h"

class WallTemplatesTest : public PieceFixture {};

TEST_F(WallTemplatesTest, EveryAuthoredWallSetIsSolidTaggedAndDrawn) {
    const std::vector<std::string> encounter = engine::Templates::LoadAll(WallTemplates::EncounterFolder);
    ASSERT_GE(encounter.size(), 3u) << "the random wall pool";
    std::vector<std::string> all = encounter;
    for (const char* utility : {"Prefabs/UtilityWalls/EWalls_Rotate", "Prefabs/UtilityWalls/EWalls_PortalLines"})
        all.push_back(utility);
    for (const std::string& path : all) {
        engine::GameObject* set = engine::Templates::Instantiate(path, &board->transform());
        ASSERT_NE(set, nullptr) << path;
        const auto colliders = set->GetComponentsInChildren<engine::Collider>(true);
        ASSERT_FALSE(colliders.empty()) << path;
        for (engine::Collider* c : colliders) EXPECT_TRUE(c->gameObject()->CompareTag("Wall")) << path;
        // The counts are compared, not the pairs: a set with four colliders must also hold four
        // renderers.
        EXPECT_EQ(set->GetComponentsInChildren<engine::MeshRenderer>(true).size(), colliders.size())
            << path << ": each wall is drawn";
        // Each set is taken down before the next is placed, so the sets do not pile up on the
        // board.
        scene().Destroy(set);
    }
    engine::GameObject* spinning = engine::Templates::Instantiate("Prefabs/UtilityWalls/EWalls_Rotate");
    EXPECT_NE(spinning->GetComponentInChildren<Brackenfold::Utility::Rotate>(true), nullptr) << "on a turning parent";
    EXPECT_EQ(spinning->GetComponentsInChildren<engine::Collider>(true).size(), 4u) << "four diamonds";
}

TEST_F(WallTemplatesTest, AWallThatCannotBePlacedIsLeftOutAndABadSetIsRefused) {
    WallSet set;
    // Text that does not parse and an object without walls both make Read return false, while a
    // single bad wall further down does not.
    EXPECT_FALSE(WallSet::Read(engine::ContentReader::Parse("test", "[1"), set)) << "not a wall set";
    EXPECT_FALSE(WallSet::Read(engine::ContentReader::Parse("test", R"({"Height": 0.1})"), set)) << "no walls";
    const engine::ContentReader file = engine::ContentReader::Parse("test", R"({
        "Spin": [0, 30, 0], "Height": -1,
        "Walls": [{"Shape": "Box", "At": [0.5, -0.2], "Size": [0.4, 0.05], "Angle": 30},
                  {"Shape": "Peg", "At": [0, 0.6], "Radius": 0.05},
                  {"Shape": "Star", "At": [0, 0]},
                  {"Shape": "Box", "At": [0, 0]},
                  {"Shape": "Peg"}]})");
    // Read still succeeds with bad entries among good ones. Of the five walls, the first box and
    // the first peg stay, in their written order, so the peg lands at index 1.
    ASSERT_TRUE(WallSet::Read(file, set));
    ASSERT_EQ(set.Walls.size(), 2u) << "the star, the box without a size and the peg without a spot are left out";
    // Three dropped walls and the height of -1 make 4; the count is kept by the reader object, not
    // by the set.
    EXPECT_EQ(file.Errors(), 4) << "each refusal and the bad height are logged";
    EXPECT_EQ(set.Walls[0].Kind, WallPiece::Shape::BOX);
    EXPECT_FLOAT_EQ(set.Walls[0].Angle, 30.0f);
    EXPECT_FLOAT_EQ(set.Walls[1].Radius, 0.05f);
    EXPECT_FLOAT_EQ(set.Spin.y, 30.0f);
    EXPECT_FLOAT_EQ(set.Height, WallSet().Height) << "a bad height reads as the default";
}
