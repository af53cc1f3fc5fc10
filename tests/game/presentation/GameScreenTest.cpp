/*
 * Drives the screens frame by frame through a headless driver and checks what opening and closing
 * them does to the interface's lock count, the content's active state, the dissolve value and the
 * alpha of the graphics. Opening acts at once and then ramps over frames; closing unlocks at once,
 * but hides the content only after a delay and a dissolve. Most checks therefore come in pairs,
 * one straight after the call and one some frames later. The expected numbers rest on the
 * fixture's frame step of 0.02 s, so a change to that step shifts them. The later tests cover the
 * urn, the shop and the message screen, which add effects of their own to the same open and close
 * calls.
 */
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/ui/Label.h"
#include "game/presentation/GenericMessageScreen.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/presentation/MusicManager.h"
#include "game/presentation/RoundEndScreen.h"
#include "game/presentation/Tooltip.h"
#include "game/progression/ShopScreen.h"
#include "game/progression/Urn.h"
#include "game/progression/UrnScreen.h"
#include "tests/game/presentation/ScreenFixture.h"

using engine::HeadlessDriver;

class GameScreenTest : public ScreenFixture {};

// Each step is an operation on one of two screens (A locks the interface, B does not), then the expected count.
TEST_F(GameScreenTest, LockCountFollowsOpenAndCloseChanges) {
    GameScreen* a = MakeScreen<GameScreen>(true, "A");
    GameScreen* b = MakeScreen<GameScreen>(false, "B");
    // The expected count is a running total, so the rows depend on their order: each starts from
    // the state the previous one left.
    struct Step {
        const char* what;
        char screen;
        char op;  // 'e' enable, 'd' disable with the fade, 'i' disable at once
        int locks;
    };
    // Traced for A: open gives 1, the fading close gives 0, the instant close lowers without
    // asking whether the screen is open and gives -1, reopening gives 0, and the last instant
    // close gives -1 again. B never moves the total.
    const std::vector<Step> steps = {
        {"first enable takes a lock", 'A', 'e', 1},
        {"a second enable takes none", 'A', 'e', 1},
        {"a screen that does not lock adds nothing", 'B', 'e', 1},
        {"a close unlocks at its start", 'A', 'd', 0},
        {"a close of a closed screen does nothing", 'A', 'd', 0},
        {"an instant close of a closed locking screen still lowers", 'A', 'i', -1},
        {"reopening takes a lock again", 'A', 'e', 0},
        {"an instant close of an open screen lowers once", 'A', 'i', -1},
        {"a non-locking instant close changes nothing", 'B', 'i', -1},
    };
    for (const Step& s : steps) {
        GameScreen* screen = s.screen == 'A' ? a : b;
        if (s.op == 'e') screen->EnableScreen();
        if (s.op == 'd') screen->DisableScreen();
        if (s.op == 'i') screen->DisableInstantly();
        EXPECT_EQ(Locks(), s.locks) << s.what;
        // The second check catches a close that would unlock again, or late, from its delayed
        // part.
        driver_->RunFrames(1);
        EXPECT_EQ(Locks(), s.locks) << s.what << " (a frame later)";
    }
}

