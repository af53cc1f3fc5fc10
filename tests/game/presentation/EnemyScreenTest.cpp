/*
 * Tests the enemy dialogue box from the first typed character to the closing dissolve, using the
 * frame-exact fixture. Most timings are sums of the fixture's numbers: 100 frames of delay, 5 per
 * character as passed, then the line's expire time at 200 frames a second. DisplayMessage replaces
 * a conversation that is running, while DisplayMessageRoutine waits behind it, and the tests rely
 * on that difference. The plain typewriter sets the full text and raises a visible count; the
 * wrath typewriter grows the text itself.
 */
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioVoice.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "tests/game/presentation/DialogueFixture.h"

using EnemyScreenTest = DialogueFixture;

TEST_F(EnemyScreenTest, TypesOneCharacterPerStepAndTagsTakeNoVisibleCharacter) {
    // 27 characters as passed, 8 of them visible.
    screen->DisplayMessage("Imp", {Line("<color=red>Hi</color> there")}, false, GameLevel::NONE);
    EXPECT_TRUE(screen->DisplayingMessage());
    EXPECT_EQ(screen->nameTextMinimized->Text(), "Imp");
    // The line becomes active on the hundredth frame exactly: 99 frames show nothing, and the next
    // one brings the first character and the voice together.
    Frames(DelayFrames - 1);
    EXPECT_FALSE(Small().MessageActive());
    EXPECT_FALSE(screen->PlayingSound);
    Frames(1);
    EXPECT_TRUE(Small().MessageActive());
    EXPECT_TRUE(screen->PlayingSound);
    EXPECT_EQ(Small().VisibleText(), "H");
    Frames(FramesPerCharacter);
    EXPECT_EQ(Small().VisibleText(), "Hi");
    Frames(FramesPerCharacter);
    EXPECT_EQ(Small().VisibleText(), "Hi ");
    // This brings the eighth visible character after 7 waits, since the first one came without a
    // wait. Of the 27 waits 20 remain, which is 100 frames: 99 are run below with the voice on,
    // and the last one ends it.
    Frames(FramesPerCharacter * 5);
    EXPECT_EQ(Small().VisibleText(), "Hi there");
    EXPECT_EQ(Small().Text(), "<color=red>Hi</color> there");
    // The voice runs on for the tags' steps: 27 waits in all.
    Frames(FramesPerCharacter * (27 - 7) - 1);
    EXPECT_TRUE(screen->PlayingSound);
    Frames(1);
    EXPECT_FALSE(screen->PlayingSound);
    EXPECT_TRUE(Small().MessageActive());
}

TEST_F(EnemyScreenTest, LabelShowsTheTypedCount) {
    engine::Label& label = *Small().t;
    screen->DisplayMessage("Imp", {Line("<b>Go</b> on", 9999.0f)}, false, GameLevel::NONE);
    // The first character comes at frame 100 and two more by frame 110, so the count is 3: G, o
    // and the space. The tags stay in the label's text but are not counted.
    Frames(DelayFrames + FramesPerCharacter * 2);
    EXPECT_EQ(label.Text(), "<b>Go</b> on");
    EXPECT_EQ(label.maxVisibleCharacters, 3);
    EXPECT_EQ(label.ShownText(), "Go ");
    Click();
    // The limit leaves room for one character step and one frame more, so typing out the remaining
    // characters would not be mistaken for completing the line.
    EXPECT_TRUE(RunUntil([&] { return label.ShownText() == "Go on"; }, FramesPerCharacter + 1));
    // A count of -1 means no limit, so the whole line shows.
    EXPECT_EQ(label.maxVisibleCharacters, -1);
    Click();
    EXPECT_TRUE(RunUntil([&] { return !screen->Typing(); }, 100));

    // The wrath box's label grows with the scream.
    screen->StartRoutine(
        screen->DisplayMessageRoutine("Wrath", {Line("RAGE", 9999.0f)}, true, true, GameLevel::WRATH));
    EXPECT_TRUE(RunUntil([&] { return Wrath().t->Text() == "RA"; }, 2000));
}

