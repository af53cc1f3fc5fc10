#pragma once
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "game/pacts/Rarity.h"
#include "game/presentation/GameScreen.h"

namespace engine {
class Image;
class InputField;
class Label;
}  // namespace engine
class DomainIcon;
class Pact;
class PactIcon;

// The in-run menu behind the urn: the player's pacts (five fixed icons for the ordinary ones, a scrolling window of
// five for the generic ones) and the domains in force, the stats, codex, options and help pages, selling a pact, the
// feedback field and the two ways out of the run.
//
// It is also the game's pact picker. A caller that needs the player to choose one of their pacts runs PactSelection
// and, once it ends, reads SelectedPact->ReferencePact, calls ResetPactSelection and closes the menu:
//
//     if (!UrnScreen::AnySelectable(rarities, true)) { ...nothing to pick...; co_return; }
//     co_await urn->PactSelection(rarities, true, "CHOOSE A PACT TO UPGRADE");
//     Pact* picked = urn->SelectedPact ? urn->SelectedPact->ReferencePact.Get() : nullptr;
//     urn->ResetPactSelection();
//     urn->DisableScreen();
//
// The selection cannot be closed by the player, so a caller must first make sure there is something to pick.
class UrnScreen : public GameScreen {
public:
    static constexpr float ActiveTabScale = 1.0f;     // the tab of the page shown, relative size
    static constexpr float InactiveTabScale = 0.85f;  // the other tabs, relative size
    static constexpr int FixedIconCount = 5;          // the ordinary pacts the player can hold
    static constexpr int GenericReach = 2;            // generic icons either side of the window's centre
    static constexpr int HelpPageCount = 3;

    // The icon the player clicked last; read by whoever ran PactSelection.
    engine::Handle<PactIcon> SelectedPact;

    std::vector<engine::Handle<PactIcon>> pactIcons;  // the fixed icons of the ordinary pacts
    // The pages: every tab operation shows exactly one of the first five; feedback is shown by its own button.
    engine::Handle<engine::GameObject> pacts, stats, codex, options, feedback, help;
    engine::Handle<engine::Image> pactsButton, statsButton, codexButton, optionsButton, feedbackButton, helpButton;
    engine::Handle<engine::InputField> feedbackField;
    engine::Handle<engine::GameObject> genericIconsParent;
    engine::Handle<engine::Label> selectionText;  // the selection message, shown only while selecting
    engine::Handle<engine::GameObject> quitToMenu, quitToDesktop;  // the two confirmations
    engine::Handle<engine::GameObject> sellWindow;
    engine::Handle<engine::Label> sellText, sellAmount;
    // Template paths of one domain icon and one generic pact icon. The row has no layout of its own: a template
    // places what it makes by the siblings before it, and the old icons are gone before the new ones are made.
    std::string domainIconPrefab;
    engine::Handle<engine::GameObject> domainParent;
    std::string genericPactIcon;
    std::vector<engine::Handle<engine::GameObject>> pages;  // the help pages
    engine::Handle<engine::Label> pageCount;
    int currentPage = 0;

    std::vector<engine::Handle<PactIcon>> genericIconList;  // the generic icons shown now
    std::vector<Rarity> allowedRarity;                      // rarities the pact pages show
    bool upgradeableOnly = false;                           // show only pacts below their maximum level
    bool shopMinimized = false;   // the shop screen was hidden when the menu opened
    bool enemyMinimized = false;  // the dialogue box was hidden when the menu opened
    bool selectingPact = false;
    std::vector<engine::Handle<Pact>> generics;  // the registered pacts tagged GENERIC, in registration order
    int genericListIndex = GenericReach;         // centre of the generic window
    std::vector<engine::Handle<DomainIcon>> domainIcons;

    static const std::vector<Rarity>& AllRarities();
    // Whether the pact pages show this pact under these filters.
    static bool Shows(const Pact& pact, const std::vector<Rarity>& allowedRarities, bool upgradeableOnly);
    // Whether a selection under these filters has anything for the player to pick.
    static bool AnySelectable(const std::vector<Rarity>& allowedRarities, bool upgradeableOnly);

    void Awake() override;
    void OnDisable() override;

    void EnableScreen() override;
    void DisableScreen() override;
    void DisableInstantly() override;

    // The pacts page with every rarity and no level filter; opens the menu if it is not shown.
    void EnableAllRarities();
    void ShowPacts(const std::vector<Rarity>& allowedRarities, bool upgradeableOnly);
    // Opens the menu in selection mode and ends once the player has clicked one of the pacts shown; the menu stays
    // open. The urn's MenuEnabled is not consulted.
    engine::Routine PactSelection(std::vector<Rarity> allowedRarities, bool upgradeableOnly,
                                  std::string selectionMessage);
    void ResetPactSelection();
    void OnPactIconSelected(PactIcon* icon);

    // The sell window's button: sells the selected icon's pact.
    void ConfirmSellPact();
    // Removes the pact for good and pays PointManager's PactSellAmount; the shop's sell view uses it too.
    static void SellPact(Pact* pact);

    void ChangeGenericListIndex(int delta);
    void RefreshGenerics();
    void RefreshDomains();

    void OpenStats();
    void OpenCodex();
    void OpenOptions();
    void OpenHelp();
    void NextHelpPage();
    void PreviousHelpPage();
    void OpenFeedback() {}
    // Sends the field's text (an empty one too) to the statistics server as feedback and empties the field.
    void SendFeedback();

    // Both save the run only when no round is on the board: a save mid-round would resume a round half played.
    void QuitToDesktop();
    // Then the bus forgets every listener, the music is clear again and the scene "Main" is loaded afresh.
    void QuitToMainMenu();

private:
    void ShowPage(const engine::Handle<engine::GameObject>& page);
    void ScaleTabs(float pactsScale, float statsScale, float codexScale);
    void SetTabsClickable(bool clickable);
    void ShowTabs(bool shown);
    void UpdateHelpPages();
    void HideConfirmations();
    void OpenMenu();
    // The generics shown under the filters; the scroll counts them without the level filter.
    std::vector<Pact*> ShownGenerics(bool levelFilter) const;
};
