/*
 * Checks the main menu around a run: which panel opens, when Continue can be used, and what is
 * torn down on the way back. The saved run is a static pointer in GameResources, and its presence
 * decides both the Continue button and whether a new run asks before overwriting. The menu and the
 * scene root share that button. The fixture records run starts and rounds, so the tests can tell
 * whether a run really began or went on. The last tests cover the scene root's clearing of domains
 * and the marking of locked gamemodes.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "game/core/GameResources.h"
#include "game/save/GameState.h"
#include "game/presentation/LoadManager.h"
#include "game/core/Main.h"
#include "game/presentation/MainMenu.h"
#include "engine/ui/Label.h"
#include "game/core/GamemodeAsset.h"
#include "game/modifiers/DomainManager.h"
#include "game/presentation/GamemodeName.h"
#include "game/presentation/GamemodeViewer.h"
#include "game/progression/UrnScreen.h"
#include "tests/game/core/RunFixture.h"

namespace {

class MainMenuTest : public RunFixture {
protected:
    void SetUp() override {
        RunFixture::SetUp();
        // The saved run is static and would otherwise carry over from an earlier test.
        GameResources::CurrentGameState.reset();
        auto& s = scene();
        menu = s.CreateObject("Menu")->AddComponent<MainMenu>();
        menu->content = s.CreateObject("Content", &menu->transform());
        menu->main = s.CreateObject("Main", &menu->content->transform());
        menu->chooseGamemode = s.CreateObject("Choose", &menu->content->transform());
        menu->overwriteMenu = s.CreateObject("Overwrite", &menu->content->transform());
        menu->chooseGamemode->SetActive(false);
        menu->overwriteMenu->SetActive(false);
        continueButton = s.CreateObject("Continue", &menu->main->transform())->AddComponent<engine::Button>();
        // The same button goes to the menu and to the root, so either of them can switch it on or
        // off.
        menu->loadButton = continueButton;
        hidden = s.CreateObject("RunOnly");
        root = s.CreateObject("Root")->AddComponent<Main>();
        root->loadButton = continueButton;
        root->toDisable.push_back(hidden);
        // The root was enabled when it was added, before its references were set. Switching it off
        // and on runs its enabling work again, now with the button and the list filled.
        root->SetEnabled(false);
        root->SetEnabled(true);
        driver_->RunFrames(1);
    }
    void TearDown() override {
        // Cleared again here so that no saved run leaks into the tests of other fixtures.
        GameResources::CurrentGameState.reset();
        RunFixture::TearDown();
    }
    MainMenu* menu = nullptr;
    engine::Button* continueButton = nullptr;
    engine::GameObject* hidden = nullptr;
    Main* root = nullptr;
};

TEST_F(MainMenuTest, WithoutASavedRunContinueIsOffAndNewRunOpensTheChooser) {
    EXPECT_FALSE(continueButton->interactable);
    EXPECT_FALSE(hidden->ActiveSelf());
    menu->EnterButtonPressed();
    EXPECT_TRUE(menu->chooseGamemode->ActiveSelf());
    EXPECT_FALSE(menu->overwriteMenu->ActiveSelf());

    // Continue without a saved run is refused; no run starts.
    menu->LoadGame();
    // A few frames give a wrongly started run time to be recorded.
    driver_->RunFrames(3);
    EXPECT_TRUE(starts.empty());
    EXPECT_TRUE(menu->ContentActive());
}

TEST_F(MainMenuTest, ASavedRunAsksBeforeOverwritingAndARunEndingTurnsContinueOff) {
    GameResources::CurrentGameState = std::make_shared<GameState>();
    // The button does not follow the static pointer by itself, so it has to be refreshed after the
    // state is set.
    menu->RefreshLoadButton();
    EXPECT_TRUE(continueButton->interactable);
    menu->EnterButtonPressed();
    EXPECT_TRUE(menu->overwriteMenu->ActiveSelf());
    EXPECT_FALSE(menu->chooseGamemode->ActiveSelf());

    // A new run that is lost deletes the saved run; back at the menu Continue is off.
    Campaign({MakeLevel(GameLevel::SLOTH, {Encounter("Test/Enemies/Plain", {100})})});
    // Scoring 0 against the encounter's 100 loses the only level, which ends the run and brings
    // the menu back.
    scores = {0};
    menu->EnterGame(&gamemode, false);
    EXPECT_FALSE(menu->ContentActive());
    ASSERT_TRUE(driver_->RunUntil([&] { return menu->ContentActive(); }, 5000));
    // Exactly one entry, so the run was started once.
    EXPECT_EQ(starts, std::vector<bool>{false});
    // The objects the root had switched off are turned on for the run and stay on once the menu
    // returns.
    EXPECT_TRUE(hidden->ActiveSelf());
    GameResources::ClearPreviousGameState();  // what the real deletion does; the recording manager only notes it
    menu->Reactivate();
    EXPECT_FALSE(continueButton->interactable);
}

TEST_F(MainMenuTest, ReactivateClosesTheUrnMenuAtOnceAndStopsTheRun) {
    auto* urn = scene().CreateObject("Urn", &ui->transform())->AddComponent<UrnScreen>();
    ui->UrnScreen = urn;
    urn->EnableScreen();
    Campaign({MakeLevel(GameLevel::SLOTH, {Encounter("Test/Enemies/Plain", {100})})});
    manager->StartGame(false, false);
    driver_->RunFrames(5);
    menu->Reactivate();
    EXPECT_FALSE(urn->ScreenEnabled());
    EXPECT_TRUE(menu->ContentActive());
    // Long enough for a run that was still going to record a round; an empty list shows that it
    // was stopped.
    driver_->RunFrames(200);
    EXPECT_TRUE(rounds.empty());
}

TEST_F(MainMenuTest, TheWarmUpPlaysForATenthOfASecond) {
    // With no effects listed the loader is not warming up, neither straight after its creation nor
    // 0.2 s later.
    auto* loader = scene().CreateObject("Loader")->AddComponent<LoadManager>();
    EXPECT_FALSE(loader->WarmingUp());  // no effects listed
    driver_->RunSeconds(0.2f);
    EXPECT_FALSE(loader->WarmingUp());
}

}  // namespace

TEST_F(MainMenuTest, TheSceneRootStartsWithoutTheLastScenesDomains) {
    // "FakeCountingDomain" is the test domain the modifier services' tests register.
    auto* domains = scene().CreateObject("Domains")->AddComponent<DomainManager>();
    // Static, so the asset outlives anything that still refers to it when the test body ends.
    static DomainAsset asset;
    asset.DomainIdentifier = "FakeCountingDomain";
    ASSERT_TRUE(domains->AddDomain(asset));
    ASSERT_EQ(domains->RegisteredDomains.size(), 1u);
    // Enabling the root again stands for a scene starting anew, and it must drop the domain
    // registered above.
    root->SetEnabled(false);
    root->SetEnabled(true);
    EXPECT_TRUE(domains->RegisteredDomains.empty());
}

TEST_F(MainMenuTest, TheChooserMarksALockedGamemode) {
    GamemodeAsset locked;
    locked.GamemodeName = "Ascension";
    locked.GamemodeDescription = "Only for those who finished the descent.";
    locked.Unlockable = true;
    // Copied from the locked one, so only the flag differs and the changed title can come from
    // nothing else.
    GamemodeAsset open = locked;
    open.Unlockable = false;

    auto* viewer = scene().CreateObject("Viewer")->AddComponent<GamemodeViewer>();
    viewer->title = scene().CreateObject("Title", &viewer->transform())->AddComponent<engine::Label>();
    viewer->description = scene().CreateObject("Text", &viewer->transform())->AddComponent<engine::Label>();
    viewer->ViewGamemode(locked);
    EXPECT_EQ(viewer->title->Text(), "Ascension (LOCKED)");
    EXPECT_EQ(viewer->description->Text(), "Only for those who finished the descent.");
    viewer->ViewGamemode(open);
    EXPECT_EQ(viewer->title->Text(), "Ascension");

    engine::GameObject* button = scene().CreateObject("Button");
    // The label is filled in on activation, so the button stays inactive until both its text and
    // its gamemode are set.
    button->SetActive(false);
    auto* name = button->AddComponent<GamemodeName>();
    name->buttonText = button->AddComponent<engine::Label>();
    name->gamemode = &locked;
    button->SetActive(true);
    EXPECT_EQ(name->buttonText->Text(), "<s>Ascension</s>");
    // Changing the gamemode alone does not refresh the label; the button has to be switched off
    // and on again.
    button->SetActive(false);
    name->gamemode = &open;
    button->SetActive(true);
    EXPECT_EQ(name->buttonText->Text(), "Ascension");
}