TEST_F(EnemyScreenTest, ShowGraphicsSetsEveryGraphicOfTheBoxAtOnce) {
    // Both boxes are inactive at this point, so the search has to include inactive objects; the
    // argument true asks for that.
    std::vector<engine::Graphic*> graphics = screen->gameObject()->GetComponentsInChildren<engine::Graphic>(true);
    ASSERT_GE(graphics.size(), 5u);
    screen->ShowGraphics(false);
    for (engine::Graphic* g : graphics) EXPECT_EQ(g->FinalAlpha(), 0.0f) << g->gameObject()->name;
    screen->ShowGraphics(true);
    for (engine::Graphic* g : graphics) EXPECT_EQ(g->FinalAlpha(), 1.0f) << g->gameObject()->name;
}

TEST_F(EnemyScreenTest, ShowGraphicsUndoesAnInstantClose) {
    // The urn minimises the box at once and brings it back with ShowGraphics: both write the same alpha.
    std::vector<engine::Graphic*> graphics = screen->gameObject()->GetComponentsInChildren<engine::Graphic>(true);
    // With an empty list the loop below would pass without checking anything.
    ASSERT_FALSE(graphics.empty());
    screen->DisableInstantly();
    screen->ShowGraphics(true);
    for (engine::Graphic* g : graphics) EXPECT_EQ(g->FinalAlpha(), 1.0f) << g->gameObject()->name;
}

TEST_F(EnemyScreenTest, PlainLineIsTypedThenStaysItsExpireTimeThenTheBoxCloses) {
    std::string forty(40, 'a');
    screen->DisplayMessage("Imp", {Line(forty)}, false, GameLevel::NONE);
    // 100 frames of delay and 40 characters of 5 frames make 300; the voice must still run at 299
    // and be silent at 300.
    Frames(DelayFrames + 40 * FramesPerCharacter - 1);
    EXPECT_TRUE(screen->PlayingSound);
    Frames(1);
    EXPECT_FALSE(screen->PlayingSound);
    EXPECT_EQ(Small().VisibleText(), forty);
    Frames(1390);  // 7 s is 1400 frames
    EXPECT_TRUE(Small().MessageActive());
    // The 20 frames allowed here run from 1390 to 1410 and so enclose the 1400 of the expire time.
    EXPECT_TRUE(RunUntil([&] { return !Small().MessageActive(); }, 20));
    // Typing() outlasts the line: it stays true through the dissolve, so code waiting on it goes
    // on only when the box has closed.
    EXPECT_TRUE(screen->Typing());
    EXPECT_TRUE(RunUntil([&] { return !screen->Typing(); }, 60));  // the dissolve, about 0.25 s
    EXPECT_FALSE(screen->DisplayingMessage());
}

TEST_F(EnemyScreenTest, PlainTypewriterStripsPauseTagsButCountsThem) {
    screen->DisplayMessage("Imp", {Line("ab{1.5}cd")}, false, GameLevel::NONE);
    Frames(DelayFrames);
    EXPECT_EQ(Small().Text(), "abcd");
    // Three waits after the first character all four letters show. Nine characters as passed give
    // nine waits, so six remain, or 30 frames. The 1.5 in the tag adds no pause here; as seconds
    // it would be 300 frames.
    Frames(FramesPerCharacter * 3);
    EXPECT_EQ(Small().VisibleText(), "abcd");
    Frames(FramesPerCharacter * 6 - 1);
    EXPECT_TRUE(screen->PlayingSound);  // nine steps for nine characters as passed
    Frames(1);
    EXPECT_FALSE(screen->PlayingSound);
}

