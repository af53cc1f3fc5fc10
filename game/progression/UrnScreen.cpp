/*
 * Runs the in-run menu as one screen: ShowPage switches its pages, and ShowPacts rebuilds the
 * icons from PactManager and stores the filters that later scrolling reads again. Opening hides
 * the shop or the dialogue box and notes it in two flags; DisableScreen uses them to bring those
 * back, DisableInstantly drops them. While selectingPact is set DisableScreen refuses to close,
 * and a click on an icon only fills SelectedPact, which ends the wait in PactSelection. Outside a
 * selection the same click also opens the sell window.
 */
#include "game/progression/UrnScreen.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/services/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "game/core/EventManager.h"
#include "game/core/Game.h"
#include "game/core/GameManager.h"
#include "game/core/GameResources.h"
#include "game/core/PointManager.h"
#include "game/modifiers/DomainIcon.h"
#include "game/modifiers/DomainManager.h"
#include "game/pacts/Pact.h"
#include "game/pacts/PactAsset.h"
#include "game/pacts/PactIcon.h"
#include "game/pacts/PactManager.h"
#include "game/presentation/EnemyScreen.h"
#include "game/presentation/FXManager.h"
#include "game/presentation/GameUI.h"
#include "game/presentation/MusicManager.h"
#include "game/presentation/PointsScreen.h"
#include "game/presentation/RoundEndScreen.h"
#include "game/presentation/Tooltip.h"
#include "game/progression/ShopScreen.h"
#include "game/progression/StatsManager.h"

