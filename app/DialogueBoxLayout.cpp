/*
 * Builds the speech boxes and the two tooltips as object trees and fills in the pointers their
 * presentation components work through. BuildDialogueBox makes a small and a large box with the
 * same BuildBox, nests the wrath box in the large one and hands the parts to one EnemyScreen,
 * which the typewriters point back to. Later children draw over earlier ones, so the order of the
 * calls decides what covers what. Box and tooltip roots are switched off before components go on
 * them, so those wake with their fields filled.
 */
#include "app/DialogueBoxLayout.h"

#include "app/UiBlocks.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/presentation/DissipateUI.h"
#include "game/presentation/EnemyScreen.h"
#include "game/presentation/MiniTooltip.h"
#include "game/presentation/Tooltip.h"
#include "game/presentation/TypeOverTime.h"
#include "game/presentation/VoiceProfiles.h"
#include "game/presentation/WrathTypeOverTime.h"

using namespace engine;
using namespace UiBlocks;

namespace {


// One box (the small one at the bottom edge, or the large one in the middle): frame, portrait, name and text.
struct Box {
    // Starts hidden, and carries both the DissipateUI and the typewriter. The struct only borrows
    // its pointers to pass them on; the objects belong to the scene.
    GameObject* root;
    GameObject* portrait;
    GameObject* envy;
    Label* name;
    TypeOverTime* typewriter;
};

// Lays the box out from its left edge: padding, portrait, padding, then a text column that takes
// the rest. For the small box, 1200 wide with a 190 portrait, textLeft is 56 + 190 = 246 and
// textWidth is 1200 - 246 - 28 = 926. The caller still has to set the typewriter's screen.
Box BuildBox(Scene& scene, const char* name, GameObject* parent, glm::vec2 anchor, glm::vec2 position, glm::vec2 size,
             float portraitSize, float fontSize) {
    Box box{};
    RectTransform* rt = Widget(scene, name, parent, anchor, position, size);
    box.root = rt->gameObject();
    box.root->SetActive(false);
    box.root->AddComponent<DissipateUI>();
    // Larger than the back by 4 units on each side, which leaves a thin border. Frame and Back
    // must stay the first two children, because BuildWrathBox puts itself in at index 2.
    Panel(scene, "Frame", box.root, {0.5f, 0.5f}, {0, 0}, size + glm::vec2(8.0f), {0.75f, 0.55f, 0.3f, 1.0f});
    Panel(scene, "Back", box.root, {0.5f, 0.5f}, {0, 0}, size, {0.07f, 0.05f, 0.09f, 0.96f});

    float pad = 28.0f;
    // Measured from the left edge to the portrait's centre: 28 + 95 = 123 for the small box.
    glm::vec2 portraitAt{pad + portraitSize * 0.5f, 0.0f};
    Panel(scene, "PortraitRing", box.root, {0.0f, 0.5f}, portraitAt, glm::vec2(portraitSize + 10.0f),
          {0.75f, 0.55f, 0.3f, 1.0f}, true);
    Image* portrait = Panel(scene, "Portrait", box.root, {0.0f, 0.5f}, portraitAt, glm::vec2(portraitSize),
                            {1.0f, 1.0f, 1.0f, 1.0f}, true);
    box.portrait = portrait->gameObject();
    // The face of a speaker without a picture, over the portrait: two eyes on a disc. The box hides it while a
    // picture shows.
    GameObject* face = Panel(scene, "Face", box.portrait, {0.5f, 0.5f}, {0.0f, 0.0f}, glm::vec2(portraitSize),
                             {0.55f, 0.14f, 0.16f, 1.0f}, true)
                           ->gameObject();
    // Eye offsets and sizes are fractions of the portrait, so both boxes get the same face: at 190
    // the eyes are 34.2 to either side, 15.2 up and 22.8 across.
    for (float x : {-0.18f, 0.18f})
        Panel(scene, "Eye", face, {0.5f, 0.5f}, glm::vec2(x, 0.08f) * portraitSize, glm::vec2(portraitSize * 0.12f),
              {1.0f, 0.85f, 0.3f, 1.0f}, true);
    // Lies exactly over the ordinary portrait, so it has to start hidden or it would cover it.
    box.envy = Panel(scene, "EnvyPortrait", box.root, {0.0f, 0.5f}, portraitAt, glm::vec2(portraitSize),
                     {0.2f, 0.6f, 0.3f, 1.0f}, true)
                   ->gameObject();
    box.envy->SetActive(false);

    float textLeft = pad * 2.0f + portraitSize;
    float textWidth = size.x - textLeft - pad;
    float nameHeight = fontSize * 1.3f;
    box.name = Text(scene, "Name", box.root, {0.0f, 1.0f}, {textLeft + textWidth * 0.5f, -pad - nameHeight * 0.5f},
                    {textWidth, nameHeight}, fontSize * 1.05f, TextAlignment::MIDDLE_LEFT, NameColor);
    box.name->fontStyle = FontStyle::BOLD;
    // The 2.5 paddings are one above the name, one below the text and half a one between them. The
    // small box keeps 270 - 52 - 70 = 148 units for its text.
    float textHeight = size.y - nameHeight - pad * 2.5f;
    Label* text = Text(scene, "Text", box.root, {0.0f, 0.0f}, {textLeft + textWidth * 0.5f, pad + textHeight * 0.5f},
                       {textWidth, textHeight}, fontSize, TextAlignment::UPPER_LEFT, Ink);
    Text(scene, "Hint", box.root, {1.0f, 0.0f}, {-pad - 150.0f, 18.0f}, {300.0f, 30.0f}, fontSize * 0.5f,
         TextAlignment::MIDDLE_RIGHT, {0.6f, 0.55f, 0.5f, 1.0f})
        ->SetText("<i>click or Space</i>");
    box.typewriter = box.root->AddComponent<TypeOverTime>();
    box.typewriter->t = text;
    return box;
}

// The wrath box inside the large box: its own screaming text over the large box's, and the red panel that comes in
// behind it once the scream has gone on long enough.
void BuildWrathBox(Scene& scene, EnemyScreen& screen, GameObject* bigBox, glm::vec2 size, float portraitSize,
                   float fontSize) {
    // The size and portrait size must match the large box's, so that this text column starts at
    // the same 56 + 380 = 436 units from the left.
    GameObject* wrath = Widget(scene, "Wrath", bigBox, {0.5f, 0.5f}, {0, 0}, size)->gameObject();
    // Over the box's back, under its portrait and name.
    wrath->transform().SetSiblingIndex(2);
    // Reaches 12 units past the box on each side, so it also shows outside the 4-unit frame.
    Image* panel = Panel(scene, "WrathPanel", wrath, {0.5f, 0.5f}, {0, 0}, size + glm::vec2(24.0f),
                         {0.6f, 0.08f, 0.04f, 0.55f});
    panel->gameObject()->AddComponent<DissipateUI>();
    float pad = 28.0f;
    float textLeft = pad * 2.0f + portraitSize;
    float textWidth = size.x - textLeft - pad;
    // No name row is taken off here: the text is centred on the box's full height less the
    // padding, 600 - 56 = 544.
    float textHeight = size.y - pad * 2.0f;
    Label* text = Text(scene, "WrathText", wrath, {0.0f, 0.5f}, {textLeft + textWidth * 0.5f, 0.0f},
                       {textWidth, textHeight}, fontSize, TextAlignment::MIDDLE_LEFT, {1.0f, 0.35f, 0.2f, 1.0f});
    text->fontStyle = FontStyle::BOLD;
    auto* typewriter = wrath->AddComponent<WrathTypeOverTime>();
    typewriter->t = text;
    typewriter->screen = &screen;
    screen.wrathContent = wrath;
    screen.wrathUI = panel->gameObject()->GetComponent<DissipateUI>();
    screen.descTextWrath = typewriter;
    // Panel and wrath object are switched off separately, so the text can show while the panel is
    // still hidden.
    panel->gameObject()->SetActive(false);
    wrath->SetActive(false);
}

}  // namespace

