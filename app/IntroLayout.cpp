/*
 * Creates the pictures, captions, full-screen colours and music of the opening sequence and stores
 * each in the GameIntro field that plays it. BuildIntro makes the pieces in drawing order, from
 * the black backdrop to the closing fade, and nearly all of them start hidden. The holder stays
 * inactive until the last line, so neither GameIntro nor the music starts on a half-built tree.
 */
#include "app/IntroLayout.h"

#include "app/UiBlocks.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "game/presentation/GameIntro.h"

namespace {

using UiBlocks::Ink;
const glm::vec2 kCentre{0.5f, 0.5f};
const glm::vec4 kGold{1.0f, 0.78f, 0.25f, 1.0f};
const glm::vec4 kEmber{0.85f, 0.3f, 0.12f, 1.0f};
const glm::vec4 kBone{0.86f, 0.8f, 0.7f, 1.0f};

// Every piece of the intro starts hidden; the sequence shows each in its turn.
engine::Image* Picture(engine::Scene& scene, const char* name, engine::GameObject* parent, glm::vec2 at, glm::vec2 size,
                       glm::vec4 color, bool rounded = true) {
    // Places are offsets from the centre of the parent, which for most pieces fills the screen.
    engine::Image* image = UiBlocks::Panel(scene, name, parent, kCentre, at, size, color, rounded);
    image->gameObject()->SetActive(false);
    return image;
}

engine::Label* Words(engine::Scene& scene, const char* name, engine::GameObject* parent, glm::vec2 at, float size,
                     const char* text, glm::vec4 color = Ink) {
    engine::Label* label = UiBlocks::Text(scene, name, parent, kCentre, at, {1500, 120}, size,
                                          engine::TextAlignment::MIDDLE_CENTER, color, text);
    // Words let the pointer through, so the backdrop behind them receives it.
    label->raycastTarget = false;
    label->gameObject()->SetActive(false);
    return label;
}

// A full-screen colour; only the backdrop catches the pointer.
engine::Image* FullScreen(engine::Scene& scene, const char* name, engine::GameObject* parent, glm::vec4 color,
                          bool shown, bool catchesPointer = false) {
    // Needs no position or size, because stretching ties it to its parent's edges at any
    // resolution.
    auto* image = scene.CreateObject(name, &parent->transform())->AddComponent<engine::Image>();
    image->Rect().Stretch();
    image->color = color;
    image->raycastTarget = catchesPointer;
    image->gameObject()->SetActive(shown);
    return image;
}

}  // namespace

