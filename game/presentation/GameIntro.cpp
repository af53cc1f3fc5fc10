/*
 * Plays the opening as one chain of routines: Intro awaits the logo and then the panels in turn,
 * and both its natural end and a skipping click lead to the same closing routine, Cancel. Update
 * only sets flags that the routines read, or starts the close. A panel's elements are switched on
 * at alpha 0 before they are cross-faded, often while the panel before them fades out. A missing
 * element is passed over without disturbing the timetable.
 */
#include "game/presentation/GameIntro.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "game/core/GameResources.h"
#include "game/presentation/MusicManager.h"

namespace {

// To show an element: its object on, its alpha 0 at once.
void Show(engine::Graphic* g) {
    if (!g) return;
    g->gameObject()->SetActive(true);
    g->SetFadeAlpha(0.0f);
}

// Every fade of the intro runs on real seconds.
void Fade(engine::Graphic* g, float alpha, float seconds) {
    if (g) g->CrossFadeAlpha(alpha, seconds, true);
}

void Scale(engine::Component* c, float s) {
    if (c) c->transform().SetLocalScale(glm::vec3(s));
}

// Without the resources the plain progress is used, so the heads still spread, at an even pace;
// the clamp keeps an overshooting curve from pushing them past their end values.
float Ease(float t) {
    const GameResources* resources = GameResources::Instance.Get();
    return std::clamp(resources ? resources->EaseCurve.Evaluate(t) : t, 0.0f, 1.0f);
}

float Dt() { return engine::Time::DeltaTime(); }

// How the six heads of panel 2 spread: their alpha, their sideways place and their scale at the end.
struct HeadSpread {
    float alpha, x, scale;
};
// The index matches cascadingHeads; entries 0 to 2 go right and 3 to 5 mirror them to the left.
constexpr HeadSpread kHeads[6] = {{0.8f, 200.0f, 1.4f},  {0.2f, 500.0f, 1.0f},  {0.5f, 350.0f, 1.3f},
                                  {0.8f, -200.0f, 1.4f}, {0.2f, -500.0f, 1.0f}, {0.5f, -350.0f, 1.3f}};

}  // namespace

void GameIntro::Awake() { introRoutine = StartRoutine(Intro()); }

void GameIntro::Update() {
    if (skipped || !engine::Input::GetMouseButtonDown(0)) return;
    if (canSkip) {
        skipped = true;
        StartCancel();
    } else {
        // Of the routines only Logo reads this, so a click after the logo but before canSkip
        // changes nothing on screen.
        introSkip = true;
    }
}

void GameIntro::StartCancel() {
    // One ending: a click while the natural ending runs must not start the music a second time.
    if (cancelling) return;
    cancelling = true;
    StartRoutine(Cancel());
}

engine::Routine GameIntro::Intro() {
    co_await Logo();
    co_await Panel1();
    co_await Panel2();
    co_await Panel3And4();
    co_await Panel5();
    // Panel5 starts its two-second fade to black at 5 s and returns at 6 s; this last second lets
    // the black become full.
    co_await engine::WaitForSeconds(1.0f);
    StartCancel();
}

engine::Routine GameIntro::Logo() {
    Show(fadeToBlack.Get());
    if (engine::GameObject* parent = introParent.Get()) parent->SetActive(true);
    if (engine::Image* bg = logoBackground.Get()) bg->gameObject()->SetActive(true), bg->SetFadeAlpha(1.0f);
    Show(logo.Get());
    co_await engine::WaitForSeconds(0.25f);
    Fade(logo.Get(), 1.0f, 1.0f);
    for (float t = 0.0f; t < 2.5f && !introSkip; t += Dt()) co_await engine::NextFrame();
    Fade(logo.Get(), 0.0f, introSkip ? 0.4f : 1.0f);
    if (!introSkip) co_await engine::WaitForSeconds(1.0f);
    Fade(logoBackground.Get(), 0.0f, introSkip ? 0.4f : 1.0f);
    // The counter outruns the clock: 1.5 / 1.5 gives 1 s, the length of the slow background fade,
    // and 1.5 / 3 gives 0.5 s, enough for the 0.4 s one. The rate is read each frame, so a late
    // click still shortens the wait.
    for (float t = 0.0f; t < 1.5f; t += Dt() * (introSkip ? 3.0f : 1.5f)) co_await engine::NextFrame();
}