TEST_F(EnemyScreenTest, ClickCompletesTheLineThenEndsIt) {
    screen->DisplayMessage("Imp", {Line("A line that must be clicked away.", 9999.0f)}, false, GameLevel::NONE);
    Click();  // inside the first half second: ignored
    Frames(DelayFrames + FramesPerCharacter * 3);
    EXPECT_EQ(Small().VisibleText(), "A li");
    PressSpace();
    // A negative count marks a completed line; the space key does the same as a click.
    EXPECT_TRUE(RunUntil([&] { return Small().MaxVisibleCharacters() < 0; }, FramesPerCharacter + 1));
    EXPECT_EQ(Small().VisibleText(), "A line that must be clicked away.");
    // The press has been used up by completing the line. If the flag stayed set, the same press
    // would end the line as well.
    EXPECT_FALSE(Small().Clicked);
    // Ten seconds pass to show that a completed line still waits for its own click.
    Frames(2000);
    EXPECT_TRUE(Small().MessageActive());
    Click();
    EXPECT_TRUE(RunUntil([&] { return !Small().MessageActive(); }, 3));
    EXPECT_TRUE(RunUntil([&] { return !screen->Typing(); }, 60));
    EXPECT_FALSE(screen->DisplayingMessage());
}

TEST_F(EnemyScreenTest, LinesFollowEachOtherWithoutAFurtherDelay) {
    screen->DisplayMessage("Imp", {Line("one", 0.1f), Line("two", 0.1f)}, true, GameLevel::NONE);
    EXPECT_TRUE(screen->fullscreenContent->ActiveSelf());
    EXPECT_TRUE(RunUntil([&] { return Big().Text() == "two"; }, 300));
    // The first character is there as soon as the second text is seen, whereas the first line of a
    // conversation waits 100 frames.
    EXPECT_EQ(Big().VisibleText(), "t");
    // Line() sets no Sprite, so the default given in the fixture is used.
    EXPECT_EQ(screen->fullscreenImageSprite, "Portraits/DefaultLarge");
}

TEST_F(EnemyScreenTest, APictureShowsInThePortraitInPlaceOfTheFaceDrawnOverIt) {
    // The fixture's portrait objects carry no Image, so the test adds one to have a texture to
    // look at.
    engine::Image* image = screen->fullscreenImage->AddComponent<engine::Image>();
    engine::GameObject* face = engine_->CurrentScene().CreateObject("Face", &screen->fullscreenImage->transform());
    EnemyMessage pictured = Line("with a picture", 0.1f);
    pictured.Sprite = "Portraits/SlothIdle";
    screen->fullscreenSprite = "";
    screen->DisplayMessage("Sloth", {pictured, Line("without", 0.1f)}, true, GameLevel::NONE);
    ASSERT_TRUE(RunUntil([&] { return Big().Text() == "with a picture"; }, 300));
    EXPECT_NE(image->texture, nullptr);
    EXPECT_FALSE(face->ActiveSelf());
    ASSERT_TRUE(RunUntil([&] { return Big().Text() == "without"; }, 300));
    // A picture lasts for its own line only: the next line has none, so the texture is cleared and
    // the face comes back.
    EXPECT_EQ(image->texture, nullptr);
    EXPECT_TRUE(face->ActiveSelf());
}

namespace {

// A caller that waits on two conversations in a row, as an enemy's routine does.
struct Speaker : engine::Component {};

}  // namespace

TEST_F(EnemyScreenTest, SecondConversationWaitsForTheFirstButTakesOverProfileAndSize) {
    screen->StartRoutine(screen->DisplayMessageRoutine("A", {Line("first", 0.2f)}, false, false, GameLevel::GREED));
    engine::RoutineHandle second =
        screen->StartRoutine(screen->DisplayMessageRoutine("B", {Line("second", 0.2f)}, true, false, GameLevel::LUST));
    // These hold with no frame run: the second routine sets the sound profile and size as soon as
    // it starts, and only then waits. The small box of the first conversation therefore stays open
    // although Fullscreen() already answers true.
    EXPECT_EQ(screen->SoundProfile, GameLevel::LUST);
    EXPECT_TRUE(screen->Fullscreen());
    EXPECT_TRUE(screen->minimizedContent->ActiveSelf());
    EXPECT_FALSE(screen->fullscreenContent->ActiveSelf());
    EXPECT_TRUE(RunUntil([&] { return !screen->minimizedContent->ActiveSelf(); }, 1000));
    // The waiting conversation gets one frame after the first box has closed to open its own.
    Frames(1);
    EXPECT_TRUE(screen->fullscreenContent->ActiveSelf());
    EXPECT_EQ(screen->nameTextFullscreen->Text(), "B");
    EXPECT_TRUE(RunUntil([&] { return !second.IsRunning(); }, 1000));
    EXPECT_FALSE(screen->Typing());
}

