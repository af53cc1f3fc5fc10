/*
 * Builds the pact offer's widgets in code and hands each one the screen works with to its fields.
 * Build makes two full-size views under the screen's content, one for choosing and one for
 * selling, and the helpers above it make the buttons, titles and cards inside them. Clicks run
 * back into the screen or the card through captured handles that are tested at the time of the
 * click. The tag buttons and the cards share the same area, so the layout relies on the screen
 * showing one set at a time.
 */
#include "app/ShopScreenLayout.h"

#include <functional>
#include <string>

#include "app/PactIconLayout.h"
#include "app/UiBlocks.h"
#include "engine/ui/Button.h"
#include "game/pacts/PactIcon.h"
#include "game/pacts/PactOption.h"
#include "game/presentation/ScaleOnAppear.h"
#include "game/progression/ShopScreen.h"

namespace {

using UiBlocks::Centre;

// Canvas units.
constexpr glm::vec2 kCardSize{420.0f, 560.0f};
// Cards 420 wide at 480 apart leave 60 units between neighbours.
constexpr float kCardGap = 480.0f;          // from one card's centre to the next
constexpr glm::vec2 kTagButtonSize{360.0f, 430.0f};
// The two centres end up 560 apart, which leaves 200 units between buttons 360 wide.
constexpr float kTagButtonGap = 280.0f;     // from the middle to each tag button's centre
constexpr float kTitleY = 360.0f;
constexpr float kButtonsY = -390.0f;
constexpr float kSellIconSize = 150.0f;
// Icons of 150 at this spacing leave 80 units between them.
constexpr float kSellIconGap = 230.0f;
const glm::vec4 kPlate{0.09f, 0.06f, 0.1f, 1.0f};
// In the order common, rare, legendary, the same order as the names and effect fields in Card.
const glm::vec4 kRarityInk[3] = {{0.78f, 0.7f, 0.85f, 1.0f}, {0.5f, 0.7f, 1.0f, 1.0f}, {1.0f, 0.8f, 0.3f, 1.0f}};

// The rect fills its parent, so positions inside a view are measured as if directly under the
// content.
engine::GameObject* Stretched(engine::Scene& scene, const char* name, engine::GameObject* parent) {
    engine::GameObject* go = scene.CreateObject(name, &parent->transform());
    go->AddComponent<engine::RectTransform>()->Stretch();
    return go;
}

// The listener is keyed by the button itself, which gives each button its own subscription.
engine::Button* Clickable(engine::GameObject* face, std::function<void()> onClick) {
    auto* button = face->AddComponent<engine::Button>();
    button->onClick.Subscribe(engine::ListenerKey(button), std::move(onClick));
    return button;
}

// The face takes the pointer and the text on it does not, so a click on the letters still reaches
// the button behind them.
engine::GameObject* TextButton(engine::Scene& scene, const char* name, engine::GameObject* parent,
                               const std::string& text, glm::vec2 at, std::function<void()> onClick) {
    engine::Image* face = UiBlocks::Panel(scene, name, parent, Centre, at, {360.0f, 96.0f}, UiBlocks::ButtonColor, true);
    face->raycastTarget = true;
    Clickable(face->gameObject(), std::move(onClick));
    UiBlocks::Text(scene, "Text", face->gameObject(), Centre, {0, 0}, {360.0f, 96.0f}, 44.0f,
                   engine::TextAlignment::MIDDLE_CENTER, UiBlocks::Ink, text)
        ->raycastTarget = false;
    return face->gameObject();
}

// Every title sits at the same height, so the two titles of the offer view lie on top of each
// other and must be shown in turn.
engine::GameObject* Title(engine::Scene& scene, const char* name, engine::GameObject* parent, const char* text) {
    return UiBlocks::Text(scene, name, parent, Centre, {0.0f, kTitleY}, {1400.0f, 120.0f}, 76.0f,
                          engine::TextAlignment::MIDDLE_CENTER, UiBlocks::Gold, text)
        ->gameObject();
}

// A tag button: the tag's name (the button's own text, at its foot) under a plate with the tag's picture.
void TagButton(engine::Scene& scene, engine::GameObject* parent, float x, int number, ShopScreen& screen,
               engine::Handle<engine::Label>& text, engine::Handle<engine::Image>& image) {
    // The label is the button: its rect covers the whole 360 by 430 area and the name is set at
    // the bottom edge of it. The text is left empty here, to be filled through the handle stored
    // in the screen.
    engine::Label* label = UiBlocks::Text(scene, number == 1 ? "Tag1" : "Tag2", parent, Centre, {x, 0.0f},
                                          kTagButtonSize, 52.0f, engine::TextAlignment::LOWER_CENTER, UiBlocks::Ink);
    // Needed because the label has no face behind it to catch the click.
    label->raycastTarget = true;
    const engine::Handle<ShopScreen> offer(&screen);
    Clickable(label->gameObject(), [offer, number] {
        if (offer) offer->DisplayAssetList(number);
    });
    // Centred 45 up and 300 high, the plate spans -105 to 195 within a rect of -215 to 215, which
    // leaves 110 units below it for the name.
    UiBlocks::Panel(scene, "Plate", label->gameObject(), Centre, {0.0f, 45.0f}, {300.0f, 300.0f}, kPlate, true);
    image = UiBlocks::Panel(scene, "Picture", label->gameObject(), Centre, {0.0f, 45.0f}, {230.0f, 230.0f},
                            glm::vec4(1.0f));
    text = label;
}

// Builds one card with all its parts and leaves it inactive, so nothing shows until the screen
// fills it and turns it on. The name, description and banner are stacked inside the 560 height
// without overlapping.
PactOption* Card(engine::Scene& scene, engine::GameObject* parent, float x) {
    engine::Image* face = UiBlocks::Panel(scene, "PactOption", parent, Centre, {x, 0.0f}, kCardSize,
                                          glm::vec4(0.3f, 0.25f, 0.35f, 1.0f));
    face->raycastTarget = true;
    engine::GameObject* root = face->gameObject();
    auto* option = root->AddComponent<PactOption>();
    option->img = face;
    option->nameText = UiBlocks::Text(scene, "Name", root, Centre, {0.0f, 215.0f}, {380.0f, 90.0f}, 40.0f,
                                      engine::TextAlignment::MIDDLE_CENTER, UiBlocks::NameColor);
    option->descText = UiBlocks::Text(scene, "Description", root, Centre, {0.0f, -10.0f}, {370.0f, 330.0f}, 27.0f,
                                      engine::TextAlignment::UPPER_CENTER, UiBlocks::Ink);
    // The card's face is the click target, so its texts must let the pointer through.
    for (engine::Label* label : {option->nameText.Get(), option->descText.Get()}) label->raycastTarget = false;
    // The rarity, written at the card's foot; the card's colour says it too.
    const char* rarities[3] = {"COMMON", "RARE", "LEGENDARY"};
    engine::Handle<engine::GameObject>* vfx[3] = {&option->commonVFX, &option->rareVFX, &option->legendaryVFX};
    // The three banners share one place at the foot and all start hidden; showing a rarity means
    // activating just the one that matches.
    for (int i = 0; i < 3; ++i) {
        engine::Label* banner = UiBlocks::Text(scene, "RarityFX", root, Centre, {0.0f, -240.0f}, {380.0f, 50.0f}, 30.0f,
                                               engine::TextAlignment::MIDDLE_CENTER, kRarityInk[i], rarities[i]);
        banner->raycastTarget = false;
        *vfx[i] = banner->gameObject();
        banner->gameObject()->SetActive(false);
    }
    // At height 290 with the card's top edge at 280, the badge straddles that edge, spanning 265
    // to 315.
    engine::Image* upgrade = UiBlocks::Panel(scene, "Upgradeable", root, Centre, {0.0f, 290.0f}, {240.0f, 50.0f},
                                             glm::vec4(0.2f, 0.55f, 0.3f, 1.0f), true);
    UiBlocks::Text(scene, "Text", upgrade->gameObject(), Centre, {0, 0}, {240.0f, 50.0f}, 30.0f,
                   engine::TextAlignment::MIDDLE_CENTER, UiBlocks::Ink, "<b>UPGRADE</b>")
        ->raycastTarget = false;
    option->upgradeableObj = upgrade->gameObject();
    upgrade->gameObject()->SetActive(false);
    option->button = Clickable(root, [o = engine::Handle<PactOption>(option)] {
        if (o) o->Select();
    });
    // Added while the card is still active; the card is switched off only once all its parts are
    // in place.
    option->scale = root->AddComponent<ScaleOnAppear>();
    root->SetActive(false);
    return option;
}

}  // namespace

