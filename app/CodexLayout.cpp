/*
 * Builds the codex page as a hidden tree of widgets and wires it to a Codex component. Build
 * creates the fixed parts, which are the backdrop, title, search field, tabs, arrows and Back
 * button, and hands the codex its parents and template names. The icons and page dots aren't made
 * here: RegisterTemplates stores two factories under those names, and each one places its object
 * by counting the children already under the parent. Clicks reach the codex through handles
 * captured in the button callbacks.
 */
#include "app/CodexLayout.h"

#include <string>

#include "app/PactIconLayout.h"
#include "app/UiBlocks.h"
#include "engine/core/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "game/pacts/AbilityTag.h"
#include "game/pacts/PactIcon.h"
#include "game/pacts/TagIcons.h"
#include "game/presentation/Codex.h"
#include "game/presentation/CodexIcon.h"
#include "game/presentation/CodexTab.h"
#include "game/presentation/PageIcon.h"

namespace {

using engine::TextAlignment;
using UiBlocks::Ink;

const glm::vec2 kCentre = UiBlocks::Centre;
const glm::vec4 kGold = UiBlocks::Gold;
const glm::vec4 kDim{0.45f, 0.42f, 0.4f, 1.0f};
const glm::vec4 kButton = UiBlocks::ButtonColor;
constexpr float kIconSize = 104.0f;  // an icon's frame, canvas units
const glm::vec2 kCell{190.0f, 170.0f};  // one icon with its name, canvas units
constexpr float kGridTop = 105.0f;      // the first row's centre, canvas units
// The third row's centre is at 105 - 2 * 170 = -235, so the dots sit 110 units below it. A change
// to the rows or the cell height has to keep that gap.
constexpr float kDotsY = -345.0f;
constexpr float kDotSpacing = 34.0f;

// The templates place what they make by how many siblings came before it: the codex destroys the old icons before
// it makes the new ones, so the count is the index on the page.
void RegisterTemplates() {
    engine::Templates::Register(CodexLayout::IconTemplate, [](engine::Transform* at) -> engine::GameObject* {
        engine::Scene* scene = engine::Scene::Current();
        if (!scene || !at) return nullptr;
        // The count wraps at a full page, so the slot stays within the grid. With seven icons
        // already there the slot is 7, which is column 1 of row 1: x = 190 * (1 - 2.5) = -285 and
        // y = 105 - 170 = -65.
        const int slot = int(at->ChildCount()) % Codex::IconsPerPage;
        const int col = slot % CodexLayout::Columns, row = slot / CodexLayout::Columns;
        const glm::vec2 pos{kCell.x * (float(col) - 0.5f * float(CodexLayout::Columns - 1)),
                            kGridTop - kCell.y * float(row)};
        PactIcon* icon = PactIconLayout::Build(*scene, &at->gameObject(), pos, kIconSize, kCell.x - 10.0f, 20.0f,
                                               glm::vec4(1.0f));
        icon->gameObject()->AddComponent<CodexIcon>();
        return icon->gameObject();
    });
    engine::Templates::Register(CodexLayout::PageDotTemplate, [](engine::Transform* at) -> engine::GameObject* {
        engine::Scene* scene = engine::Scene::Current();
        if (!scene || !at) return nullptr;
        // The row is centred for six dots: the first is at 34 * -2.5 = -85 and the sixth at +85.
        // Fewer or more dots keep the same left end and so sit off centre.
        const float x = kDotSpacing * (float(at->ChildCount()) - 2.5f);
        engine::Image* dark = UiBlocks::Panel(*scene, "PageDot", &at->gameObject(), kCentre, {x, kDotsY}, {18, 18},
                                              kDim, true);
        // The lit disc is a child of the dark one with the same size and centre, so it covers the
        // dark one whenever it is shown. PageIcon is given the lit disc below.
        engine::Image* lit = UiBlocks::Panel(*scene, "Lit", dark->gameObject(), kCentre, {0, 0}, {18, 18}, kGold,
                                             true);
        auto* dot = dark->gameObject()->AddComponent<PageIcon>();
        dot->innerCircle = lit;
        return dark->gameObject();
    });
}

// The face takes the pointer and carries the Button. Its label is no raycast target, so a click on
// the letters still lands on the face.
engine::Button* TextButton(engine::Scene& scene, const char* name, engine::GameObject* parent, const std::string& text,
                           glm::vec2 at, glm::vec2 size, float fontSize) {
    engine::Image* face = UiBlocks::Panel(scene, name, parent, kCentre, at, size, kButton, true);
    face->raycastTarget = true;
    auto* button = face->gameObject()->AddComponent<engine::Button>();
    UiBlocks::Text(scene, "Text", face->gameObject(), kCentre, {0, 0}, size, fontSize, TextAlignment::MIDDLE_CENTER,
                   Ink, text)
        ->raycastTarget = false;
    return button;
}

engine::InputField* SearchField(engine::Scene& scene, engine::GameObject* parent) {
    // The back image is the only raycast target of the field; both labels let the pointer through
    // to it.
    engine::Image* back = UiBlocks::Panel(scene, "Search", parent, kCentre, {0, 330}, {640, 64},
                                          {0.16f, 0.12f, 0.18f, 1.0f}, true);
    back->raycastTarget = true;
    engine::Label* placeholder = UiBlocks::Text(scene, "Placeholder", back->gameObject(), kCentre, {0, 0}, {600, 56},
                                                30.0f, TextAlignment::MIDDLE_LEFT, kDim, "<i>Search pacts...</i>");
    placeholder->raycastTarget = false;
    engine::Label* typed = UiBlocks::Text(scene, "Text", back->gameObject(), kCentre, {0, 0}, {600, 56}, 30.0f,
                                          TextAlignment::MIDDLE_LEFT, Ink);
    typed->raycastTarget = false;
    // What the player types is shown literally: typing <b> shows those characters instead of
    // turning the text bold. The placeholder keeps rich text for its italics.
    typed->richText = false;
    auto* field = back->gameObject()->AddComponent<engine::InputField>();
    field->textComponent = typed;
    field->placeholder = placeholder;
    field->characterLimit = 40;
    return field;
}

}  // namespace

