/*
 * Plays the dialogue demo without a window and follows its conversation line by line: the text
 * types out, a click shows the rest, a key moves on, and after the last line it starts over. The
 * expected lines come from the same conversation asset the test loads itself. Time moves only when
 * the driver runs frames, so each wait has a frame limit and queued input needs frames after it.
 */
#include <gtest/gtest.h>

#include "app/DialogueDemo.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/presentation/EnemyMessage.h"
#include "game/presentation/EnemyScreen.h"
#include "game/presentation/GameUI.h"
#include "game/presentation/Tooltip.h"
#include "game/presentation/TypeOverTime.h"

TEST(DialogueDemoTest, TheGuideTypesOutAndIsClickedThrough) {
    engine::Time::SetTimeScale(1.0f);
    engine::Input::Reset();
    engine::Log::SetEcho(false);
    {
        // The inner block ends the engine's life before the input is reset and the log echo is
        // turned back on.
        engine::Engine engine;
        engine.RegisterScene("Dialogue", BuildDialogueDemo);
        engine.LoadScene("Dialogue");
        engine::HeadlessDriver driver(engine);
        driver.RunFrames(1);
        ASSERT_TRUE(GameUI::Instance && GameUI::Instance->EnemyScreen);
        EnemyScreen& box = *GameUI::Instance->EnemyScreen;
        EXPECT_TRUE(Tooltip::Instance);
        engine::Label& text = *box.descTextMinimized->t;
        Conversation guide = Conversation::Load("Dialogue/Guide");
        // With two lines or more, the loop below also covers the step from one line to the next.
        ASSERT_GE(guide.Messages.size(), 2u);

        EXPECT_TRUE(driver.RunUntil([&] { return text.ShownCharacterCount() > 0; }, 60));
        EXPECT_TRUE(box.DisplayingMessage());
        EXPECT_EQ(box.nameTextMinimized->Text(), guide.Name);
        // Catches the line half typed, which shows that it does not appear all at once.
        EXPECT_LT(text.ShownCharacterCount(), text.CharacterCount());
        for (std::size_t i = 0; i < guide.Messages.size(); ++i) {
            // A click completes the line, the next ends it.
            EXPECT_TRUE(driver.RunUntil([&] { return text.Text() == guide.Messages[i].Message; }, 600)) << i;
            driver.RunFrames(3);
            // Press and release are queued together, so the button is not still held when the next
            // line comes.
            engine::Input::QueueMouseButton(0, true);
            engine::Input::QueueMouseButton(0, false);
            // A negative limit means that no characters are held back any more.
            EXPECT_TRUE(driver.RunUntil([&] { return text.maxVisibleCharacters < 0; }, 10)) << i;
            // The whole line fits in the box.
            engine::UIRect rect = text.Rect().LocalRect();
            // Checks the bottom and right edges, where long text would spill over, with one unit
            // of tolerance.
            for (const engine::Label::Quad& q : text.Layout()) {
                EXPECT_GE(q.min.y, rect.min.y - 1.0f) << i;
                EXPECT_LE(q.max.x, rect.max.x + 1.0f) << i;
            }
            engine::Input::QueueKey(engine::KeyCode::SPACE, true);
            engine::Input::QueueKey(engine::KeyCode::SPACE, false);
            driver.RunFrames(3);
        }
        EXPECT_TRUE(driver.RunUntil([&] { return !box.DisplayingMessage(); }, 600));
        // And it plays again.
        EXPECT_TRUE(driver.RunUntil([&] { return box.DisplayingMessage(); }, 200));
    }
    engine::Input::Reset();
    engine::Log::SetEcho(true);
}