namespace ShopScreenLayout {

// Needs the screen's content to exist and does nothing without it. Call it once per screen: the
// cards and sell icons are appended to the screen's lists, so a second call would double them.
void Build(engine::Scene& scene, ShopScreen& screen) {
    engine::GameObject* content = screen.content.Get();
    if (!content) return;
    const engine::Handle<ShopScreen> offer(&screen);

    engine::GameObject* view = Stretched(scene, "Offer", content);
    screen.shopContent = view;
    screen.tagTitle = Title(scene, "TagTitle", view, "<b>CHOOSE A PACT TYPE</b>");
    screen.pactTitle = Title(scene, "PactTitle", view, "<b>CHOOSE A PACT</b>");
    TagButton(scene, view, -kTagButtonGap, 1, screen, screen.tag1Text, screen.tag1Image);
    TagButton(scene, view, kTagButtonGap, 2, screen, screen.tag2Text, screen.tag2Image);
    // The offset i - 1 places the cards at -480, 0 and 480, in the order the options are stored.
    for (int i = 0; i < 3; ++i) screen.options.emplace_back(Card(scene, view, kCardGap * float(i - 1)));
    screen.skipButton = TextButton(scene, "Skip", view, "SKIP", {-220.0f, kButtonsY}, [offer] {
        if (offer) offer->Skip();
    });
    screen.rerollButton = TextButton(scene, "Reroll", view, "REROLL", {220.0f, kButtonsY}, [offer] {
        if (offer) offer->Reroll();
    });

    engine::GameObject* sell = Stretched(scene, "Sell", content);
    screen.sellContent = sell;
    Title(scene, "Title", sell, "<b>SELL A PACT TO MAKE ROOM</b>");
    for (int i = 0; i < ShopScreen::PactSlotLimit; ++i) {
        // The offset i - 2 centres a row of five, from -460 to 460; another slot limit would need
        // another offset.
        PactIcon* icon = PactIconLayout::Build(scene, sell, {kSellIconGap * float(i - 2), 40.0f}, kSellIconSize,
                                               210.0f, 26.0f, glm::vec4(0.35f, 0.2f, 0.25f, 1.0f));
        // The icon reports itself as the chosen one, so a single handler shape serves every slot.
        icon->OnSelected.Subscribe(engine::ListenerKey(icon), [offer](PactIcon* chosen) {
            if (offer) offer->SellPact(chosen);
        });
        screen.pactIcons.emplace_back(icon);
    }
    TextButton(scene, "Cancel", sell, "CANCEL", {0.0f, kButtonsY}, [offer] {
        if (offer) offer->CancelSell();
    });
    // The sell view starts hidden and the offer view does not, so the two do not cover each other
    // at the start.
    sell->SetActive(false);
}

}  // namespace ShopScreenLayout
