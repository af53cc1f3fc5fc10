/*
 * Checks the choice of welcome dialogue, the registry of campaign levels and the campaign content
 * files. The welcome tests depend on stored settings, so they run on a fixture with its own
 * settings folder, while the file test reads content directly and needs no fixture. That last test
 * reads the main campaign first and then compares the other descents with it, encounter by
 * encounter.
 */
#include <gtest/gtest.h>

#include "../../engine/services/TempFolder.h"
#include "engine/services/Settings.h"
#include "game/presentation/EnemyMessage.h"
#include "engine/platform/ContentReader.h"
#include "game/content/CampaignReader.h"
#include "game/progression/CampaignLevel.h"
#include "game/progression/TheTiredTyrantLevel.h"

// Gives each test its own settings folder. The first-visit cases need the Sloth and Greed keys to
// be absent at the start, and settings are closed in TearDown, before the folder member is
// destroyed.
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
        // True when the welcome is one set line; false when a line is drawn at random, and also
        // for levels with no welcome.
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
        // Levels such as DEVIL have an empty resource name, so there is no conversation to load
        // for them.
        if (!w.resource.empty()) {
            EXPECT_EQ(Conversation::Load(w.resource).Messages.size(), c.lines);
        }
    }
    // Once Sloth has been entered, and once Greed's dialogue was bought, their lines come at random.
    engine::Settings::SetInt(CampaignLevel::EnteredSlothKey, 1);
    engine::Settings::SetInt(CampaignLevel::GreedDialoguePurchasedKey, 1);
    // With the key set, the same call drops the "-First" resource and moves from one fixed line to
    // a pool of four.
    EXPECT_EQ(CampaignLevel::WelcomeFor(GameLevel::SLOTH).resource, "Dialogue/Welcome/SLOTH");
    EXPECT_FALSE(CampaignLevel::WelcomeFor(GameLevel::SLOTH).fixed);
    EXPECT_EQ(Conversation::Load("Dialogue/Welcome/SLOTH").Messages.size(), 4u);
    EXPECT_EQ(Conversation::Load("Dialogue/Welcome/GREED").Messages.size(), 3u);
}

TEST_F(CampaignLevelTest, TheAscendedLordsLevelsAreCampaignsByName) {
    std::unique_ptr<CampaignLevel> made = CampaignLevel::Registry::Create("TheTiredTyrantLevel");
    ASSERT_TRUE(made);
    // The registry returns a base pointer, so the cast is what proves that the name is bound to
    // the derived class.
    EXPECT_NE(dynamic_cast<TheTiredTyrantLevel*>(made.get()), nullptr);
    for (const char* name : {"CampaignLevel", "CEOOfHellLevel", "TheConquerorLevel", "TheFulfilledLevel",
                             "TheMainCourseLevel", "TheRightfulHeirLevel", "TheUncensoredLevel"})
        EXPECT_TRUE(CampaignLevel::Registry::Has(name)) << name;
}

// Each ascended Lord's descent is the main campaign with that one Lord ascended, and the layers run in their order,
// Greed second.
TEST(CampaignFilesTest, EachAscendedDescentIsTheMainCampaignWithItsLordAscended) {
    // Turns a campaign's short name into its list of levels, so the main campaign, the descents
    // and the daily run all go through the same reader.
    const auto read = [](const std::string& name) {
        return CampaignReader::Read(engine::ContentReader::Open("Prefabs/CampaignLevels/" + name));
    };
    const std::vector<Level> main = read("Campaign");
    const std::vector<GameLevel> want = {GameLevel::SLOTH, GameLevel::GREED, GameLevel::GLUTTONY, GameLevel::WRATH,
                                         GameLevel::LUST,  GameLevel::ENVY,  GameLevel::PRIDE,    GameLevel::DEVIL};
    std::vector<GameLevel> types;
    for (const Level& level : main) types.push_back(level.LevelType);
    // An assertion, because the main campaign is the yardstick for all the comparisons below; with
    // a wrong order there, their results would mean little.
    ASSERT_EQ(types, want);
    struct Case {
        const char* file;
        const char* lord;
        const char* ascended;
        int levelNumber;
    };
    // The numbers 2 to 8 follow the order in which the Lords appear in the main campaign. The
    // enemy names are written out in full because the "Enemy" ending isn't regular: Sloth and
    // Envy, and their ascended forms, go without it.
    const Case cases[] = {
        {"TheTiredTyrant", "Sloth", "TheTiredTyrant", 2},
        {"CEOOfHell", "GreedEnemy", "CEOOfHellEnemy", 3},
        {"TheMainCourse", "GluttonyEnemy", "TheMainCourseEnemy", 4},
        {"TheConqueror", "WrathEnemy", "TheConquerorEnemy", 5},
        {"TheUncensored", "LustEnemy", "TheUncensoredEnemy", 6},
        {"TheFulfilled", "Envy", "TheFulfilled", 7},
        {"TheRightfulHeir", "PrideEnemy", "TheRightfulHeirEnemy", 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::vector<Level> descent = read(c.file);
        // The fallback of 0 matches none of the cases, so a file that lacks the number fails here.
        EXPECT_EQ(engine::ContentReader::Open(std::string("Prefabs/CampaignLevels/") + c.file).Int("LevelNumber", 0),
                  c.levelNumber);
        ASSERT_EQ(descent.size(), main.size());
        int swapped = 0;
        for (std::size_t l = 0; l < main.size(); ++l) {
            EXPECT_EQ(descent[l].LevelType, main[l].LevelType);
            // Both size checks are assertions because the loops use one index for both campaigns
            // and would run past the end of a shorter one.
            ASSERT_EQ(descent[l].Encounters.size(), main[l].Encounters.size());
            for (std::size_t e = 0; e < main[l].Encounters.size(); ++e) {
                const std::string& was = main[l].Encounters[e].Enemy;
                const std::string& is = descent[l].Encounters[e].Enemy;
                // An unchanged encounter needs no more checks. A changed one must go from exactly
                // this Lord to exactly this ascended form, so a swap of the wrong enemy fails even
                // if the count is right.
                if (was == is) continue;
                EXPECT_EQ(was, std::string("Prefabs/Enemies/") + c.lord);
                EXPECT_EQ(is, std::string("Prefabs/Enemies/") + c.ascended);
                EXPECT_EQ(descent[l].Encounters[e].ScoreToAttain.size(), 3u) << "three phases";
                ++swapped;
            }
        }
        // Zero would mean a plain copy of the main campaign, and two or more that the Lord was
        // replaced in several places.
        EXPECT_EQ(swapped, 1);
    }
    // The daily run plays the same layers.
    types.clear();
    for (const Level& level : read("DailyRunGamemode")) types.push_back(level.LevelType);
    EXPECT_EQ(types, want);
}