void BuildIntro(engine::Scene& scene, engine::GameObject* canvas) {
    engine::GameObject* holder = scene.CreateObject("GameIntro", &canvas->transform());
    // Holds back waking until the fields are set; the last line of the function switches it on.
    holder->SetActive(false);
    holder->AddComponent<engine::RectTransform>()->Stretch();
    auto* intro = holder->AddComponent<GameIntro>();

    engine::GameObject* parent = scene.CreateObject("Intro", &holder->transform());
    parent->AddComponent<engine::RectTransform>()->Stretch();
    // Hidden separately from the holder, so GameIntro can be awake while none of the pictures
    // show. The backdrop is marked as shown and appears together with this parent.
    parent->SetActive(false);
    intro->introParent = parent;
    // Black behind the panels; it holds the pointer, so a click meant for the intro never reaches the menu below.
    FullScreen(scene, "Backdrop", parent, glm::vec4(0.0f, 0.0f, 0.0f, 1.0f), true, true);

    // The maker's seal.
    intro->logoBackground = FullScreen(scene, "LogoBackground", parent, glm::vec4(0.07f, 0.03f, 0.04f, 1.0f), false);
    intro->logo = Picture(scene, "Logo", parent, {0, 40}, {300, 300}, kGold);

    intro->panel1Opus = Picture(scene, "Panel1Opus", parent, {0, 90}, {260, 260}, kEmber);
    intro->panel1Text = Words(scene, "Panel1Text", parent, {0, -260}, 56.0f, "Far below, an alchemist tends the Opus.");

    intro->panel2Head = Picture(scene, "Panel2Head", parent, {0, 120}, {200, 240}, kBone);
    intro->panel2Gold1 = Picture(scene, "Panel2Gold1", parent, {-260, 80}, {120, 120}, kGold);
    intro->panel2Gold2 = Picture(scene, "Panel2Gold2", parent, {260, 80}, {120, 120}, kGold);
    // The array in GameIntro sets how many heads there are. They all start on the same spot in the
    // centre, so any spread has to come from the sequence.
    for (std::size_t i = 0; i < intro->cascadingHeads.size(); ++i)
        intro->cascadingHeads[i] = Picture(scene, "CascadingHead", parent, {0, 0}, {150, 180}, kBone);
    // The three lines are 80 units apart, enough for text of size 48, so they can stay on screen
    // together.
    intro->panel2Text1 = Words(scene, "Panel2Text1", parent, {0, -200}, 48.0f, "In Hell, souls are the only coin.");
    intro->panel2Text2 = Words(scene, "Panel2Text2", parent, {0, -280}, 48.0f, "Every soul knocked from the table is yours.");
    intro->panel2Text3 = Words(scene, "Panel2Text3", parent, {0, -360}, 48.0f, "And the Lords of Sin want theirs back.",
                               kEmber);

    intro->panel3Image = Picture(scene, "Panel3Image", parent, {0, 100}, {560, 560}, glm::vec4(0.35f, 0.12f, 0.1f, 1.0f));
    intro->panel3Text = Words(scene, "Panel3Text", parent, {0, -300}, 56.0f, "Seven layers. Seven Lords. One table.");

    // Centres 420 apart and pictures 300 wide leave gaps of 120 units.
    intro->panel4Image1 = Picture(scene, "Panel4Image1", parent, {-420, 80}, {300, 300}, kEmber);
    intro->panel4Image2 = Picture(scene, "Panel4Image2", parent, {0, 80}, {300, 300}, kGold);
    intro->panel4Image3 = Picture(scene, "Panel4Image3", parent, {420, 80}, {300, 300}, kBone);
    intro->panel4Text1 = Words(scene, "Panel4Text1", parent, {0, -250}, 52.0f, "Flick the Opus. Break their pieces. Meet their price.");

    // Holds both closing lines, so they can be moved or scaled as one around the middle between
    // them. The group itself is active; only its two lines start hidden.
    engine::RectTransform* texts = UiBlocks::Widget(scene, "Panel5Texts", parent, kCentre, {0, 0}, {1600, 400});
    intro->panel5TextParent = texts;
    intro->panel5Text1 = Words(scene, "Panel5Text1", texts->gameObject(), {0, 60}, 96.0f, "<b>DESCEND.</b>", kGold);
    intro->panel5Text2 = Words(scene, "Panel5Text2", texts->gameObject(), {0, -60}, 48.0f, "Beat the Devil at his own table.");

    // Has to remain the last child of the parent, or later pieces would show through the fade.
    intro->fadeToBlack = FullScreen(scene, "FadeToBlack", parent, glm::vec4(0.0f, 0.0f, 0.0f, 1.0f), false);

    // Sits on the holder rather than on the hidden parent, so the music doesn't depend on the
    // pictures being shown. It loops because the sequence may outlast the clip.
    auto* audio = holder->AddComponent<engine::AudioSource>();
    audio->clip = engine::AudioClip::LoadStreamed("Music/Intro");
    audio->outputBus = engine::AudioBus::MUSIC;
    audio->loop = true;
    audio->volume = GameIntro::AudioVolume;
    // Takes effect when the holder is switched on below, by which time clip, bus and volume are
    // set.
    audio->playOnAwake = true;
    intro->introAudio = audio;
    holder->SetActive(true);
}
