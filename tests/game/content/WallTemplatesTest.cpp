#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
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
        EXPECT_EQ(set->GetComponentsInChildren<engine::MeshRenderer>(true).size(), colliders.size())
            << path << ": each wall is drawn";
        scene().Destroy(set);
    }
    engine::GameObject* spinning = engine::Templates::Instantiate("Prefabs/UtilityWalls/EWalls_Rotate");
    EXPECT_NE(spinning->GetComponentInChildren<Brackenfold::Utility::Rotate>(true), nullptr) << "on a turning parent";
    EXPECT_EQ(spinning->GetComponentsInChildren<engine::Collider>(true).size(), 4u) << "four diamonds";
}

TEST_F(WallTemplatesTest, ABadWallSetIsRefusedWithItsReason) {
    struct Case {
        const char* name;
        const char* text;
    };
    const Case cases[] = {{"not json", "[1"},
                          {"no walls", R"({"Height": 0.1})"},
                          {"unknown shape", R"({"Walls": [{"Shape": "Star", "At": [0, 0]}]})"},
                          {"box without size", R"({"Walls": [{"Shape": "Box", "At": [0, 0]}]})"},
                          {"flat box", R"({"Walls": [{"Shape": "Box", "At": [0, 0], "Size": [0.3, 0]}]})"},
                          {"no place", R"({"Walls": [{"Shape": "Peg"}]})"},
                          {"bad spin", R"({"Spin": [0, 1], "Walls": []})"},
                          {"no height", R"({"Height": 0, "Walls": []})"}};
    WallSet set;
    for (const Case& c : cases) EXPECT_FALSE(WallTemplates::Parse(c.text, "test", set)) << c.name;
    ASSERT_TRUE(WallTemplates::Parse(
        R"({"Spin": [0, 30, 0], "Walls": [{"Shape": "Box", "At": [0.5, -0.2], "Size": [0.4, 0.05], "Angle": 30},
                                            {"Shape": "Peg", "At": [0, 0.6], "Radius": 0.05}]})",
        "test", set));
    ASSERT_EQ(set.Walls.size(), 2u);
    EXPECT_EQ(set.Walls[0].Kind, WallPiece::Shape::BOX);
    EXPECT_FLOAT_EQ(set.Walls[0].Angle, 30.0f);
    EXPECT_FLOAT_EQ(set.Walls[1].Radius, 0.05f);
    EXPECT_FLOAT_EQ(set.Spin.y, 30.0f);
}