TEST_F(EnemyScreenTest, ALongTitleIsDrawnSmallerToKeepToItsLineAndAShortNameGetsTheSizeBack) {
    engine::Label& name = *screen->nameTextMinimized;
    auto* rect = name.gameObject()->AddComponent<engine::RectTransform>();
    rect->sizeDelta = glm::vec2(300.0f, 40.0f);
    // Set before the first message, as this is the size a short name has to return to.
    name.fontSize = 30.0f;
    const std::string title = "Didiv, Unseen Ruin, Desecrated Stonebearer, Merciless Storm and Keeper of the Solemn Throne";
    screen->DisplayMessage(title, {Line("x")}, false, GameLevel::NONE);
    EXPECT_LT(name.fontSize, 30.0f);
    // The half unit is a tolerance on the measured width; the font is already shrunk when
    // DisplayMessage returns.
    EXPECT_LE(name.PreferredWidth(), 300.0f + 0.5f);
    screen->DisplayMessage("Imp", {Line("x")}, false, GameLevel::NONE);
    Frames(2);
    EXPECT_FLOAT_EQ(name.fontSize, 30.0f);
}

TEST_F(EnemyScreenTest, StoppingAConversationStopsItsTypewriter) {
    screen->DisplayMessage("A", {Line("a long line that is still being typed", 9999.0f)}, false, GameLevel::NONE);
    Frames(DelayFrames + 10);
    ASSERT_TRUE(Small().MessageActive());
    ASSERT_TRUE(screen->PlayingSound);
    // DisplayMessage ends the running conversation at once, and with it the typewriter and the
    // voice, where DisplayMessageRoutine would have waited.
    screen->DisplayMessage("B", {Line("the new one", 9999.0f)}, true, GameLevel::NONE);
    EXPECT_FALSE(Small().MessageActive());
    EXPECT_FALSE(screen->PlayingSound);
    EXPECT_TRUE(screen->fullscreenContent->ActiveSelf());
    std::string frozen = Small().VisibleText();
    Click();  // the stopped line must not take it; the new one's first half second ignores it
    Frames(DelayFrames + FramesPerCharacter);
    EXPECT_EQ(Small().VisibleText(), frozen);
    // 105 frames give the characters at 100 and 105. Had the click been taken, the whole line
    // would show.
    EXPECT_EQ(Big().VisibleText(), "th");
}

TEST_F(EnemyScreenTest, RandomLineExpiresAfterTwoSecondsInTheCallersRecord) {
    std::vector<EnemyMessage> lines = {Line("only", 9999.0f)};
    screen->DisplayRandomMessage("Imp", lines, false, GameLevel::NONE);
    // The list is passed by reference and the chosen entry is changed in place, so the caller's
    // 9999 is lost. With a single line the random choice is fixed.
    EXPECT_EQ(lines[0].ExpireTime, 2.0f);
    // The limit adds up the parts: 100 frames of delay, 20 for four characters, 400 for 2 s, and
    // 60 for the dissolve.
    EXPECT_TRUE(RunUntil([&] { return !screen->Typing(); }, DelayFrames + 20 + 400 + 60));
}