Tooltip* BuildTooltip(Scene& scene, GameObject* canvas) {
    // A point without size, so that the panels hang from wherever the root is placed.
    RectTransform* root = Widget(scene, "Tooltip", canvas, {0.5f, 0.5f}, {0, 0}, {0, 0});
    GameObject* go = root->gameObject();
    go->SetActive(false);
    auto* tip = go->AddComponent<Tooltip>();
    tip->tooltip = go;

    // Both panels hang from their top edge, so the keyword panel's offset clears the main one.
    Image* main = Panel(scene, "Main", go, {0.5f, 0.5f}, {0, 0}, {440, 132}, {0.07f, 0.05f, 0.09f, 0.96f});
    main->Rect().pivot = glm::vec2(0.5f, 1.0f);
    tip->tooltipBG = &main->Rect();
    // The name is shifted 20 units left to leave the top right corner to the Alt hint.
    tip->nameText = Text(scene, "Name", main->gameObject(), {0.5f, 1.0f}, {-20, -24}, {360, 36}, 28.0f,
                         TextAlignment::MIDDLE_LEFT, NameColor);
    tip->descText = Text(scene, "Description", main->gameObject(), {0.5f, 0.0f}, {0, 46}, {412, 80}, 21.0f,
                         TextAlignment::UPPER_LEFT, Ink);
    tip->altImage = Panel(scene, "AltHint", main->gameObject(), {1.0f, 1.0f}, {-38, -24}, {52, 28},
                          {0.75f, 0.55f, 0.3f, 1.0f}, true);
    Text(scene, "AltText", tip->altImage->gameObject(), {0.5f, 0.5f}, {0, 0}, {56, 30}, 20.0f,
         TextAlignment::MIDDLE_CENTER, {0.07f, 0.05f, 0.09f, 1.0f})
        ->SetText("<b>Alt</b>");

    // Starts at the same place as the main panel, with its top edge on the root; the two overlap
    // until the tooltip moves one.
    Image* extra = Panel(scene, "Keywords", go, {0.5f, 0.5f}, {0, 0}, {440, 146}, {0.12f, 0.09f, 0.14f, 0.96f});
    extra->Rect().pivot = glm::vec2(0.5f, 1.0f);
    tip->extraBG = &extra->Rect();
    tip->extraText = Text(scene, "KeywordText", extra->gameObject(), {0.5f, 0.5f}, {0, 0}, {412, 128}, 18.0f,
                          TextAlignment::UPPER_LEFT, {0.8f, 0.78f, 0.74f, 1.0f});
    go->SetActive(true);
    return tip;
}

