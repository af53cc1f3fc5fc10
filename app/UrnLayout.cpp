/*
 * Builds the whole urn menu as a tree of objects and stores its parts in the fields of one
 * UrnScreen, whose methods most buttons call back. Build registers the row templates, then
 * assembles everything under an inactive root, hides the content and only then wakes the root.
 * Later siblings draw over earlier ones, so the order of creation matters for the windows that
 * cover the pages. BindOptions must come after Build, because it relies on the ShowHideActions
 * component that Build puts on the content.
 */
#include "app/UrnLayout.h"

#include <functional>
#include <string>
#include <vector>

#include "app/CodexLayout.h"
#include "app/PactIconLayout.h"
#include "app/UiBlocks.h"
#include "engine/core/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "game/core/GameManager.h"
#include "game/core/PointManager.h"
#include "game/modifiers/DomainIcon.h"
#include "game/pacts/PactIcon.h"
#include "game/presentation/Hoverable.h"
#include "game/progression/StatsManager.h"
#include "game/progression/UrnScreen.h"

namespace {

using engine::TextAlignment;
using UiBlocks::Ink;

const glm::vec2 kCentre = UiBlocks::Centre;
const glm::vec4 kGold = UiBlocks::Gold;
const glm::vec4 kFace = UiBlocks::ButtonColor;
const glm::vec4 kPlate{0.09f, 0.06f, 0.1f, 1.0f};
const glm::vec4 kFrame{0.62f, 0.5f, 0.36f, 1.0f};
constexpr float kIconSize = 110.0f;      // a pact icon's frame, canvas units
constexpr float kIconSpacing = 170.0f;   // from one pact icon to the next, canvas units
constexpr float kFixedRowY = 200.0f;     // the ordinary pacts' row, canvas units from the centre
constexpr float kGenericRowY = -20.0f;   // the generic window's row
constexpr float kDomainRowY = -225.0f;   // the domains' row
constexpr float kDomainSpacing = 250.0f; // from one domain icon to the next

// Runs an action each time its object is shown (the stats page reads the run afresh), and hides the listed objects
// each time it is hidden (the urn's settings panel sits beside the menu, not in it, and must close with it).
class ShowHideActions : public engine::Component {
public:
    // May stay unset: the stats page sets it, while the menu's content uses this component for its
    // hiding alone.
    std::function<void()> onEnable;
    // Handles, so an object destroyed before the menu closes is skipped instead of being reached
    // through a dangling pointer.
    std::vector<engine::Handle<engine::GameObject>> hideWithMe;
    void OnEnable() override {
        if (onEnable) onEnable();
    }
    void OnDisable() override {
        for (const auto& object : hideWithMe)
            if (object) object->SetActive(false);
    }
};

// Makes a rounded face with a centred caption of the same size and runs onClick when it is
// pressed. The face carries the Image, the Hoverable and the Button together, so the tab row can
// fetch the Image back from the returned button.
engine::Button* TextButton(engine::Scene& scene, const char* name, engine::GameObject* parent, glm::vec2 at,
                           glm::vec2 size, const std::string& text, float fontSize, std::function<void()> onClick) {
    engine::Image* face = UiBlocks::Panel(scene, name, parent, kCentre, at, size, kFace, true);
    // Panel switches pointer hits off, so the face has to switch them on again. The caption keeps
    // them off, which leaves the face as the one target.
    face->raycastTarget = true;
    face->gameObject()->AddComponent<Hoverable>();
    auto* button = face->gameObject()->AddComponent<engine::Button>();
    button->onClick.Subscribe(engine::ListenerKey(button), std::move(onClick));
    UiBlocks::Text(scene, "Text", face->gameObject(), kCentre, {0, 0}, size, fontSize, TextAlignment::MIDDLE_CENTER,
                   Ink, text)
        ->raycastTarget = false;
    return button;
}

// An empty rectangle stretched over its parent, so children anchored at the centre are measured
// from the parent's middle. It has no graphic of its own.
engine::GameObject* Page(engine::Scene& scene, const char* name, engine::GameObject* parent) {
    engine::GameObject* page = scene.CreateObject(name, &parent->transform());
    page->AddComponent<engine::RectTransform>()->Stretch();
    return page;
}

// A full-screen panel over the menu that catches the pointer, hidden until its button shows it.
engine::GameObject* Overlay(engine::Scene& scene, const char* name, engine::GameObject* parent, glm::vec2 size) {
    // It is returned still active: the callers fill it first and then hide it themselves.
    engine::GameObject* overlay = Page(scene, name, parent);
    overlay->AddComponent<engine::Image>()->color = glm::vec4(0.03f, 0.02f, 0.04f, 0.85f);
    // The plate is the first child and the callers add their contents to the overlay after it, so
    // those draw on top. It lets the pointer through to the full-screen backdrop behind it.
    UiBlocks::Panel(scene, "Panel", overlay, kCentre, {0, 0}, size, kPlate, true);
    return overlay;
}

void Heading(engine::Scene& scene, engine::GameObject* parent, glm::vec2 at, const std::string& text) {
    UiBlocks::Text(scene, "Heading", parent, kCentre, at, {900, 50}, 34.0f, TextAlignment::MIDDLE_CENTER, kGold, text)
        ->raycastTarget = false;
}

// The row templates: each places what it makes by the siblings before it, the urn having destroyed the old ones.
void RegisterTemplates() {
    engine::Templates::Register(UrnLayout::GenericIconTemplate, [](engine::Transform* at) -> engine::GameObject* {
        // The scene is looked up at each call, since a registered template outlives the Build call
        // that registered it. Without a scene or a parent nothing is made and the result is null.
        engine::Scene* scene = engine::Scene::Current();
        if (!scene || !at) return nullptr;
        // The child count is read before the new icon is added, so it is the icon's own index.
        // Index 0 lands GenericReach steps left of the parent and index GenericReach lands on x =
        // 0. An old icon still attached would push the whole row to the right.
        const float x = kIconSpacing * (float(at->ChildCount()) - float(UrnScreen::GenericReach));
        return PactIconLayout::Build(*scene, &at->gameObject(), {x, 0}, kIconSize, kIconSpacing - 10.0f, 22.0f,
                                     kFrame)
            ->gameObject();
    });
    engine::Templates::Register(UrnLayout::DomainIconTemplate, [](engine::Transform* at) -> engine::GameObject* {
        engine::Scene* scene = engine::Scene::Current();
        if (!scene || !at) return nullptr;
        // Five icons come out centred: indices 0 to 4 give x = -500, -250, 0, 250 and 500. At 230
        // units wide, neighbours are 20 units apart. A sixth would land at 750 and leave the row
        // off centre.
        const float x = kDomainSpacing * float(at->ChildCount()) - 2.0f * kDomainSpacing;
        engine::Image* face = UiBlocks::Panel(*scene, "DomainIcon", &at->gameObject(), kCentre, {x, 0}, {230, 70},
                                              glm::vec4(0.3f, 0.1f, 0.22f, 1.0f), true);
        face->raycastTarget = true;
        auto* icon = face->gameObject()->AddComponent<DomainIcon>();
        icon->nameText = UiBlocks::Text(*scene, "Name", face->gameObject(), kCentre, {0, 0}, {220, 64}, 26.0f,
                                        TextAlignment::MIDDLE_CENTER, Ink);
        icon->nameText->raycastTarget = false;
        return face->gameObject();
    });
}

void BuildPactsPage(engine::Scene& scene, UrnScreen& urn, engine::GameObject* page) {
    Heading(scene, page, {0, kFixedRowY + 115.0f}, "PACTS");
    for (int i = 0; i < UrnScreen::FixedIconCount; ++i) {
        // The 2 centres a row of five: index 0 gives -340, index 2 gives 0 and index 4 gives 340.
        // Another FixedIconCount needs another middle.
        const float x = kIconSpacing * (float(i) - 2.0f);
        // Icons are appended from left to right, so an index in pactIcons is also a place in the
        // row.
        urn.pactIcons.emplace_back(
            PactIconLayout::Build(scene, page, {x, kFixedRowY}, kIconSize, kIconSpacing - 10.0f, 22.0f, kFrame));
    }
    Heading(scene, page, {0, kGenericRowY + 100.0f}, "GENERIC PACTS");
    // A widget of no size, used as the row's origin: the generic icon template places its icons
    // around this point by counting its children. Nothing else may be put under it, or the icons
    // would shift.
    engine::GameObject* generics =
        UiBlocks::Widget(scene, "Generics", page, kCentre, {0, kGenericRowY}, {0, 0})->gameObject();
    urn.genericIconsParent = generics;
    urn.genericPactIcon = UrnLayout::GenericIconTemplate;
    // The click actions capture a handle and test it, so a click that comes after the urn is gone
    // does nothing.
    const engine::Handle<UrnScreen> u(&urn);
    // The side sets all three things: -1 gives the left arrow at x = -540 and steps the list by
    // -1, and 1 gives the mirror image.
    for (int side : {-1, 1})
        TextButton(scene, side < 0 ? "GenericsLeft" : "GenericsRight", page, {side * 540.0f, kGenericRowY}, {80, 80},
                   side < 0 ? "<" : ">", 44.0f, [u, side] {
                       if (u) u->ChangeGenericListIndex(side);
                   });
    Heading(scene, page, {0, kDomainRowY + 75.0f}, "DOMAINS");
    // Another origin of no size, where the domain template counts the children in the same way.
    urn.domainParent = UiBlocks::Widget(scene, "Domains", page, kCentre, {0, kDomainRowY}, {0, 0})->gameObject();
    urn.domainIconPrefab = UrnLayout::DomainIconTemplate;
}

void BuildStatsPage(engine::Scene& scene, engine::GameObject* page) {
    Heading(scene, page, {0, 300}, "THIS RUN");
    engine::Label* lines = UiBlocks::Text(scene, "Lines", page, kCentre, {0, 60}, {900, 360}, 38.0f,
                                          TextAlignment::UPPER_CENTER, Ink);
    lines->raycastTarget = false;
    const engine::Handle<engine::Label> text(lines);
    // The text is put together again at each showing, so the page needs no updates while hidden.
    // The managers are fetched inside the action because they may not exist when the page is
    // built.
    page->AddComponent<ShowHideActions>()->onEnable = [text] {
        if (!text) return;
        const PointManager* points = PointManager::Instance.Get();
        const GameManager* run = GameManager::Instance.Get();
        const StatsManager* statsManager = StatsManager::Instance.Get();
        std::string s;
        // A missing manager counts as 0 here and in the lines below, so the page still opens with
        // all four lines.
        s += "Gold: " + std::to_string(points ? points->CoinCount : 0) + "\n";
        s += "Gold spent: " + std::to_string(points ? points->GoldSpent : 0) + "\n";
        s += "Best round: " + std::to_string(run ? run->topScore : 0) + "\n";
        s += "Rounds played: " + std::to_string(statsManager ? statsManager->ScoreReports.size() : 0);
        text->SetText(s);
    };
}

void BuildHelpPage(engine::Scene& scene, UrnScreen& urn, engine::GameObject* page) {
    // The texts must number exactly HelpPageCount. One too few would leave a null pointer that is
    // then turned into a string, and one too many does not compile. The "1/3" below is written by
    // hand and has to follow the count as well.
    static const char* const kPages[UrnScreen::HelpPageCount] = {
        "<b>THE SHOT</b>\nDrag back from the stick and let go to fire the Opus. Knock the enemy's pieces past the "
        "third circle: each pays Souls.",
        "<b>THE SCORE</b>\nAt the round's end Souls, Albedo and Rubedo are multiplied. Reach the round's goal or the "
        "run is lost.",
        "<b>PACTS</b>\nPacts are bought at the shop's Pact Crystal. Hold at most five, besides the generic ones; sell "
        "one here by clicking it."};
    // The pages lie on top of one another at the same spot, and they enter urn.pages in reading
    // order.
    for (const char* text : kPages) {
        engine::Label* label = UiBlocks::Text(scene, "HelpPage", page, kCentre, {0, 80}, {1100, 420}, 40.0f,
                                              TextAlignment::UPPER_CENTER, Ink, text);
        label->raycastTarget = false;
        urn.pages.emplace_back(label->gameObject());
    }
    urn.pageCount = UiBlocks::Text(scene, "PageCount", page, kCentre, {0, -220}, {200, 60}, 36.0f,
                                   TextAlignment::MIDDLE_CENTER, kGold, "1/3");
    const engine::Handle<UrnScreen> u(&urn);
    TextButton(scene, "PreviousPage", page, {-200, -220}, {80, 80}, "<", 44.0f, [u] {
        if (u) u->PreviousHelpPage();
    });
    TextButton(scene, "NextPage", page, {200, -220}, {80, 80}, ">", 44.0f, [u] {
        if (u) u->NextHelpPage();
    });
}

void BuildFeedback(engine::Scene& scene, UrnScreen& urn, engine::GameObject* c) {
    engine::GameObject* overlay = Overlay(scene, "Feedback", c, {1100, 520});
    UiBlocks::Text(scene, "Title", overlay, kCentre, {0, 190}, {900, 80}, 56.0f, TextAlignment::MIDDLE_CENTER, kGold,
                   "<b>FEEDBACK</b>");
    engine::Image* fieldFace = UiBlocks::Panel(scene, "Field", overlay, kCentre, {0, 50}, {960, 90},
                                               glm::vec4(0.16f, 0.12f, 0.16f, 1.0f), true);
    // The input field sits on this face, so the face must take the pointer again after Panel
    // switched it off.
    fieldFace->raycastTarget = true;
    auto* field = fieldFace->gameObject()->AddComponent<engine::InputField>();
    field->characterLimit = 500;
    field->textComponent = UiBlocks::Text(scene, "Text", fieldFace->gameObject(), kCentre, {0, 0}, {930, 80}, 32.0f,
                                          TextAlignment::MIDDLE_LEFT, Ink);
    // The placeholder shares the typed text's box, font size and alignment, so both begin at the
    // same place.
    engine::Label* placeholder = UiBlocks::Text(scene, "Placeholder", fieldFace->gameObject(), kCentre, {0, 0},
                                                {930, 80}, 32.0f, TextAlignment::MIDDLE_LEFT,
                                                glm::vec4(0.6f, 0.55f, 0.5f, 1.0f), "Tell us what you think...");
    placeholder->raycastTarget = false;
    field->placeholder = placeholder;
    urn.feedbackField = field;
    const engine::Handle<UrnScreen> u(&urn);
    const engine::Handle<engine::GameObject> shown(overlay);
    // The urn sends while the overlay is still showing, and only then is the overlay hidden. Each
    // handle is tested by itself, so the overlay closes even if the urn is gone.
    TextButton(scene, "Send", overlay, {-160, -130}, {280, 90}, "SEND", 40.0f, [u, shown] {
        if (u) u->SendFeedback();
        if (shown) shown->SetActive(false);
    });
    // Going back just hides the overlay: this action neither sends nor clears what was typed.
    TextButton(scene, "Back", overlay, {160, -130}, {280, 90}, "BACK", 40.0f, [shown] {
        if (shown) shown->SetActive(false);
    });
    overlay->SetActive(false);
    urn.feedback = overlay;
}

// A yes-or-no window, returned hidden. Yes runs the given action and does not close the window
// here, while the other button does nothing but close it.
engine::GameObject* Confirmation(engine::Scene& scene, engine::GameObject* c, const char* name, const char* prompt,
                                 const char* yes, std::function<void()> onYes) {
    engine::GameObject* overlay = Overlay(scene, name, c, {1100, 420});
    UiBlocks::Text(scene, "Prompt", overlay, kCentre, {0, 100}, {1000, 90}, 46.0f, TextAlignment::MIDDLE_CENTER, Ink,
                   prompt);
    TextButton(scene, "Yes", overlay, {-180, -80}, {320, 96}, yes, 42.0f, std::move(onYes));
    const engine::Handle<engine::GameObject> shown(overlay);
    TextButton(scene, "No", overlay, {180, -80}, {320, 96}, "STAY", 42.0f, [shown] {
        if (shown) shown->SetActive(false);
    });
    overlay->SetActive(false);
    return overlay;
}

void BuildSellWindow(engine::Scene& scene, UrnScreen& urn, engine::GameObject* c) {
    engine::GameObject* overlay = Overlay(scene, "SellWindow", c, {900, 420});
    urn.sellText = UiBlocks::Text(scene, "SellText", overlay, kCentre, {0, 120}, {860, 80}, 48.0f,
                                  TextAlignment::MIDDLE_CENTER, Ink);
    UiBlocks::Text(scene, "For", overlay, kCentre, {-100, 30}, {120, 60}, 36.0f, TextAlignment::MIDDLE_CENTER, Ink,
                   "for");
    // The amount is a label of its own between the fixed words "for" and "gold", so a new price
    // needs no rebuilt sentence.
    urn.sellAmount = UiBlocks::Text(scene, "SellAmount", overlay, kCentre, {0, 30}, {100, 60}, 44.0f,
                                    TextAlignment::MIDDLE_CENTER, kGold);
    UiBlocks::Text(scene, "Gold", overlay, kCentre, {100, 30}, {120, 60}, 36.0f, TextAlignment::MIDDLE_CENTER, kGold,
                   "gold");
    const engine::Handle<UrnScreen> u(&urn);
    const engine::Handle<engine::GameObject> shown(overlay);
    // Selling only calls the urn, and this action does not hide the window. Keeping the pact hides
    // it first and then has the urn reset its selection.
    TextButton(scene, "Sell", overlay, {-160, -100}, {280, 90}, "SELL", 40.0f, [u] {
        if (u) u->ConfirmSellPact();
    });
    TextButton(scene, "Keep", overlay, {160, -100}, {280, 90}, "KEEP", 40.0f, [u, shown] {
        if (shown) shown->SetActive(false);
        if (u) u->ResetPactSelection();
    });
    overlay->SetActive(false);
    urn.sellWindow = overlay;
}

}  // namespace