TEST_F(GameScreenTest, CloseDeactivatesContentAfterTheDelayAndTheDissolve) {
    GameScreen* s = MakeScreen<GameScreen>(true);
    s->EnableScreen();
    driver_->RunFrames(40);  // the dissolve in has ended
    ASSERT_TRUE(s->content->ActiveSelf());
    ASSERT_FALSE(s->ui->Dissipated);
    EXPECT_FLOAT_EQ(s->ui->FadeIn, 1.0f);

    // The flag and the lock change within the call, while the content stays up for the delay and
    // the dissolve.
    s->DisableScreen();
    EXPECT_FALSE(s->ScreenEnabled());
    EXPECT_EQ(Locks(), 0);
    // 0.1 s before the dissolve starts; the dissolve runs twice as fast as the way in (about 0.25 s).
    driver_->RunFrames(4);
    EXPECT_TRUE(s->content->ActiveSelf());
    EXPECT_FLOAT_EQ(s->ui->FadeIn, 1.0f);
    // Four frames are 0.08 s, still inside the delay. The fifth reaches 0.1 s, and the value drops
    // from 1 to below 0.5 in one step because the visible part of the dissolve lies between 0 and
    // 0.5.
    driver_->RunFrames(1);
    EXPECT_LT(s->ui->FadeIn, 0.5f);
    EXPECT_TRUE(s->content->ActiveSelf());
    // Going from 0.5 to 0 at two units a second takes about 13 frames of 0.02 s, so 30 is a
    // generous limit.
    ASSERT_TRUE(driver_->RunUntil([&] { return !s->content->ActiveSelf(); }, 30));
    EXPECT_TRUE(s->ui->Dissipated);
    // The content goes only once the value has passed zero, so the final value is slightly
    // negative rather than exactly 0.
    EXPECT_LT(s->ui->FadeIn, 0.0f);
}

TEST_F(GameScreenTest, GraphicsRampInAndFadeOut) {
    GameScreen* s = MakeScreen<GameScreen>(false);
    engine::Graphic* g = FirstGraphic(s);
    ASSERT_NE(g, nullptr);
    ASSERT_FALSE(g->gameObject()->ActiveInHierarchy());  // collected although inactive
    s->EnableScreen();
    EXPECT_FLOAT_EQ(g->Alpha(), 0.0f);
    driver_->RunFrames(10);
    EXPECT_NEAR(g->Alpha(), 0.4f, 1e-4f);  // min(1, 2t) at t = 0.2 s
    // Thirty frames make 0.6 s, past the 0.5 s at which 2t reaches 1.
    driver_->RunFrames(20);
    EXPECT_FLOAT_EQ(g->Alpha(), 1.0f);  // also when the summed steps skip past 0.5 s
    EXPECT_FLOAT_EQ(g->FinalAlpha(), 1.0f);

    s->DisableScreen();
    // The tolerance of 0.06 allows for being one frame off, since a 0.02 s frame moves a 0.4 s
    // fade by 0.05.
    driver_->RunSeconds(0.2f);
    EXPECT_NEAR(g->FadeAlpha(), 0.5f, 0.06f);  // the 0.4 s cross-fade, half way
    EXPECT_FLOAT_EQ(g->Alpha(), 1.0f);        // the ramp's factor is left alone
    driver_->RunSeconds(1.0f);
    EXPECT_FALSE(s->content->ActiveSelf());

    s->EnableScreen();  // a reopened screen is visible again
    // The close left the fade's own factor low, so a final alpha of 1 shows that opening restores
    // that factor as well as the ramp.
    driver_->RunSeconds(1.0f);
    EXPECT_FLOAT_EQ(g->FinalAlpha(), 1.0f);
    s->DisableInstantly();
    EXPECT_FLOAT_EQ(g->Alpha(), 0.0f);
}

TEST_F(GameScreenTest, ReopeningDuringTheCloseKeepsTheScreenShown) {
    GameScreen* s = MakeScreen<GameScreen>(true);
    s->EnableScreen();
    driver_->RunFrames(40);
    s->DisableScreen();
    // 0.16 s is the 0.1 s delay plus 0.06 s of a dissolve that lasts about 0.25 s, so the content
    // is still active when the screen reopens.
    driver_->RunSeconds(0.16f);  // inside the dissolve
    ASSERT_TRUE(s->content->ActiveSelf());
    s->EnableScreen();
    EXPECT_EQ(Locks(), 1);
    // A full second outlasts the rest of the interrupted close. Were it still running, it would
    // switch the content off under the reopened screen.
    driver_->RunSeconds(1.0f);
    EXPECT_TRUE(s->ScreenEnabled());
    EXPECT_TRUE(s->content->ActiveSelf());
    EXPECT_FLOAT_EQ(s->ui->FadeIn, 1.0f);
    EXPECT_FALSE(s->ui->Dissipated);
    EXPECT_FLOAT_EQ(FirstGraphic(s)->FinalAlpha(), 1.0f);
    // And it still closes normally afterwards.
    s->DisableScreen();
    EXPECT_EQ(Locks(), 0);
    EXPECT_TRUE(driver_->RunUntil([&] { return !s->content->ActiveSelf(); }, 30));
}

