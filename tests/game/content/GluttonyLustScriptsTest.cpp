// The Gluttony and Lust layers' authored scripts: each one the enemies speak is there, with the number of lines its
// scene is written for, and the quoted line stands where the first meeting needs it.
#include <gtest/gtest.h>

#include <string>

#include "tests/engine/core/LogCapture.h"
#include "game/presentation/EnemyMessage.h"

// Runs one table over the scripts of all four speakers. Each row gives a script path and the
// number of messages that path must load with, so adding or cutting a line in an authored script
// means changing its row here too.
TEST(GluttonyLustScriptsTest, EveryScriptIsThereWithItsLines) {
    struct Case {
        const char* script;
        std::size_t lines;
    };
    const Case cases[] = {
        {"Dialogue/LordOfGluttony/Intro", 6},          {"Dialogue/LordOfGluttony/ReturnMemories", 3},
        {"Dialogue/LordOfGluttony/ReturnSeconds", 3},  {"Dialogue/LordOfGluttony/FoodTax", 6},
        {"Dialogue/LordOfGluttony/Starving", 4},       {"Dialogue/LordOfGluttony/Luxury", 6},
        {"Dialogue/LordOfGluttony/Tasty", 4},          {"Dialogue/LordOfGluttony/PhaseTwo", 1},
        {"Dialogue/LordOfGluttony/Beaten", 4},         {"Dialogue/LordOfGluttony/Victorious", 3},
        {"Dialogue/TheMainCourse/Intro", 6},           {"Dialogue/TheMainCourse/Return", 3},
        {"Dialogue/TheMainCourse/Entree", 3},          {"Dialogue/TheMainCourse/NextCourse", 4},
        {"Dialogue/TheMainCourse/Dessert", 1},         {"Dialogue/TheMainCourse/Beaten", 3},
        {"Dialogue/TheMainCourse/Victorious", 3},      {"Dialogue/LordOfLust/Intro", 6},
        {"Dialogue/LordOfLust/ReturnSulky", 4},        {"Dialogue/LordOfLust/ReturnFlirty", 3},
        {"Dialogue/LordOfLust/Beaten", 3},             {"Dialogue/LordOfLust/Victorious", 3},
        {"Dialogue/TheUncensored/Intro", 7},           {"Dialogue/TheUncensored/Return", 3},
        {"Dialogue/TheUncensored/EasyChallenge", 3},   {"Dialogue/TheUncensored/LockedAway", 3},
        {"Dialogue/TheUncensored/Unseen", 1},          {"Dialogue/TheUncensored/Beaten", 3},
        {"Dialogue/TheUncensored/Victorious", 4},
    };
    for (const Case& c : cases) {
        // The capture is made before the load and dies with the pass, so the error count belongs
        // to this script alone and an earlier failure can't spill into the next row.
        LogCapture log;
        const Conversation script = Conversation::Load(c.script);
        // EXPECT rather than ASSERT keeps the loop going, so one run names each path whose count
        // is off.
        EXPECT_EQ(script.Messages.size(), c.lines) << c.script;
        EXPECT_EQ(log.Errors(), 0) << c.script;
    }
    // Index 4 is the fifth message. It stays in range because the table above holds both intros to
    // 6 messages; an intro cut below five lines needs this index moved as well.
    EXPECT_EQ(Conversation::Load("Dialogue/LordOfGluttony/Intro").Messages[4].Message, "A food tax.");
    EXPECT_EQ(Conversation::Load("Dialogue/TheMainCourse/Intro").Messages[4].Message, "A food tax.");
}