engine::Routine GameIntro::Panel1() {
    Show(panel1Text.Get());
    Show(panel1Opus.Get());
    co_await engine::WaitForSeconds(0.1f);
    Fade(panel1Opus.Get(), 1.0f, 2.0f);
    bool textIn = false, out = false;
    for (float t = 0.0f; t < 7.5f; t += Dt()) {
        if (t >= CanSkipAfter) canSkip = true;
        if (t >= 0.8f && !textIn) {
            textIn = true;
            Fade(panel1Text.Get(), 1.0f, 2.0f);
        }
        // The one-second fade-out starts at 6.5 s, so it ends about when the loop does.
        if (t > 6.5f && !out) {
            out = true;
            Fade(panel1Text.Get(), 0.0f, 1.0f);
            Fade(panel1Opus.Get(), 0.0f, 1.0f);
        }
        Scale(panel1Opus.Get(), 1.2f + 0.1f * std::clamp(t / 7.5f, 0.0f, 1.0f));
        co_await engine::NextFrame();
    }
}

engine::Routine GameIntro::Panel2() {
    for (engine::Graphic* g : {static_cast<engine::Graphic*>(panel2Head.Get()), static_cast<engine::Graphic*>(panel2Gold1.Get()),
                               static_cast<engine::Graphic*>(panel2Gold2.Get()), static_cast<engine::Graphic*>(panel2Text1.Get()),
                               static_cast<engine::Graphic*>(panel2Text2.Get()), static_cast<engine::Graphic*>(panel2Text3.Get())})
        Show(g);
    for (const auto& head : cascadingHeads) Show(head.Get());
    co_await engine::WaitForSeconds(0.5f);
    Fade(panel2Gold1.Get(), 1.0f, 2.0f);
    Fade(panel2Text1.Get(), 1.0f, 2.0f);
    co_await engine::WaitForSeconds(2.5f);
    Fade(panel2Gold1.Get(), 0.0f, 0.5f);
    co_await engine::WaitForSeconds(0.5f);
    Fade(panel2Head.Get(), 1.0f, 2.0f);
    Fade(panel2Gold2.Get(), 1.0f, 2.0f);
    Fade(panel2Text2.Get(), 1.0f, 2.0f);
    co_await engine::WaitForSeconds(3.0f);
    Fade(panel2Text3.Get(), 1.0f, 2.0f);
    for (int i = 0; i < 6; ++i) Fade(cascadingHeads[std::size_t(i)].Get(), kHeads[i].alpha, 2.0f);

    // The heads spread out sideways.
    for (float t = 0.0f; t < 3.0f; t += Dt()) {
        // With a straight curve e is 0.5 at 1.5 s, so head 0 stands at x = 100 with scale 1.0 +
        // 0.4 * 0.5 = 1.2.
        const float e = Ease(t / 3.0f);
        for (int i = 0; i < 6; ++i)
            if (engine::Image* head = cascadingHeads[std::size_t(i)].Get()) {
                head->Rect().anchoredPosition = glm::vec2(kHeads[i].x * e, 0.0f);
                Scale(head, 1.0f + (kHeads[i].scale - 1.0f) * e);
            }
        co_await engine::NextFrame();
    }
    co_await engine::WaitForSeconds(2.5f);
    for (engine::Graphic* g : {static_cast<engine::Graphic*>(panel2Text1.Get()), static_cast<engine::Graphic*>(panel2Text2.Get()),
                               static_cast<engine::Graphic*>(panel2Text3.Get()), static_cast<engine::Graphic*>(panel2Head.Get()),
                               static_cast<engine::Graphic*>(panel2Gold2.Get())})
        Fade(g, 0.0f, 2.0f);
    for (const auto& head : cascadingHeads) Fade(head.Get(), 0.0f, 2.0f);
    // Panel 3 is switched on unseen here, so Panel3And4 can begin with its fades; the 2.5 s wait
    // outlasts the 2 s fade-out.
    Show(panel3Image.Get());
    Show(panel3Text.Get());
    co_await engine::WaitForSeconds(2.5f);
}