TEST_F(GameScreenTest, InstantCloseHidesAtOnceAndStopsAPendingClose) {
    GameScreen* s = MakeScreen<GameScreen>(true);
    s->EnableScreen();
    EXPECT_TRUE(s->content->ActiveSelf());
    s->DisableScreen();
    s->DisableInstantly();
    EXPECT_FALSE(s->content->ActiveSelf());
    EXPECT_EQ(Locks(), -1);  // the fade's unlock and the instant one both count
    s->EnableScreen();
    // The first close was still waiting when the instant one came. If it had survived, it would
    // hide the reopened content within this second.
    driver_->RunSeconds(1.0f);
    EXPECT_TRUE(s->content->ActiveSelf());
    EXPECT_EQ(Locks(), 0);
}

TEST_F(GameScreenTest, DissolveDrivesThePanelsMaterial) {
    engine::GameObject* go = scene().CreateObject("Panel");
    // The panel stays inactive until its renderer is assigned, because activation is what starts
    // the dissolve.
    go->SetActive(false);
    auto material = std::make_shared<engine::Material>(engine::Shading::UNLIT, glm::vec4(1.0f));
    auto* panel = go->AddComponent<engine::MeshRenderer>(engine::Mesh::Disc(), material);
    DissipateUI* d = go->AddComponent<DissipateUI>();
    d->r = panel;
    go->SetActive(true);
    driver_->RunFrames(3);
    // The fallback of -1 is returned when the property was never set, and it cannot equal the
    // rising dissolve value, so a match proves the value was written to the material.
    EXPECT_FLOAT_EQ(material->GetFloat(DissipateUI::FadeInProperty, -1.0f), d->FadeIn);
    EXPECT_LT(d->FadeIn, 0.5f);
    driver_->RunFrames(200);
    EXPECT_FLOAT_EQ(material->GetFloat(DissipateUI::FadeInProperty, -1.0f), 1.0f);
}

TEST_F(GameScreenTest, UrnMuffleTheMusicAndItsCloseAndTheOffersForceTheTooltipShut) {
    auto* music = scene().CreateObject("Music")->AddComponent<MusicManager>();
    auto* tip = scene().CreateObject("Tooltip")->AddComponent<Tooltip>();
    auto* urn = MakeScreen<UrnScreen>(true, "Urn");
    auto* offer = MakeScreen<ShopScreen>(true, "Offer");
    auto* tally = MakeScreen<RoundEndScreen>(true, "Tally");
    gameUI->Awake();

    urn->EnableScreen();
    EXPECT_TRUE(music->AudioCompressed());
    // The text is planted by hand as a marker; finding it empty afterwards shows that the close
    // reached the tooltip.
    tip->currentExtraDescription = "shown";
    urn->DisableScreen();
    EXPECT_FALSE(music->AudioCompressed());
    EXPECT_TRUE(tip->currentExtraDescription.empty());

    offer->EnableScreen();
    tip->currentExtraDescription = "shown";
    offer->Skip();
    EXPECT_TRUE(tip->currentExtraDescription.empty());

    // The urn does not open over the round's tally.
    tally->EnableScreen();
    urn->EnableScreen();
    EXPECT_FALSE(urn->ScreenEnabled());
}

