#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/presentation/EnemyMessage.h"
#include "game/presentation/KeywordExplanations.h"

TEST(KeywordExplanationsTest, BuildsOneLinePerKeywordFoundInTableOrder) {
    std::map<std::string, std::string> defs = {
        {"Ignite", "Burns."}, {"Void", "Eats."}, {"Summon", "Calls."}, {"Souls", "Pays."}};
    EXPECT_EQ(KeywordExplanations::Build("Gain Souls when you Summon.", defs),
              "<color=white>Souls</color> - Pays.\n<color=white>Summon (X)</color> - Calls.\n");
    // Found inside a longer word too, and only with the exact case.
    EXPECT_EQ(KeywordExplanations::Build("A Voidborn ignites.", defs), "<color=white>Void (X)</color> - Eats.\n");
    EXPECT_EQ(KeywordExplanations::Build("nothing here", defs), "");
    EXPECT_EQ(KeywordExplanations::ShownName("Invoke"), "Invoke (X)");
    EXPECT_EQ(KeywordExplanations::ShownName("Ordained"), "Ordained");
}

TEST(KeywordExplanationsTest, AuthoredContentLoads) {
    KeywordExplanations k = KeywordExplanations::Load(KeywordExplanations::DefaultPath);
    EXPECT_GE(k.Definitions.size(), 10u);
    EXPECT_TRUE(k.Definitions.count("Void"));
    EXPECT_TRUE(k.Keywords.count("Souls"));
    for (auto& [word, text] : k.Definitions) EXPECT_FALSE(text.empty()) << word;

    Conversation guide = Conversation::Load("Dialogue/Guide");
    EXPECT_FALSE(guide.Name.empty());
    EXPECT_EQ(guide.SoundProfile, GameLevel::IMP);
    ASSERT_GE(guide.Messages.size(), 3u);
    EXPECT_EQ(guide.Messages[0].ExpireTime, 9999.0f);
    EXPECT_TRUE(guide.Messages[0].ClickToContinue);
}

TEST(KeywordExplanationsTest, MissingFilesGiveEmptyTables) {
    engine::Log::SetEcho(false);
    EXPECT_TRUE(KeywordExplanations::Load("Text/NoSuchFile").Definitions.empty());
    EXPECT_TRUE(Conversation::Load("Dialogue/NoSuchFile").Messages.empty());
    engine::Log::SetEcho(true);
}
