#include <gtest/gtest.h>

#include "../../engine/services/TempFolder.h"
#include "engine/services/Settings.h"
#include "game/presentation/EnemyMessage.h"
#include "game/progression/CampaignLevel.h"
#include "game/progression/TheTiredTyrantLevel.h"

class CampaignLevelTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Settings::Open(folder.Path()); }
    void TearDown() override { engine::Settings::Close(); }
    TempFolder folder;
};

TEST_F(CampaignLevelTest, EachLayerHasItsWelcomeAndTheFirstVisitsTheirOwnLine) {
    struct Case {
        GameLevel level;
        const char* resource;  // "" for none
        bool fixed;
        std::size_t lines;
    };
    const Case cases[] = {
        {GameLevel::SLOTH, "Dialogue/Welcome/SLOTH-First", true, 1},
        {GameLevel::GLUTTONY, "Dialogue/Welcome/GLUTTONY", false, 4},
        {GameLevel::GREED, "Dialogue/Welcome/GREED-First", true, 1},
        {GameLevel::LUST, "Dialogue/Welcome/LUST", false, 3},
        {GameLevel::ENVY, "Dialogue/Welcome/ENVY", false, 3},
        {GameLevel::WRATH, "Dialogue/Welcome/WRATH", false, 3},
        {GameLevel::PRIDE, "Dialogue/Welcome/PRIDE", false, 4},
        {GameLevel::DEVIL, "", false, 0},
        {GameLevel::DIDIV, "", false, 0},
        {GameLevel::RURAV, "", false, 0},
        {GameLevel::IMP, "", false, 0},
        {GameLevel::NONE, "", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(GameLevelName(c.level));
        const CampaignLevel::Welcome w = CampaignLevel::WelcomeFor(c.level);
        EXPECT_EQ(w.resource, c.resource);
        EXPECT_EQ(w.fixed, c.fixed);
        if (!w.resource.empty()) {
            EXPECT_EQ(Conversation::Load(w.resource).Messages.size(), c.lines);
        }
    }
    // Once Sloth has been entered, and once Greed's dialogue was bought, their lines come at random.
    engine::Settings::SetInt(CampaignLevel::EnteredSlothKey, 1);
    engine::Settings::SetInt(CampaignLevel::GreedDialoguePurchasedKey, 1);
    EXPECT_EQ(CampaignLevel::WelcomeFor(GameLevel::SLOTH).resource, "Dialogue/Welcome/SLOTH");
    EXPECT_FALSE(CampaignLevel::WelcomeFor(GameLevel::SLOTH).fixed);
    EXPECT_EQ(Conversation::Load("Dialogue/Welcome/SLOTH").Messages.size(), 4u);
    EXPECT_EQ(Conversation::Load("Dialogue/Welcome/GREED").Messages.size(), 3u);
}

TEST_F(CampaignLevelTest, TheAscendedLordsLevelsAreCampaignsByName) {
    std::unique_ptr<CampaignLevel> made = CampaignLevel::Registry::Create("TheTiredTyrantLevel");
    ASSERT_TRUE(made);
    EXPECT_NE(dynamic_cast<TheTiredTyrantLevel*>(made.get()), nullptr);
    for (const char* name : {"CampaignLevel", "CEOOfHellLevel", "TheConquerorLevel", "TheFulfilledLevel",
                             "TheMainCourseLevel", "TheRightfulHeirLevel", "TheUncensoredLevel"})
        EXPECT_TRUE(CampaignLevel::Registry::Has(name)) << name;
}
