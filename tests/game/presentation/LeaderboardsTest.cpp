/*
 * Checks how leaderboard rows are built, scaled and ordered. The board is given two parent objects
 * and a function that makes a row, and the order of the rows is simply the order of the children
 * under each parent.
 */
#include <gtest/gtest.h>

#include <limits>

#include "../../engine/core/CoreFixture.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/ui/Label.h"
#include "game/presentation/Leaderboards.h"
#include "game/progression/SteamPlayer.h"

class LeaderboardsTest : public CoreFixture {
protected:
    void SetUp() override {
        CoreFixture::SetUp();
        boards = scene().CreateObject("boards")->AddComponent<Leaderboards>();
        boards->scoreParent = scene().CreateObject("scores", &boards->transform());
        boards->roundParent = scene().CreateObject("rounds", &boards->transform());
        // The board calls this for each entry and fills in the labels of the returned component,
        // so both labels must exist before it returns.
        boards->rowTemplate = [this](engine::Transform* parent) {
            engine::GameObject* row = scene().CreateObject("row", parent);
            auto* player = row->AddComponent<SteamPlayer>();
            player->steamName = scene().CreateObject("name", &row->transform())->AddComponent<engine::Label>();
            player->score = scene().CreateObject("score", &row->transform())->AddComponent<engine::Label>();
            return player;
        };
    }
    // Reads the names in child order, which is the order in which the rows are displayed.
    std::vector<std::string> Names(engine::GameObject* parent) {
        std::vector<std::string> out;
        for (engine::Transform* child : parent->transform().Children())
            out.push_back(child->gameObject().GetComponent<SteamPlayer>()->steamName->Text());
        return out;
    }
    Leaderboards* boards = nullptr;
};

TEST_F(LeaderboardsTest, ScoresAreScaledAndSortedHighestFirstRoundsKeepTheirOrder) {
    boards->AddHighScore("a", 12, nullptr);
    auto* first = boards->scoreParent->transform().GetChild(0)->gameObject().GetComponent<SteamPlayer>();
    // Scores are multiplied by 10,000, so 12 becomes 120000, and the label groups the digits by
    // thousands.
    EXPECT_EQ(first->ScoreValue(), 120000);
    EXPECT_EQ(first->score->Text(), "120,000");
    boards->AddHighScore("b", 30, nullptr);
    boards->AddHighScore("c", 5, nullptr);
    EXPECT_EQ(Names(boards->scoreParent.Get()), (std::vector<std::string>{"b", "a", "c"}));
    boards->AddHighestRound("x", 3, nullptr);
    // 9 is added after 3 and stays second: rounds are not sorted, unlike scores.
    boards->AddHighestRound("y", 9, nullptr);
    EXPECT_EQ(Names(boards->roundParent.Get()), (std::vector<std::string>{"x", "y"}));
    // The largest value divided by 100 and then multiplied by 10,000 would overflow 64 bits, so
    // the result is held at the maximum.
    EXPECT_EQ(Leaderboards::ScaledScore(std::numeric_limits<std::int64_t>::max() / 100),
              std::numeric_limits<std::int64_t>::max());
}