TEST_F(EnemyScreenTest, EnvyShowsItsOwnPortraitUntilTheBoxCloses) {
    screen->DisplayMessage("Envy", {Line("mine", 0.1f)}, true, GameLevel::ENVY);
    Frames(DelayFrames);
    // Both plain portraits are hidden, though only the large box is in use; the envy portrait is
    // shown just for the size on screen.
    EXPECT_FALSE(screen->minimizedImage->ActiveSelf());
    EXPECT_FALSE(screen->fullscreenImage->ActiveSelf());
    EXPECT_TRUE(screen->envyFullscreen->ActiveSelf());
    EXPECT_FALSE(screen->envyMinimized->ActiveSelf());
    EXPECT_TRUE(RunUntil([&] { return !screen->Typing(); }, 500));
    EXPECT_TRUE(screen->minimizedImage->ActiveSelf());
    EXPECT_TRUE(screen->fullscreenImage->ActiveSelf());
    EXPECT_FALSE(screen->envyFullscreen->ActiveSelf());
}

TEST_F(EnemyScreenTest, WrathPauseTagHoldsTheTypingAndAClickEndsThePause) {
    screen->StartRoutine(
        screen->DisplayMessageRoutine("Wrath", {Line("abcd{1.5}efg", 9999.0f)}, true, true, GameLevel::WRATH));
    EXPECT_TRUE(screen->wrathContent->ActiveSelf());
    // The letters come at frames 100, 105, 110 and 115, and the tag is reached at 120, where the
    // voice stops too.
    Frames(DelayFrames + FramesPerCharacter * 4);
    EXPECT_EQ(Wrath().Text(), "abcd");
    EXPECT_TRUE(Wrath().paused);
    EXPECT_FALSE(screen->PlayingSound);
    // The tag's 1.5 s is 300 frames: after 290 nothing has moved, and the fifth letter must come
    // within the next 20.
    Frames(290);
    EXPECT_EQ(Wrath().Text(), "abcd");
    EXPECT_TRUE(RunUntil([&] { return Wrath().Text() == "abcde"; }, 20));
    EXPECT_TRUE(screen->PlayingSound);

    // A click completes the rest without the tag, another ends the line.
    Click();
    EXPECT_TRUE(RunUntil([&] { return Wrath().Text() == "abcdefg"; }, FramesPerCharacter + 2));
    Click();
    EXPECT_TRUE(RunUntil([&] { return !screen->Typing(); }, 100));

    // A click during the pause ends it at once.
    screen->StartRoutine(
        screen->DisplayMessageRoutine("Wrath", {Line("abcd{1.5}efg", 9999.0f)}, true, true, GameLevel::WRATH));
    EXPECT_TRUE(RunUntil([&] { return Wrath().paused; }, 200));
    Click();
    // Three frames are far fewer than the 300 of the pause. Seeing the fifth letter alone also
    // shows that the click ended the pause without completing the line.
    EXPECT_TRUE(RunUntil([&] { return Wrath().Text() == "abcde"; }, 3));
}

TEST_F(EnemyScreenTest, WrathTextBringsInThePanelAndSwellsTheBox) {
    screen->StartRoutine(
        screen->DisplayMessageRoutine("Wrath", {Line(std::string(250, 'A'), 0.1f, false)}, true, true, GameLevel::WRATH));
    EXPECT_TRUE(RunUntil([&] { return Wrath().Text().size() == 107; }, 2000));
    // The panel is still off at 107 characters and comes on with the step to the next one.
    EXPECT_FALSE(screen->wrathUI->gameObject()->ActiveSelf());
    Frames(FramesPerCharacter);
    EXPECT_TRUE(screen->wrathUI->gameObject()->ActiveSelf());
    EXPECT_TRUE(RunUntil([&] { return Wrath().Text().size() == 250; }, 2000));
    // Read on the frame where all 250 characters are in.
    EXPECT_FLOAT_EQ(screen->contentRectOffsetMin.y, 416.0f);
    EXPECT_TRUE(RunUntil([&] { return !screen->Typing(); }, 200));
    EXPECT_FALSE(screen->wrathContent->ActiveSelf());
    EXPECT_FALSE(screen->fullscreenContent->ActiveSelf());
}