TEST_F(GameScreenTest, DissolveInAtSixtyFramesASecond) {
    // A second driver on the same engine steps at 1/60 s instead of the fixture's 0.02 s.
    HeadlessDriver sixty(*engine_, 1.0f / 60.0f);
    engine::GameObject* go = scene().CreateObject("Panel");
    go->SetActive(false);
    DissipateUI* d = go->AddComponent<DissipateUI>();
    sixty.RunFrames(1);   // so the first step, taken at once, sees a frame's time step
    go->SetActive(true);  // enabling runs the dissolve in
    // Entry i holds the value after i + 1 steps, the first being taken on activation, so seen[0]
    // is 1/60 and seen[1] is 2/60.
    std::vector<float> seen{d->FadeIn};
    for (int i = 0; i < 40; ++i) {
        sixty.RunFrames(1);
        seen.push_back(d->FadeIn);
    }
    EXPECT_NEAR(seen[0], 1.0f / 60.0f, 1e-4f);
    EXPECT_NEAR(seen[1], 2.0f / 60.0f, 1e-4f);
    // The last value set is the first above 0.5 (30 or 31 sixtieths, as the float sum falls), then 1.
    auto last = std::find_if(seen.begin(), seen.end(), [](float f) { return f > 0.5f; });
    ASSERT_NE(last, seen.end());
    EXPECT_LE(*last, 31.0f / 60.0f + 1e-4f);
    EXPECT_EQ(std::count_if(seen.begin(), last, [](float f) { return f > 0.5f; }), 0);
    // The crossing comes at entry 29 or 30 of 41, so there is an entry after it to read. The value
    // jumps straight to 1 there instead of climbing through the upper half.
    EXPECT_FLOAT_EQ(*(last + 1), 1.0f);
    EXPECT_FLOAT_EQ(seen.back(), 1.0f);
}

class GenericMessageScreenTest : public ScreenFixture {
protected:
    // Runs as a routine on the screen and sets the flag only once the wait has finished, which
    // lets a test see whether the wait is still pending.
    engine::Routine WaitForMessage(GenericMessageScreen* screen) {
        co_await screen->WaitForConfirmation();
        confirmed = true;
    }
    bool confirmed = false;
};

TEST_F(GenericMessageScreenTest, MessageBlocksTheUrnMenuAndIsWaitedOn) {
    auto* m = MakeScreen<GenericMessageScreen>(true);
    m->titleText = scene().CreateObject("Title", &m->transform())->AddComponent<engine::Label>();
    m->descText = scene().CreateObject("Text", &m->transform())->AddComponent<engine::Label>();
    // The flag is static and keeps whatever an earlier test left, so it is set before the screen
    // opens.
    Urn::MenuEnabled = true;
    m->EnableScreen();
    m->SetMessage("Title", "Text");
    EXPECT_FALSE(Urn::MenuEnabled);
    EXPECT_EQ(m->titleText->Text(), "Title");
    EXPECT_EQ(m->descText->Text(), "Text");
    m->StartRoutine(WaitForMessage(m));
    driver_->RunFrames(10);
    EXPECT_FALSE(confirmed);
    m->DisableScreen();
    EXPECT_TRUE(Urn::MenuEnabled);
    // The waiting routine notices the close only when it is next resumed, hence one frame before
    // the check.
    driver_->RunFrames(1);
    EXPECT_TRUE(confirmed);
}

TEST_F(GenericMessageScreenTest, ClosingAMessageNeverShownStillRestoresTheMenuAndEndsTheWait) {
    auto* m = MakeScreen<GenericMessageScreen>(true);
    Urn::MenuEnabled = false;
    // The screen was never opened, so the lock count must stay at 0, yet the menu flag is still
    // restored. A wait begun after such a close must end too, or its caller would hang.
    m->DisableScreen();
    EXPECT_TRUE(Urn::MenuEnabled);
    EXPECT_EQ(Locks(), 0);
    m->StartRoutine(WaitForMessage(m));
    driver_->RunFrames(1);
    EXPECT_TRUE(confirmed);
}