namespace {

// Takes a pointer to a GameUI handle member, so one helper serves every screen. Gives null when
// there is no GameUI or the handle is empty, and callers test for that.
template <class Screen>
Screen* Find(engine::Handle<Screen> GameUI::*screen) {
    return GameUI::Instance ? (GameUI::Instance.Get()->*screen).Get() : nullptr;
}

void CompressAudio(bool b) {
    if (MusicManager* music = MusicManager::Instance.Get()) music->CompressAudio(b);
}

bool EnemyPresent() { return GameManager::Instance && GameManager::Instance->CurrentEnemy(); }

// A pact without an asset counts as ordinary: it takes up one of the five fixed slots, although
// Shows then keeps its icon hidden.
bool IsGeneric(const Pact& pact) { return pact.AssetReference && pact.AssetReference->HasTag(AbilityTag::GENERIC); }

void Show(const engine::Handle<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

void DestroyObject(engine::GameObject* go) {
    if (engine::Scene* scene = engine::Scene::Current(); scene && go) scene->Destroy(go);
}

}  // namespace

const std::vector<Rarity>& UrnScreen::AllRarities() {
    static const std::vector<Rarity> all = {Rarity::COMMON, Rarity::RARE, Rarity::LEGENDARY};
    return all;
}

// The level test applies only when upgradeable is set: a pact at level 2 of 3 passes, one at 3 of
// 3 does not. Without it a pact at its maximum is shown too.
bool UrnScreen::Shows(const Pact& pact, const std::vector<Rarity>& allowedRarities, bool upgradeable) {
    if (!pact.AssetReference) return false;
    const Rarity rarity = pact.AssetReference->Rarity;
    if (std::find(allowedRarities.begin(), allowedRarities.end(), rarity) == allowedRarities.end()) return false;
    return !upgradeable || pact.Level() != pact.MaxLevel();
}

bool UrnScreen::AnySelectable(const std::vector<Rarity>& allowedRarities, bool upgradeable) {
    const PactManager* manager = PactManager::Instance.Get();
    if (!manager) return false;
    // Only the first five ordinary pacts have icons; every generic one can be scrolled to.
    int ordinary = 0;
    for (const Pact* pact : manager->RegisteredPacts) {
        const bool generic = IsGeneric(*pact);
        // Ordinary pacts are counted before the filters run, because ShowPacts hands out its slots
        // in the same way. If only the sixth ordinary pact matches, it has no icon to click and
        // the answer is false.
        if (!generic && ordinary++ >= FixedIconCount) continue;
        if (Shows(*pact, allowedRarities, upgradeable)) return true;
    }
    return false;
}

void UrnScreen::Awake() {
    GameScreen::Awake();
    for (const engine::Handle<PactIcon>& icon : pactIcons)
        if (icon) icon->OnSelected.Subscribe(this, &UrnScreen::OnPactIconSelected);
}

void UrnScreen::OnDisable() {
    for (const engine::Handle<PactIcon>& icon : pactIcons)
        if (icon) icon->OnSelected.Unsubscribe(this, &UrnScreen::OnPactIconSelected);
}

void UrnScreen::HideConfirmations() {
    Show(quitToMenu, false);
    Show(quitToDesktop, false);
}

void UrnScreen::EnableScreen() {
    // The round-end screen goes first: while it is up nothing here changes, the minimised flags
    // included.
    if (RoundEndScreen* tally = Find(&GameUI::RoundEndScreen); tally && tally->ScreenEnabled()) return;
    // Tested before the base call, so opening a menu that is already open plays no sound.
    if (!ScreenEnabled())
        if (FXManager* fx = FXManager::Instance.Get()) fx->PlaySFX("UrnOpen");
    GameScreen::EnableScreen();
    if (EnemyPresent())
        if (PointsScreen* hud = Find(&GameUI::PointsScreen)) hud->DisableInstantly();
    // The flag is only raised here, never lowered. A second call on an open menu finds the shop
    // already hidden and still remembers to bring it back.
    if (ShopScreen* shop = Find(&GameUI::ShopScreen); shop && shop->ScreenEnabled()) {
        shop->DisableInstantly();
        shopMinimized = true;
    }
    if (EnemyScreen* box = Find(&GameUI::EnemyScreen); box && box->DisplayingMessage()) {
        box->DisableInstantly();
        enemyMinimized = true;
    }
    SetTabsClickable(true);
    if (selectionText) selectionText->SetText("");
    CompressAudio(true);
}

void UrnScreen::DisableScreen() {
    // The player must pick a pact first.
    if (selectingPact) return;
    // Closing a closed menu must not touch the audio, the tabs or the screens that are showing
    // now.
    if (!ScreenEnabled()) return;
    HideConfirmations();
    SetTabsClickable(false);
    Show(sellWindow, false);
    if (Tooltip::Instance) Tooltip::Instance->HideInfo(nullptr, true);
    CompressAudio(false);
    // Over a live enemy or a minimised shop there is no time for a fade: what the menu covered comes straight back.
    if (shopMinimized || EnemyPresent()) GameScreen::DisableInstantly();
    else GameScreen::DisableScreen();
    EnemyScreen* box = Find(&GameUI::EnemyScreen);
    if (box && box->DisplayingMessage()) box->ShowGraphics(true);
    if (shopMinimized) {
        shopMinimized = false;
        if (ShopScreen* shop = Find(&GameUI::ShopScreen)) shop->EnableScreen();
    }
    if (enemyMinimized) {
        enemyMinimized = false;
        if (box) {
            box->EnableScreen();
            box->ShowGraphics(true);
        }
    }
    if (EnemyPresent())
        if (PointsScreen* hud = Find(&GameUI::PointsScreen)) hud->EnableScreen();
}

// There is no selectingPact check here, so this closes the menu even while the player is choosing.
void UrnScreen::DisableInstantly() {
    HideConfirmations();
    CompressAudio(false);
    GameScreen::DisableInstantly();
    // Whoever closes the menu at once (the round's end, the roulette's prize) has its own screen to show: what the
    // menu minimised is not brought back, now or at a later close.
    shopMinimized = false;
    enemyMinimized = false;
}

void UrnScreen::OpenMenu() {
    if (!ScreenEnabled()) EnableScreen();
}

// Works on an open menu as well: the page is rebuilt and OpenMenu then has nothing to do.
void UrnScreen::EnableAllRarities() {
    ShowPacts(AllRarities(), false);
    OpenMenu();
}

// Compares the addresses of the handles, not the objects they refer to, so the argument must be
// one of the five members itself. A copy of a handle would match none of them and hide every page.
void UrnScreen::ShowPage(const engine::Handle<engine::GameObject>& page) {
    for (const engine::Handle<engine::GameObject>* each : {&pacts, &stats, &codex, &options, &help})
        Show(*each, each == &page);
}

void UrnScreen::ScaleTabs(float pactsScale, float statsScale, float codexScale) {
    const std::pair<const engine::Handle<engine::Image>*, float> tabs[] = {
        {&pactsButton, pactsScale}, {&statsButton, statsScale}, {&codexButton, codexScale}};
    for (const auto& [tab, scale] : tabs)
        if (engine::Image* image = tab->Get()) image->transform().SetLocalScale(glm::vec3(scale));
}

// Covers the three page tabs; the options and help buttons keep their state. A tab without a
// Button component is skipped.
void UrnScreen::SetTabsClickable(bool clickable) {
    for (const engine::Handle<engine::Image>* tab : {&pactsButton, &statsButton, &codexButton})
        if (engine::Image* image = tab->Get())
            if (engine::Button* button = image->gameObject()->GetComponent<engine::Button>())
                button->interactable = clickable;
}

void UrnScreen::ShowTabs(bool shown) {
    for (const engine::Handle<engine::Image>* tab : {&pactsButton, &statsButton, &codexButton, &optionsButton, &helpButton})
        if (engine::Image* image = tab->Get()) image->gameObject()->SetActive(shown);
}

void UrnScreen::ShowPacts(const std::vector<Rarity>& allowedRarities, bool upgradeable) {
    // The filters are stored first because RefreshGenerics reads the members, both below and at
    // each later scroll.
    allowedRarity = allowedRarities;
    upgradeableOnly = upgradeable;
    ShowPage(pacts);
    ShowTabs(true);
    ScaleTabs(ActiveTabScale, InactiveTabScale, InactiveTabScale);

    std::vector<Pact*> ordinary;
    // Generic pacts are kept as handles since they are read again on later scrolls, when a pact
    // may be gone. The ordinary ones are needed only within this call, so plain pointers do.
    generics.clear();
    if (const PactManager* manager = PactManager::Instance.Get())
        for (Pact* pact : manager->RegisteredPacts) {
            if (IsGeneric(*pact)) generics.emplace_back(pact);
            else ordinary.push_back(pact);
        }
    for (std::size_t i = 0; i < pactIcons.size() && i < std::size_t(FixedIconCount); ++i) {
        PactIcon* icon = pactIcons[i].Get();
        if (!icon) continue;
        icon->ResetIcon();
        if (i < ordinary.size()) {
            icon->SetPact(ordinary[i], upgradeableOnly);
            // Slot i belongs to the i-th ordinary pact whether or not it passes the filters. With
            // a common and then a legendary pact and only LEGENDARY allowed, slot 0 is hidden and
            // slot 1 shows; nothing moves up.
            icon->gameObject()->SetActive(Shows(*ordinary[i], allowedRarity, upgradeableOnly));
        } else {
            // An empty slot tells the player how many more pacts fit; a selection has no use for it.
            icon->SetPact(nullptr, upgradeableOnly);
            icon->gameObject()->SetActive(!selectingPact);
        }
    }
    // Puts the window back at the start of the list: centre 2 covers indexes 0 to 4.
    genericListIndex = GenericReach;
    RefreshGenerics();
    RefreshDomains();
}

std::vector<Pact*> UrnScreen::ShownGenerics(bool levelFilter) const {
    std::vector<Pact*> out;
    // Handles of destroyed pacts come back null and are left out, so a window index counts only
    // pacts that still exist and pass the filters.
    for (const engine::Handle<Pact>& handle : generics)
        if (Pact* pact = handle.Get(); pact && Shows(*pact, allowedRarity, levelFilter && upgradeableOnly))
            out.push_back(pact);
    return out;
}

void UrnScreen::RefreshGenerics() {
    for (const engine::Handle<PactIcon>& icon : genericIconList)
        if (icon) DestroyObject(icon->gameObject());
    genericIconList.clear();
    const std::vector<Pact*> shown = ShownGenerics(true);
    engine::Transform* parent = genericIconsParent ? &genericIconsParent->transform() : &transform();
    // The window can reach past the list. With three pacts and centre 2 it covers 0 to 4, and
    // indexes 3 and 4 are skipped.
    for (int i = genericListIndex - GenericReach; i <= genericListIndex + GenericReach; ++i) {
        if (i < 0 || i >= int(shown.size())) continue;
        engine::GameObject* made = engine::Templates::Instantiate(genericPactIcon, parent);
        if (!made) return;  // the template is missing: one error is enough
        PactIcon* icon = made->GetComponentInChildren<PactIcon>(true);
        if (!icon) {
            // An instance without a PactIcon is of no use and would stay under the parent, where
            // nothing tracks it for the next rebuild.
            DestroyObject(made);
            return;
        }
        icon->SetPact(shown[std::size_t(i)], upgradeableOnly);
        // Awake subscribes only the fixed icons, so each icon made here needs its own subscription
        // or its clicks would go unheard.
        icon->OnSelected.Subscribe(this, &UrnScreen::OnPactIconSelected);
        genericIconList.emplace_back(icon);
    }
}

void UrnScreen::ChangeGenericListIndex(int delta) {
    // Five fit the window: only a sixth gives the arrows something to do.
    const int count = int(ShownGenerics(false).size());
    if (count < 2 * GenericReach + 2) return;
    // Keeps the whole window inside the list. With seven generic pacts the centre stays within 2
    // and 4, so at 4 the window covers the last five, indexes 2 to 6.
    const int index = std::clamp(genericListIndex + delta, GenericReach, count - GenericReach - 1);
    // At either end the clamp gives the same centre back, and the icons are not rebuilt for
    // nothing.
    if (index == genericListIndex) return;
    genericListIndex = index;
    RefreshGenerics();
}

// Rebuilds the whole row, one icon for each registered domain. The old icons go even when there is
// no DomainManager, which leaves the row empty.
void UrnScreen::RefreshDomains() {
    for (const engine::Handle<DomainIcon>& icon : domainIcons)
        if (icon) DestroyObject(icon->gameObject());
    domainIcons.clear();
    const DomainManager* manager = DomainManager::Instance.Get();
    if (!manager) return;
    engine::Transform* parent = domainParent ? &domainParent->transform() : &transform();
    for (Domain* domain : manager->RegisteredDomains) {
        engine::GameObject* made = engine::Templates::Instantiate(domainIconPrefab, parent);
        if (!made) return;
        DomainIcon* icon = made->GetComponentInChildren<DomainIcon>(true);
        if (!icon) {
            DestroyObject(made);
            return;
        }
        icon->SetDomain(domain);
        domainIcons.emplace_back(icon);
    }
}

// The rarities and the message are taken by value because the routine is suspended while the
// player chooses, and references to a caller's temporaries could dangle by then.
engine::Routine UrnScreen::PactSelection(std::vector<Rarity> allowedRarities, bool upgradeable,
                                         std::string selectionMessage) {
    // Set before ShowPacts, which reads it to hide the empty slots.
    selectingPact = true;
    ShowPacts(allowedRarities, upgradeable);
    // ShowPacts has just shown the tabs, so hiding them has to follow it; they would otherwise
    // lead the player off the page in the middle of a choice.
    ShowTabs(false);
    EnableScreen();
    // An icon clicked earlier, for the sell window, may still be stored here and would end the
    // wait at once.
    SelectedPact = nullptr;
    if (selectionText) {
        selectionText->SetText(selectionMessage);
        selectionText->gameObject()->SetActive(true);
    }
    // The caller's routine runs this one, so the menu may go with the scene while it waits.
    const engine::Handle<UrnScreen> self(this);
    // A menu that is gone also ends the wait, or the caller's routine would hang on it for good.
    auto picked = [self] { return !self || bool(self->SelectedPact); };
    co_await engine::WaitUntil(picked);
    // No member may be touched past this point once the menu is gone.
    if (!self) co_return;
    if (selectionText) {
        selectionText->SetText("");
        selectionText->gameObject()->SetActive(false);
    }
    // From here DisableScreen works again. SelectedPact is left set, since the caller reads it
    // next.
    selectingPact = false;
}

void UrnScreen::ResetPactSelection() { SelectedPact = nullptr; }

void UrnScreen::OnPactIconSelected(PactIcon* icon) {
    if (!icon) return;
    // Outside a selection a click is an offer to sell: the window names the pact and the price,
    // and nothing is sold until ConfirmSellPact runs.
    if (!selectingPact) {
        Pact* pact = icon->ReferencePact.Get();
        if (sellText) sellText->SetText("Sell " + (pact ? pact->PactName : std::string()) + "?");
        const PointManager* points = PointManager::Instance.Get();
        if (sellAmount) sellAmount->SetText(std::to_string(points ? points->PactSellAmount : 0));
        Show(sellWindow, true);
    }
    // Stored in both modes: PactSelection waits for it, and ConfirmSellPact reads it to know what
    // to sell.
    SelectedPact = icon;
}

void UrnScreen::ConfirmSellPact() {
    PactIcon* icon = SelectedPact.Get();
    if (!icon) return;
    // Sold before ShowPacts runs, so the rebuilt page no longer holds the pact. That rebuild also
    // destroys the generic icons, so icon must not be used after it.
    if (Pact* pact = icon->ReferencePact.Get()) SellPact(pact);
    Show(sellWindow, false);
    ShowPacts(AllRarities(), false);
    SelectedPact = nullptr;
}

void UrnScreen::SellPact(Pact* pact) {
    if (!pact) return;
    if (PactManager* manager = PactManager::Instance.Get()) manager->DestroyPact(pact);
    if (PointManager* points = PointManager::Instance.Get()) points->AddCoins(points->PactSellAmount);
}

void UrnScreen::OpenStats() {
    ShowPage(stats);
    ScaleTabs(InactiveTabScale, ActiveTabScale, InactiveTabScale);
    OpenMenu();
}

void UrnScreen::OpenCodex() {
    ShowPage(codex);
    ScaleTabs(InactiveTabScale, InactiveTabScale, ActiveTabScale);
    OpenMenu();
}

void UrnScreen::OpenOptions() {
    ShowPage(options);
    // None of the three tabs stands for this page, so they all get the same size.
    ScaleTabs(ActiveTabScale, ActiveTabScale, ActiveTabScale);
    OpenMenu();
}

void UrnScreen::OpenHelp() {
    // Help works as a toggle: asked for while its page is active, it goes back to the pacts page.
    if (help && help->ActiveSelf()) {
        EnableAllRarities();
        return;
    }
    ShowPage(help);
    ScaleTabs(InactiveTabScale, InactiveTabScale, InactiveTabScale);
    // Each opening starts at the first page, wherever the reader left off.
    currentPage = 0;
    UpdateHelpPages();
    OpenMenu();
}

void UrnScreen::NextHelpPage() {
    // Pages count from 0, so with three of them the index stays within 0 and 2. Going on from the
    // last page stays there and does not wrap round.
    currentPage = std::clamp(currentPage + 1, 0, HelpPageCount - 1);
    UpdateHelpPages();
}

void UrnScreen::PreviousHelpPage() {
    currentPage = std::clamp(currentPage - 1, 0, HelpPageCount - 1);
    UpdateHelpPages();
}

void UrnScreen::UpdateHelpPages() {
    // The index is shown one higher: page 0 reads "1/3".
    if (pageCount) pageCount->SetText(std::to_string(currentPage + 1) + "/" + std::to_string(HelpPageCount));
    for (std::size_t i = 0; i < pages.size(); ++i) Show(pages[i], int(i) == currentPage);
}

void UrnScreen::SendFeedback() {
    engine::InputField* field = feedbackField.Get();
    const std::string text = field ? field->Text() : std::string();
    if (StatsManager* statsManager = StatsManager::Instance.Get()) statsManager->SaveFeedback(text);
    if (field) field->SetText("");
}

void UrnScreen::QuitToDesktop() {
    // A round on the board is not saved: the saved run keeps what its last save point wrote.
    if (!Game::Instance || !Game::Instance->GameActive()) GameResources::SaveCurrentGameState();
    // Set before Quit is called, so the flag already holds while the game shuts down.
    if (StatsManager* statsManager = StatsManager::Instance.Get()) statsManager->QuittingToDesktop = true;
    engine::Application::Quit();
}

void UrnScreen::QuitToMainMenu() {
    // Saved first, while the run's state is still in place; the scene is loaded last, because this
    // menu may go with the one it replaces.
    if (!Game::Instance || !Game::Instance->GameActive()) GameResources::SaveCurrentGameState();
    EventManager::ClearListeners();
    if (MusicManager* music = MusicManager::Instance.Get()) music->ResetCompression();
    if (engine::Engine* e = engine::Engine::Instance()) e->LoadScene("Main");
}