TEST_F(EnemyScreenTest, BadPauseTagsDoNotHangLaterConversations) {
    screen->StartRoutine(screen->DisplayMessageRoutine(
        "Wrath", {Line("ab{x}cd", 0.1f, false), Line("ef{1.5", 0.1f, false)}, true, true, GameLevel::WRATH));
    // Queued behind the faulty lines, so if either of them never finished, this routine would
    // still be running at the frame limit.
    engine::RoutineHandle next =
        screen->StartRoutine(screen->DisplayMessageRoutine("Imp", {Line("after", 0.1f)}, false, false, GameLevel::NONE));
    EXPECT_TRUE(RunUntil([&] { return !next.IsRunning(); }, 2000));
    EXPECT_FALSE(screen->Typing());
    EXPECT_FALSE(screen->PlayingSound);
    // Stops the test here if a warning is lacking, since the next lines index the list. The order
    // follows the lines: the tag that is no number first, the unclosed one second.
    ASSERT_GE(warnings.size(), 2u);
    EXPECT_EQ(warnings[0], "Pause tag is not a number: \"x\"; pausing 0 s.");
    EXPECT_EQ(warnings[1], "Parsing error, no '}' detected.");
}

TEST_F(EnemyScreenTest, CanvasFindsTheBoxAndTheBoxWaitsForTheUrnMenu) {
    engine::Scene& s = engine_->CurrentScene();
    engine::GameObject* canvas = s.CreateObject("Canvas2");
    canvas->SetActive(false);
    GameUI* ui = canvas->AddComponent<GameUI>();
    engine::GameObject* boxObject = s.CreateObject("Box", &canvas->transform());
    EnemyScreen* box = boxObject->AddComponent<EnemyScreen>();
    engine::GameObject* urnObject = s.CreateObject("Urn", &canvas->transform());
    UrnScreen* urn = urnObject->AddComponent<UrnScreen>();
    // Both children have to exist before the canvas is switched on, as GameUI is expected to have
    // found them right after that.
    canvas->SetActive(true);
    EXPECT_EQ(ui->EnemyScreen.Get(), box);
    ASSERT_EQ(ui->UrnScreen.Get(), urn);

    // With the urn menu open, a conversation does not open until it closes.
    urn->EnableScreen();
    // This is the fixture's own screen, which waits although the urn menu hangs under the second
    // canvas.
    screen->DisplayMessage("Imp", {Line("hello", 0.1f)}, false, GameLevel::GREED);
    Frames(200);
    EXPECT_FALSE(screen->Typing());
    // While it waits for the urn, the conversation does not yet touch the sound profile, unlike
    // one that waits behind another conversation.
    EXPECT_EQ(screen->SoundProfile, GameLevel::NONE);
    urn->DisableInstantly();
    Frames(1);
    EXPECT_TRUE(screen->Typing());
    EXPECT_EQ(screen->SoundProfile, GameLevel::GREED);
}

TEST_F(EnemyScreenTest, AfterTypingTheSnippetPlaysOutWhileThePortraitHops) {
    // No conversation runs in this test: the profile, the clip tables and the PlayingSound flag
    // are set by hand to exercise the voice handling of single frames.
    screen->SoundProfile = GameLevel::IMP;
    screen->ClipCount[GameLevel::IMP] = 1;
    screen->ClipTimes[GameLevel::IMP] = {0.2f, 0.2f};
    // Two seconds of silence, already past its drawn fraction (none drawn yet).
    auto clip = std::make_shared<engine::AudioClip>("Snippet", std::vector<int16_t>(44100 * 2, 0), 1, 44100);
    screen->source->SetClip(clip);
    screen->source->Play();
    screen->PlayingSound = false;
    Frames(3);
    EXPECT_TRUE(screen->source->IsPlaying());  // typing has ended: not cut
    // While characters are typed, a snippet past its fraction is cut.
    screen->PlayingSound = true;
    Frames(1);
    EXPECT_FALSE(screen->source->IsPlaying());
    screen->PlayingSound = false;
}