engine::Routine GameIntro::Panel3And4() {
    Fade(panel3Image.Get(), 1.0f, 2.0f);
    Fade(panel3Text.Get(), 1.0f, 2.0f);
    Show(panel4Image1.Get());
    Show(panel4Image2.Get());
    Show(panel4Image3.Get());
    Show(panel4Text1.Get());
    co_await engine::WaitForSeconds(6.5f);
    Fade(panel3Image.Get(), 0.0f, 2.0f);
    Fade(panel3Text.Get(), 0.0f, 2.0f);
    co_await engine::WaitForSeconds(2.0f);

    // The fades overlap: each lasts 2 s but the next starts after 1 s, in the order text, image 2,
    // image 1, image 3.
    Fade(panel4Text1.Get(), 1.0f, 2.0f);
    co_await engine::WaitForSeconds(1.0f);
    Fade(panel4Image2.Get(), 1.0f, 2.0f);
    co_await engine::WaitForSeconds(1.0f);
    Fade(panel4Image1.Get(), 1.0f, 2.0f);
    co_await engine::WaitForSeconds(1.0f);
    Fade(panel4Image3.Get(), 1.0f, 2.0f);
    co_await engine::WaitForSeconds(6.0f);
    for (engine::Graphic* g : {static_cast<engine::Graphic*>(panel4Image1.Get()), static_cast<engine::Graphic*>(panel4Image2.Get()),
                               static_cast<engine::Graphic*>(panel4Image3.Get()), static_cast<engine::Graphic*>(panel4Text1.Get())})
        Fade(g, 0.0f, 2.0f);
    Show(panel5Text1.Get());
    Show(panel5Text2.Get());
    co_await engine::WaitForSeconds(3.0f);
}

engine::Routine GameIntro::Panel5() {
    Fade(panel5Text1.Get(), 1.0f, 2.0f);
    bool secondIn = false, out = false;
    for (float t = 0.0f; t < 6.0f; t += Dt()) {
        if (t >= 2.5f && !secondIn) {
            secondIn = true;
            Fade(panel5Text2.Get(), 1.0f, 2.0f);
        }
        if (t >= 5.0f && !out) {
            out = true;
            Fade(panel5Text1.Get(), 0.0f, 2.0f);
            Fade(panel5Text2.Get(), 0.0f, 2.0f);
            Fade(fadeToBlack.Get(), 1.0f, 2.0f);
        }
        Scale(panel5TextParent.Get(), 1.0f + 0.3f * std::clamp(t / 6.0f, 0.0f, 1.0f));
        co_await engine::NextFrame();
    }
}

engine::Routine GameIntro::Cancel() {
    // After a click the sequence is still under way and must stop, or its later steps would fade
    // panels in during the close.
    if (introRoutine.IsRunning()) StopRoutine(introRoutine);
    // After a natural end Panel5 has already brought in the black; only a click needs it here,
    // before the panels go.
    if (skipped) {
        Fade(fadeToBlack.Get(), 1.0f, 0.5f);
        co_await engine::WaitForSeconds(0.5f);
    }
    // The black image is left out so that it keeps covering the screen while the parent's other
    // graphics fade.
    if (engine::GameObject* parent = introParent.Get())
        for (engine::Graphic* g : parent->GetComponentsInChildren<engine::Graphic>(true))
            if (g != fadeToBlack.Get()) Fade(g, 0.0f, 0.5f);
    // The sound falls evenly over half a second: at t = 0.25 the volume is 0.2 * (1 - 0.5) = 0.1.
    for (float t = 0.0f; t < 0.5f; t += Dt()) {
        if (engine::AudioSource* audio = introAudio.Get())
            audio->volume = AudioVolume * (1.0f - std::clamp(2.0f * t, 0.0f, 1.0f));
        co_await engine::NextFrame();
    }
    // The last step may stop short, as t = 0.49 leaves 0.004, so silence is set outright.
    if (engine::AudioSource* audio = introAudio.Get()) audio->volume = 0.0f;
    co_await engine::WaitForSeconds(0.5f);
    Fade(fadeToBlack.Get(), 0.0f, 1.0f);
    if (MusicManager* music = MusicManager::Instance.Get()) music->StartMusic();
    co_await engine::WaitForSeconds(1.0f);
    // Hidden only after the black's one-second fade, which would be cut short if that image lies
    // below the parent.
    if (engine::GameObject* parent = introParent.Get()) parent->SetActive(false);
}