MiniTooltip* BuildMiniTooltip(Scene& scene, GameObject* canvas) {
    RectTransform* root = Widget(scene, "MiniTooltip", canvas, {0.5f, 0.5f}, {0, 0}, {0, 0});
    GameObject* go = root->gameObject();
    // Off while the fields are filled, as in BuildTooltip, and switched on again at the end.
    go->SetActive(false);
    auto* tip = go->AddComponent<MiniTooltip>();
    tip->tooltip = go;
    Image* panel = Panel(scene, "Panel", go, {0.5f, 0.5f}, {0, 0}, {190, 44}, {0.07f, 0.05f, 0.09f, 0.96f}, true);
    tip->tooltipBG = &panel->Rect();
    tip->nameText = Text(scene, "Text", panel->gameObject(), {0.5f, 0.5f}, {0, 0}, {180, 40}, 24.0f,
                         TextAlignment::MIDDLE_CENTER, NameColor);
    go->SetActive(true);
    return tip;
}

EnemyScreen* BuildDialogueBox(Scene& scene, GameObject* canvas) {
    GameObject* screenObject = Widget(scene, "EnemyScreen", canvas, {0.5f, 0.5f}, {0, 0}, {0, 0})->gameObject();
    screenObject->GetComponent<RectTransform>()->Stretch();
    auto* screen = screenObject->AddComponent<EnemyScreen>();
    // The boxes hang below a child of the screen's object, so hiding the content leaves the
    // EnemyScreen component itself active.
    GameObject* content = Widget(scene, "Content", screenObject, {0.5f, 0.5f}, {0, 0}, {0, 0})->gameObject();
    content->GetComponent<RectTransform>()->Stretch();
    screen->content = content;

    Box small = BuildBox(scene, "Minimized", content, {0.5f, 0.0f}, {-40, 170}, {1200, 270}, 190.0f, 40.0f);
    Box big = BuildBox(scene, "Fullscreen", content, {0.5f, 0.5f}, {0, 0}, {1500, 600}, 380.0f, 48.0f);
    screen->minimizedContent = small.root;
    screen->fullscreenContent = big.root;
    screen->minimizedUI = small.root->GetComponent<DissipateUI>();
    screen->fullscreenUI = big.root->GetComponent<DissipateUI>();
    // Image and portrait are one object here, so a change made through either field shows in both.
    // The drawn face is its child and disappears with it.
    screen->minimizedImage = screen->minimizedPortrait = small.portrait;
    screen->fullscreenImage = screen->fullscreenPortrait = big.portrait;
    screen->envyMinimized = small.envy;
    screen->envyFullscreen = big.envy;
    screen->nameTextMinimized = small.name;
    screen->nameTextFullscreen = big.name;
    screen->descTextMinimized = small.typewriter;
    screen->descTextFullscreen = big.typewriter;
    // BuildBox knows nothing of the screen, so the link back is made here for both boxes;
    // BuildWrathBox sets its own.
    small.typewriter->screen = screen;
    big.typewriter->screen = screen;
    // Repeats the large box's size and portrait size from above; change them together.
    BuildWrathBox(scene, *screen, big.root, {1500, 600}, 380.0f, 44.0f);
    // Comes last, when the screen already has its three typewriters.
    VoiceProfiles::Apply(*screen);

    return screen;
}
