#include "engine/services/Settings.h"
#include "game/enemies/TutorialImpLesson.h"
#include "tests/game/presentation/DialogueFixture.h"

namespace {

class Host : public engine::Component {};

}  // namespace

// The imps' first meeting through the real dialogue box, its lines typed and clicked away.
class TutorialImpMeetingTest : public DialogueFixture {
protected:
    void SetUp() override {
        DialogueFixture::SetUp();
        host = engine_->CurrentScene().CreateObject("Host")->AddComponent<Host>();
        if (GameUI::Instance) GameUI::Instance->EnemyScreen = screen;  // as the interface collects it
        for (const char* sin : {"Sloth", "Greed"}) engine::Settings::DeleteKey(TutorialImpLesson::MetKey(sin));
    }
    void TearDown() override {
        for (const char* sin : {"Sloth", "Greed"}) engine::Settings::DeleteKey(TutorialImpLesson::MetKey(sin));
        DialogueFixture::TearDown();
    }
    // Each of that many lines given time to be typed out (the longest is under 130 characters), then sent on with
    // Space.
    void ClickLines(int lines) {
        for (int i = 0; i < lines; ++i) {
            Frames(DelayFrames + 130 * FramesPerCharacter);
            PressSpace();
            Frames(20);
        }
    }
    bool Ends(const engine::RoutineHandle& routine) {
        return RunUntil([&routine] { return !routine.IsRunning(); }, 300);
    }
    Host* host = nullptr;
};

TEST_F(TutorialImpMeetingTest, TheKeyIsStoredOnlyOnceTheIntroductionsLastLineIsDismissed) {
    const std::string key = TutorialImpLesson::MetKey("Sloth");
    engine::RoutineHandle meeting =
        host->StartRoutine(TutorialImpLesson::Meet("Sloth", TutorialImpLesson::Shown::IN_ORDER));
    ClickLines(4);
    Frames(200);
    EXPECT_TRUE(meeting.IsRunning()) << "four of five lines clicked away";
    EXPECT_FALSE(engine::Settings::HasKey(key));
    ClickLines(1);
    ASSERT_TRUE(Ends(meeting));
    EXPECT_EQ(engine::Settings::GetInt(key), 1);

    // Abandoned during the script: no key, so the next meeting plays it again.
    engine::Settings::DeleteKey(key);
    engine::RoutineHandle cut = host->StartRoutine(TutorialImpLesson::Meet("Sloth", TutorialImpLesson::Shown::IN_ORDER));
    ClickLines(2);
    ASSERT_TRUE(cut.IsRunning());
    host->StopRoutine(cut);
    Frames(5);
    EXPECT_FALSE(engine::Settings::HasKey(key));
}

TEST_F(TutorialImpMeetingTest, SlothsReturnLineWaitsForAClickAndGreedsGoesAfterTwoSeconds) {
    engine::Settings::SetInt(TutorialImpLesson::MetKey("Sloth"), 1);
    engine::Settings::SetInt(TutorialImpLesson::MetKey("Greed"), 1);
    engine::RoutineHandle sloth =
        host->StartRoutine(TutorialImpLesson::Meet("Sloth", TutorialImpLesson::Shown::IN_ORDER));
    Frames(2000);  // ten seconds
    EXPECT_TRUE(sloth.IsRunning()) << "Sloth's single return line stays until clicked";
    ClickLines(1);
    ASSERT_TRUE(Ends(sloth));

    engine::RoutineHandle greed =
        host->StartRoutine(TutorialImpLesson::Meet("Greed", TutorialImpLesson::Shown::ONE_AT_RANDOM));
    Frames(DelayFrames + 20 * FramesPerCharacter + 100);  // typed (each is under 20 characters), half a second on
    EXPECT_TRUE(greed.IsRunning());
    EXPECT_TRUE(RunUntil([&greed] { return !greed.IsRunning(); }, 400)) << "gone about 2 s after it was typed";
}
