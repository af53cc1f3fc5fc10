#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"
#include "tests/engine/ui/UIFixture.h"

using namespace engine;

TEST_F(UIFixture, ColourAlphaAndFadeAlphaMultiply) {
    auto* image = Widget("image", {0, 0}, {10, 10})->AddComponent<Image>();
    image->CrossFadeAlpha(0.0f, 1.0f, false);
    Frames(25);  // 0.5 s at 0.02 s a frame
    EXPECT_NEAR(image->FadeAlpha(), 0.5f, 1e-4f);
    // A screen's ramp writes the colour's alpha every frame; the graphic's own fade runs on untouched.
    image->SetAlpha(0.5f);
    Frames(5);
    EXPECT_NEAR(image->FadeAlpha(), 0.4f, 1e-4f);
    EXPECT_NEAR(image->FinalAlpha(), 0.2f, 1e-4f);
    EXPECT_EQ(image->Alpha(), 0.5f);

    // A new cross-fade starts from where the old one stood and replaces it.
    image->CrossFadeAlpha(1.0f, 0.2f, false);
    Frames(5);
    EXPECT_NEAR(image->FadeAlpha(), 0.7f, 1e-4f);
    Frames(10);
    EXPECT_NEAR(image->FadeAlpha(), 1.0f, 1e-6f);
    EXPECT_FALSE(image->IsFading());

    // Paused game time stops a scaled fade but not an unscaled one.
    Time::SetTimeScale(0.0f);
    image->CrossFadeAlpha(0.0f, 0.2f, false);
    Frames(5);
    EXPECT_EQ(image->FadeAlpha(), 1.0f);
    image->CrossFadeAlpha(0.0f, 0.2f, true);
    Frames(5);
    EXPECT_NEAR(image->FadeAlpha(), 0.5f, 1e-4f);
    Time::SetTimeScale(1.0f);

    image->CrossFadeAlpha(0.3f, 0.0f, false);  // no duration: at once
    EXPECT_EQ(image->FadeAlpha(), 0.3f);
}

TEST_F(UIFixture, ALabelShowsOnlyItsVisibleCharacters) {
    auto* label = Widget("label", {0, 0}, {800, 100})->AddComponent<Label>("<color=red>ab</color>c <b>de</b>");
    EXPECT_EQ(label->PlainText(), "abc de");
    EXPECT_EQ(label->CharacterCount(), 6);
    auto glyphs = [&] {
        int n = 0;
        for (auto& q : label->Layout()) n += q.uv0 != q.uv1;
        return n;
    };
    EXPECT_EQ(glyphs(), 5);  // the space has no glyph
    struct Case {
        int limit;
        const char* shown;
        int glyphs;
    } cases[] = {{-1, "abc de", 5}, {0, "", 0}, {2, "ab", 2}, {4, "abc ", 3}, {5, "abc d", 4}, {99, "abc de", 5}};
    for (const Case& c : cases) {
        label->maxVisibleCharacters = c.limit;
        EXPECT_EQ(label->ShownText(), c.shown) << c.limit;
        EXPECT_EQ(glyphs(), c.glyphs) << c.limit;
    }
    // The limit does not move the characters already shown: a typewriter's text stays put as it grows.
    label->maxVisibleCharacters = 1;
    glm::vec2 first = label->Layout()[0].min;
    label->maxVisibleCharacters = -1;
    EXPECT_EQ(label->Layout()[0].min, first);
    // The first two glyphs carry the markup's red.
    EXPECT_EQ(label->Layout()[0].color, glm::vec4(1, 0, 0, 1));
}