CodexLayout CodexLayout::Build(engine::Scene& scene, engine::GameObject* parent) {
    // The factories have to be in place before the codex asks for an icon or a dot by name. Each
    // Build registers the same two names again.
    RegisterTemplates();
    CodexLayout layout;
    engine::RectTransform* rootRect = UiBlocks::Widget(scene, "Codex", parent, kCentre, {0, 0}, {0, 0});
    // The zero size passed above doesn't matter, since the root is stretched over its parent and
    // the backdrop image with it.
    rootRect->Stretch();
    engine::GameObject* root = rootRect->gameObject();
    layout.root = root;
    // Built whole before the codex wakes, so it finds its search field bound.
    root->SetActive(false);
    auto* backdrop = root->AddComponent<engine::Image>();
    backdrop->color = glm::vec4(0.05f, 0.03f, 0.06f, 1.0f);

    UiBlocks::Text(scene, "Title", root, kCentre, {0, 440}, {800, 100}, 80.0f, TextAlignment::MIDDLE_CENTER, kGold,
                   "<b>CODEX</b>")
        ->raycastTarget = false;
    engine::InputField* search = SearchField(scene, root);

    // Both parents are empty, zero-sized and centred, so the offsets in the templates count from
    // the middle of the page. Put nothing else under them: an extra child would be counted as a
    // sibling and shift each icon or dot by one place.
    engine::GameObject* icons = UiBlocks::Widget(scene, "Icons", root, kCentre, {0, 0}, {0, 0})->gameObject();
    engine::GameObject* dots = UiBlocks::Widget(scene, "Pages", root, kCentre, {0, 0}, {0, 0})->gameObject();

    auto* codex = root->AddComponent<Codex>();
    layout.codex = codex;
    codex->codexIconPrefab = IconTemplate;
    codex->codexParent = icons;
    codex->searchField = search;
    codex->pagesParent = dots;
    codex->pageIconPrefab = PageDotTemplate;
    // The callbacks below keep handles and test them before use, so a click after the codex or a
    // tab is gone does nothing.
    const engine::Handle<Codex> c(codex);

    // A tab for every tag, in the tags' order.
    constexpr int tagCount = 8;
    // The loop index is cast straight to a tag, so the tags have to be numbered from 0 without
    // gaps. The tabs run from x = -315 to 315 in steps of 90, which leaves 10 units between frames
    // 80 wide.
    for (int i = 0; i < tagCount; ++i) {
        const auto tag = AbilityTag(i);
        // The tab's own image is its frame, which turns yellow while the tab is selected.
        engine::Image* face = UiBlocks::Panel(scene, "Tab", root, kCentre, {90.0f * (float(i) - 3.5f), 250.0f},
                                              {80, 80}, glm::vec4(1.0f), true);
        face->raycastTarget = true;
        // The plate is 72 wide inside a frame of 80, so 4 units of the frame show on each side as
        // the border. The badge goes on top of the plate, as the later child.
        UiBlocks::Panel(scene, "Plate", face->gameObject(), kCentre, {0, 0}, {72, 72}, {0.09f, 0.06f, 0.1f, 1.0f},
                        true);
        UiBlocks::Panel(scene, "Badge", face->gameObject(), kCentre, {0, 0}, {66, 66}, glm::vec4(1.0f))->texture =
            TagIcons::Sprite(tag);
        auto* tab = face->gameObject()->AddComponent<CodexTab>();
        tab->Tag = tag;
        auto* button = face->gameObject()->AddComponent<engine::Button>();
        const engine::Handle<CodexTab> t(tab);
        button->onClick.Subscribe(engine::ListenerKey(button), [c, t] {
            if (c && t) c->FilterCodex(*t);
        });
    }

    const char* arrows[2] = {"<", ">"};
    for (int side = 0; side < 2; ++side) {
        // Side 0 is the left arrow at x = -620, which goes back a page; side 1 is the right arrow
        // at 620, which goes forward.
        engine::Button* page = TextButton(scene, "Page", root, arrows[side], {side ? 620.0f : -620.0f, 20.0f},
                                          {80, 120}, 60.0f);
        page->onClick.Subscribe(engine::ListenerKey(page), [c, side] {
            if (!c) return;
            if (side) c->IncreasePageNumber();
            else c->DecreasePageNumber();
        });
    }
    const engine::Handle<engine::GameObject> self(root);
    engine::Button* back = TextButton(scene, "Back", root, "BACK", {0, -430}, {300, 90}, 44.0f);
    // Back only deactivates the root. The widgets stay alive, so the pointers in the returned
    // layout can be used to show the page again.
    back->onClick.Subscribe(engine::ListenerKey(back), [self] {
        if (self) self->SetActive(false);
    });
    return layout;
}
