/*
 * Checks the text that explains the keywords found in a description, and the loading of
 * conversations from resource files. The keyword tests pass their own small table, so they do not
 * depend on the game's wording, while the loading test reads an authored file.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/presentation/EnemyMessage.h"
#include "game/presentation/KeywordExplanations.h"

TEST(KeywordExplanationsTest, BuildsOneLinePerKeywordFoundInTableOrder) {
    // In the table's order, not the alphabet's: Summon before Souls.
    KeywordExplanations::Definitions defs = {
        {"Ignite", "Burns."}, {"Void", "Eats."}, {"Summon", "Calls."}, {"Souls", "Pays."}};
    // Souls comes first in the sentence but second in the result. The "(X)" belongs to certain
    // keywords only, and every line ends in a newline.
    EXPECT_EQ(KeywordExplanations::Build("Gain Souls when you Summon.", defs),
              "<color=white>Summon (X)</color> - Calls.\n<color=white>Souls</color> - Pays.\n");
    // Found inside a longer word too, and only with the exact case.
    EXPECT_EQ(KeywordExplanations::Build("A Voidborn ignites.", defs), "<color=white>Void (X)</color> - Eats.\n");
    EXPECT_EQ(KeywordExplanations::Build("nothing here", defs), "");
    EXPECT_EQ(KeywordExplanations::ShownName("Invoke"), "Invoke (X)");
    EXPECT_EQ(KeywordExplanations::ShownName("Ordained"), "Ordained");
}

TEST(KeywordExplanationsTest, AuthoredConversationLoads) {
    Conversation guide = Conversation::Load("Dialogue/Guide");
    EXPECT_FALSE(guide.Name.empty());
    EXPECT_EQ(guide.SoundProfile, GameLevel::IMP);
    // An assertion rather than an expectation, since the lines below index the first message.
    ASSERT_GE(guide.Messages.size(), 3u);
    EXPECT_EQ(guide.Messages[0].ExpireTime, 9999.0f);
    EXPECT_TRUE(guide.Messages[0].ClickToContinue);
}

TEST(KeywordExplanationsTest, MissingConversationGivesNoLines) {
    // The load is meant to fail, so its log output is silenced. The setting is global and must be
    // switched back on for later tests.
    engine::Log::SetEcho(false);
    EXPECT_TRUE(Conversation::Load("Dialogue/NoSuchFile").Messages.empty());
    engine::Log::SetEcho(true);
}
