/*
 * Feeds argument lists to the parser and checks the fields it fills in. A refused list is
 * recognised by a non-empty error text in the result, so the tests read that text for good and bad
 * input alike.
 */
#include <gtest/gtest.h>

#include "app/CommandLine.h"

TEST(CommandLineTest, ParsesFlagsAndRejectsBadOnes) {
    auto ok = CommandLine::Parse({"--headless", "--frames", "30", "--seed", "7", "--data-dir", "/tmp/x"});
    EXPECT_TRUE(ok.error.empty());
    EXPECT_TRUE(ok.headless);
    EXPECT_EQ(ok.frames, 30);
    // A missing seed becomes 0 here and fails the comparison, where reading an empty optional
    // would be undefined.
    EXPECT_EQ(ok.seed.value_or(0), 7u);
    EXPECT_EQ(ok.dataDir, "/tmp/x");
    EXPECT_FALSE(ok.autoplay);
    EXPECT_TRUE(CommandLine::Parse({"--headless", "--autoplay"}).autoplay);
    EXPECT_TRUE(CommandLine::Parse({"--scripted-hand"}).scriptedHand);
    EXPECT_EQ(CommandLine::Parse({"--scene", "Board"}).scene, "Board");
    EXPECT_FALSE(ok.devKeys) << "off unless asked for";
    EXPECT_TRUE(CommandLine::Parse({"--dev-keys"}).devKeys);
    struct Case {
        std::vector<std::string> args;
    };
    // Covers a flag without its value, text, a negative count, a fraction for a whole-number seed,
    // an unknown flag and empty paths.
    const Case bad[] = {{{"--frames"}}, {{"--frames", "x"}}, {{"--frames", "-1"}}, {{"--seed", "1.5"}}, {{"--scene"}}, {{"--nope"}},
                        {{"--data-dir", ""}}, {{"--screenshot", ""}}};
    for (const Case& c : bad) EXPECT_FALSE(CommandLine::Parse(c.args).error.empty()) << c.args[0];
}

TEST(CommandLineTest, ReadsTheDevelopmentPacts) {
    const auto cl = CommandLine::Parse({"--dev-pacts", "HellspawnPact:4,BonfirePact,AlmsPact:0"});
    EXPECT_TRUE(cl.error.empty()) << cl.error;
    // A name without a level gets level 1, while a written 0 is kept as 0. The order of the list
    // is kept too.
    const std::vector<std::pair<std::string, int>> want = {{"HellspawnPact", 4}, {"BonfirePact", 1}, {"AlmsPact", 0}};
    EXPECT_EQ(cl.devPacts, want);
    EXPECT_TRUE(CommandLine::Parse({}).devPacts.empty());
    // Levels 0 and 4 are accepted above, and -1 and 5 fall just outside them. Empty names and
    // empty entries, even after a last comma, refuse the whole list.
    for (const char* bad : {"", "A:5", "A:-1", "A:x", ":2", "A,,B", "A,"})
        EXPECT_FALSE(CommandLine::Parse({"--dev-pacts", bad}).error.empty()) << bad;
    EXPECT_FALSE(CommandLine::Parse({"--dev-pacts"}).error.empty());
}

TEST(CommandLineTest, ReadsTheDevelopmentEnemy) {
    EXPECT_EQ(CommandLine::Parse({"--dev-enemy", "Sloth"}).devEnemy, "Sloth");
    EXPECT_TRUE(CommandLine::Parse({}).devEnemy.empty());
    for (const std::vector<std::string>& bad :
         {std::vector<std::string>{"--dev-enemy"}, {"--dev-enemy", ""}, {"--dev-enemy", "../Sloth"}})
        EXPECT_FALSE(CommandLine::Parse(bad).error.empty());
}
