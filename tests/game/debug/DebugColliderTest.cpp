/*
 * Places a DebugCollider on a piece and then on open board, and collects what it logs over two
 * frames through a log callback.
 */
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/debug/DebugCollider.h"
#include "tests/game/core/PieceFixture.h"

class DebugColliderTest : public PieceFixture {};

TEST_F(DebugColliderTest, LogsWhetherASpawnCheckLayerIsInTheWayEveryFrame) {
    MakePiece(enemy, glm::vec2(0.3f, 0.0f));
    struct Case {
        const char* name;
        glm::vec3 at;
        const char* want;
    };
    const Case cases[] = {
        {"on a piece", glm::vec3(0.3f, Height(), 0.0f), "true"},
        {"on open board", glm::vec3(-0.5f, Height(), 0.4f), "false"},
    };
    for (const Case& c : cases) {
        engine::GameObject* go = scene().CreateObject(c.name);
        go->transform().SetPosition(c.at);
        go->AddComponent<DebugCollider>();
        std::vector<std::string> lines;
        const int id = engine::Log::AddCallback([&](engine::LogLevel level, const std::string& m, const std::string&) {
            // Other levels are left out so that an unrelated warning cannot upset the count of
            // lines.
            if (level == engine::LogLevel::Info) lines.push_back(m);
        });
        driver_->RunFrames(2);
        // The callback refers to the local list, so it must go before the list does at the end of
        // this pass.
        engine::Log::RemoveCallback(id);
        scene().Destroy(go);
        ASSERT_EQ(lines.size(), 2u) << c.name << ": one line a frame";
        EXPECT_EQ(lines[0], c.want) << c.name;
        EXPECT_EQ(lines[1], c.want) << c.name;
    }
}
