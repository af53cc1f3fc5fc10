// The description renderer and the parameter formats: the value groups, the level-4 block, the keywords, and
// descriptions that are not well formed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/pacts/PactDescription.h"
#include "game/pacts/UpgradeableFloat.h"
#include "game/pacts/UpgradeableInt.h"
#include "tests/game/pacts/PactBench.h"

namespace {

// Four values, one for each level, picked by an index that counts from zero: index 1 gives 2 and
// index 3 gives 5. The "1" is what a description writes in braces to get this parameter, as in
// {1}.
const UpgradeableInt kInts{"1", {1, 2, 3, 5}};
const UpgradeableFloat kFloats{"2", {0.5f, 1.0f, 1.5f, 2.25f}};
// 0.84 * 255 is 214.2, cut to 214, which is D6 in hex.
const glm::vec4 kGold{1.0f, 0.84f, 0.0f, 1.0f};  // FFD600FF
// The second keyword is also the colour name the renderer writes in its own tags, so the last
// table row can tell a match in the text from a match inside a tag.
const std::vector<DescriptionKeyword> kKeywords = {{"Souls", glm::vec4(1.0f)}, {"orange", glm::vec4(0.0f, 0.0f, 0.0f, 1.0f)}};

std::string Inner(const std::string& rendered) {
    const std::string open = PactDescription::TextColor, close = "</color>";
    // Searching backwards from position 0 can only match at the very start, so a result of 0 means
    // the text begins with the grey tag.
    EXPECT_EQ(rendered.rfind(open, 0), 0u) << rendered;
    EXPECT_GE(rendered.size(), open.size() + close.size());
    return rendered.substr(open.size(), rendered.size() - open.size() - close.size());
}

}  // namespace

TEST(UpgradeableParameter, FormatsAsTheDescriptionsShowThem) {
    struct Case {
        float value;
        const char* want;
    };
    // At most two decimals are kept and trailing zeros go, so 0.333 gives 0.33 and 1.0 gives 1.
    // The value -0.001 rounds to zero and has to lose its sign as well.
    for (const Case& c : {Case{1.0f, "1"}, Case{1.5f, "1.5"}, Case{2.25f, "2.25"}, Case{10.0f, "10"}, Case{0.333f, "0.33"},
                          Case{0.05f, "0.05"}, Case{0.5f, "0.5"}, Case{-0.001f, "0"}, Case{100.0f, "100"}})
        EXPECT_EQ(UpgradeableFloat::Format(c.value), c.want) << c.value;
    const UpgradeableInt negative{"1", {-1, 0, 7, 12}};
    EXPECT_EQ(negative.GetFormattedParameter(0), "-1");
    EXPECT_EQ(negative.GetFormattedParameter(3), "12");
    EXPECT_EQ(negative.Evaluate(2), 7);
    EXPECT_FLOAT_EQ(kFloats.Evaluate(3), 2.25f);
}