namespace UrnLayout {

UrnScreen* Build(engine::Scene& scene, engine::GameObject* canvas) {
    // The urn refers to its row icons by template name, so the names are registered before it can
    // wake and ask for them.
    RegisterTemplates();
    // Built whole before the menu wakes, so it finds its fixed icons to listen to.
    engine::GameObject* root = scene.CreateObject("UrnScreen", &canvas->transform());
    root->SetActive(false);
    root->AddComponent<engine::RectTransform>()->Stretch();
    auto* urn = root->AddComponent<UrnScreen>();
    urn->LocksUI = true;
    // The visible menu is a child of the root, so closing it hides this object while the root and
    // its UrnScreen stay active.
    engine::GameObject* c = Page(scene, "Content", root);
    c->AddComponent<engine::Image>()->color = glm::vec4(0.04f, 0.02f, 0.05f, 0.8f);
    urn->content = c;
    const engine::Handle<UrnScreen> u(urn);

    UiBlocks::Text(scene, "Title", c, kCentre, {0, 470}, {1200, 100}, 72.0f, TextAlignment::MIDDLE_CENTER, kGold,
                   "<b>THE URN</b>")
        ->raycastTarget = false;

    // The tabs.
    struct Tab {
        const char* name;
        const char* text;
        // Tells which UrnScreen field receives this tab's face, so one loop can fill six different
        // fields.
        engine::Handle<engine::Image> UrnScreen::*field;
        std::function<void()> open;
    };
    const Tab tabs[] = {
        {"PactsTab", "PACTS", &UrnScreen::pactsButton, [u] { if (u) u->EnableAllRarities(); }},
        {"StatsTab", "STATS", &UrnScreen::statsButton, [u] { if (u) u->OpenStats(); }},
        {"CodexTab", "CODEX", &UrnScreen::codexButton, [u] { if (u) u->OpenCodex(); }},
        {"OptionsTab", "OPTIONS", &UrnScreen::optionsButton, [u] { if (u) u->OpenOptions(); }},
        {"HelpTab", "HELP", &UrnScreen::helpButton, [u] { if (u) u->OpenHelp(); }},
        // No tab operation shows the feedback page: its own button does, over the page in view.
        {"FeedbackTab", "FEEDBACK", &UrnScreen::feedbackButton, [u] {
             if (u && u->feedback) u->feedback->SetActive(true);
         }},
    };
    // The 6 must match the number of tabs, and 2.5 is the middle of indices 0 to 5. The tabs sit
    // at x = -650, -390, -130, 130, 390 and 650, with 20 units between faces 240 wide.
    for (int i = 0; i < 6; ++i) {
        engine::Button* button = TextButton(scene, tabs[i].name, c, {260.0f * (float(i) - 2.5f), 375.0f}, {240, 76},
                                            tabs[i].text, 32.0f, tabs[i].open);
        (urn->*tabs[i].field) = button->gameObject()->GetComponent<engine::Image>();
    }

    engine::GameObject* pactsPage = Page(scene, "PactsPage", c);
    BuildPactsPage(scene, *urn, pactsPage);
    urn->pacts = pactsPage;
    engine::GameObject* statsPage = Page(scene, "StatsPage", c);
    BuildStatsPage(scene, statsPage);
    // The stats and help pages start hidden and the pacts page does not, so the pacts are the page
    // set to show first.
    statsPage->SetActive(false);
    urn->stats = statsPage;
    engine::GameObject* helpPage = Page(scene, "HelpPage", c);
    BuildHelpPage(scene, *urn, helpPage);
    helpPage->SetActive(false);
    urn->help = helpPage;

    // Made after the three pages, so it draws over them. It belongs to the content and not to a
    // page, so a change of page does not hide it.
    urn->selectionText = UiBlocks::Text(scene, "SelectionText", c, kCentre, {0, 300}, {1400, 70}, 44.0f,
                                        TextAlignment::MIDDLE_CENTER, kGold);
    urn->selectionText->raycastTarget = false;
    urn->selectionText->gameObject()->SetActive(false);

    // Out of the run, and back to it.
    TextButton(scene, "Resume", c, {-420, -420}, {360, 96}, "RESUME", 42.0f, [u] {
        if (u) u->DisableScreen();
    });
    // Both confirmations are made before the buttons that open them, because those buttons capture
    // their handles. That leaves them beneath the buttons in drawing order until they are raised
    // further down.
    urn->quitToMenu = Confirmation(scene, c, "QuitToMenu", "Leave the run for the main menu?", "LEAVE", [u] {
        if (u) u->QuitToMainMenu();
    });
    urn->quitToDesktop = Confirmation(scene, c, "QuitToDesktop", "Quit the game?", "QUIT", [u] {
        if (u) u->QuitToDesktop();
    });
    const engine::Handle<engine::GameObject> toMenu(urn->quitToMenu), toDesktop(urn->quitToDesktop);
    TextButton(scene, "MainMenu", c, {0, -420}, {360, 96}, "MAIN MENU", 42.0f, [toMenu] {
        if (toMenu) toMenu->SetActive(true);
    });
    TextButton(scene, "Desktop", c, {420, -420}, {360, 96}, "DESKTOP", 42.0f, [toDesktop] {
        if (toDesktop) toDesktop->SetActive(true);
    });
    // Drawn over everything above, in this order.
    BuildFeedback(scene, *urn, c);
    BuildSellWindow(scene, *urn, c);
    // Moves the two confirmations past the buttons, the feedback overlay and the sell window, so
    // an open one covers them all.
    urn->quitToMenu->transform().SetAsLastSibling();
    urn->quitToDesktop->transform().SetAsLastSibling();

    CodexLayout layout = CodexLayout::Build(scene, c);
    urn->codex = layout.root;

    // Has nothing to do yet. BindOptions looks for this component and adds the settings panel to
    // its list.
    c->AddComponent<ShowHideActions>();
    // The content is hidden before the root wakes, so the urn starts with its menu closed. In the
    // reverse order the menu would be active for a moment and its components would be enabled.
    c->SetActive(false);
    root->SetActive(true);
    return urn;
}

// The settings panel lives beside the menu on the canvas; it closes whenever the menu does.
void BindOptions(UrnScreen& urn, engine::GameObject* optionsPage) {
    urn.options = optionsPage;
    // Without content there is nothing whose hiding could close the panel, so only the options
    // field is set.
    if (!urn.content) return;
    // This adds to the list and replaces nothing, so a panel bound earlier would still be hidden
    // along with the menu.
    if (auto* hide = urn.content->GetComponent<ShowHideActions>()) hide->hideWithMe.emplace_back(optionsPage);
}

}  // namespace UrnLayout