TEST(PactDescription, RendersTheTable) {
    struct Case {
        const char* name;
        const char* description;
        int upgradeIndex;
        bool registered;
        bool prospective;
        const char* want;  // inside the grey wrapping
    };
    // An unregistered pact has its current value in orange, a registered one in pale yellow.
    // Prospective keeps the pale value and adds orange on the next: at index 1 the 2 is pale and
    // the 3 orange, while index 3 has no next value to mark. A level-4 block runs from the last
    // opening to the last brace, and an incomplete one is left as plain text.
    const Case cases[] = {
        {"registered, level 2", "Gain {1}", 1, true, false, "Gain (1/<color=#fffdbf>2</color>/3/5)"},
        {"prospective", "Gain {1}", 1, true, true, "Gain (1/<color=#fffdbf>2</color>/<color=orange>3</color>/5)"},
        {"not registered", "Gain {1}", 0, false, false, "Gain (<color=orange>1</color>/2/3/5)"},
        {"prospective at level 4 has no fifth value", "{1}", 3, true, true, "(1/2/3/<color=#fffdbf>5</color>)"},
        {"every occurrence, both parameters", "{1}+{1} {2}", 0, false, false,
         "(<color=orange>1</color>/2/3/5)+(<color=orange>1</color>/2/3/5) (<color=orange>0.5</color>/1/1.5/2.25)"},
        {"a placeholder with no parameter stays", "{3} left", 0, false, false, "{3} left"},
        {"level-4 block", "Base. {[4]Also burns.}", 0, false, false,
         "Base. <color=#FFD600FF>([Lvl. 4] Also burns.)</color>"},
        {"the block ends at the last brace", "A {[4]x} y}", 0, false, false, "A <color=#FFD600FF>([Lvl. 4] x} y)</color>"},
        {"a later block start wins", "{[4]a {[4]b}", 0, false, false, "{[4]a <color=#FFD600FF>([Lvl. 4] b)</color>"},
        {"unclosed block", "A {[4]never closed", 0, false, false, "A {[4]never closed"},
        {"opening at the very end", "A {[", 0, false, false, "A {["},
        {"no digit", "A {[x]b}", 0, false, false, "A {[x]b}"},
        {"a lone brace at the end", "A {", 0, false, false, "A {"},
        {"block opening one short of its text", "A {[4", 0, false, false, "A {[4"},
        {"keyword before a blank, everywhere", "Souls gained, Soulsbound", 0, false, false,
         "<color=#FFFFFFFF>Souls</color> gained, <color=#FFFFFFFF>Souls</color>bound"},
        {"keyword between a blank and a comma", "gain Souls, more", 0, false, false,
         "gain <color=#FFFFFFFF>Souls</color>, more"},
        {"keyword before a full stop", "gain Souls.", 0, false, false, "gain <color=#FFFFFFFF>Souls</color>."},
        {"keyword only at the very end", "gain Souls", 0, false, false, "gain Souls"},
        {"keyword before other punctuation", "gain Souls!", 0, false, false, "gain Souls!"},
        {"a keyword inside markup is not text", "{1} orange turns", 0, false, false,
         "(<color=orange>1</color>/2/3/5) <color=#000000FF>orange</color> turns"},
    };
    for (const Case& c : cases) {
        // Fresh options for each row, so no flag carries over from the row before.
        PactDescription::Options options;
        options.upgradeIndex = c.upgradeIndex;
        options.registered = c.registered;
        options.prospective = c.prospective;
        options.level4Color = kGold;
        // Each row is offered both parameters, so a placeholder such as {3} finds none and stays
        // as written.
        EXPECT_EQ(Inner(PactDescription::Render(c.description, {&kInts, &kFloats}, kKeywords, options)), c.want)
            << c.name;
    }
}

TEST(PactDescription, HexColorTruncatesEachChannel) {
    EXPECT_EQ(PactDescription::HexColor(glm::vec4(1.0f)), "FFFFFFFF");
    // 0.5 * 255 is 127.5 and gives 7F, where rounding would give 80; 0.999 * 255 is 254.7 and
    // gives FE, not FF.
    EXPECT_EQ(PactDescription::HexColor(glm::vec4(0.5f, 0.0f, 0.999f, 1.0f)), "7F00FEFF");
    // Unclamped, 2.0 would come to 510, which is 1FE and three digits long.
    EXPECT_EQ(PactDescription::HexColor(glm::vec4(2.0f, -1.0f, 0.0f, 1.0f)), "FF0000FF") << "held to two digits";
}

// Tests with a fixture need a suite name of their own, because GoogleTest does not let TEST and
// TEST_F share one.
class PactDescriptionBench : public PactBench {};

TEST_F(PactDescriptionBench, ThePactShowsItsValueOrangeUntilRegisteredThenPale) {
    PactAsset asset;
    asset.PactIdentifier = "BonfirePact";
    asset.DisplayName = "Bonfire";
    asset.PactDescription = "Summon {1}.";
    // No keyword may colour a word of the sentence, since the whole string is compared below.
    resources->DescriptionKeywords.clear();
    // Made straight from the class registry and not through a manager, so the pact starts out
    // unregistered.
    std::unique_ptr<Pact> made = engine::ClassRegistry<Pact>::Create("BonfirePact");
    // The sentence comes from the asset, but the values 1/2/3/4 are the pact's own: the asset
    // above sets none.
    made->AssetReference = &asset;
    EXPECT_EQ(made->GetFormattedDescription(false), "<color=#A9A9A9>Summon (<color=orange>1</color>/2/3/4).</color>");
    made->RegisterPact(player);
    EXPECT_EQ(made->GetFormattedDescription(false), "<color=#A9A9A9>Summon (<color=#fffdbf>1</color>/2/3/4).</color>");
    // Registration is undone while the pact still exists, as it is destroyed at the end of this
    // scope.
    made->UnregisterPact();
}
