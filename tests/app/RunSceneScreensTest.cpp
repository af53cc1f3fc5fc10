/*
 * Plays the whole run scene without a window and checks what the screens show. The fixture builds
 * the scene afresh for each test; the tests reach it through statics such as GameUI::Instance and
 * MainMenu::Instance, then move it on with queued keys, direct calls and counted frames. A round
 * starts with EnterGame, after which RunToPlayerTurn clears the dialogue, so checks on play itself
 * come after both. Pointers taken from the Instances hold only until the scene is reloaded.
 */
#include <gtest/gtest.h>

#include "game/progression/CampaignLevel.h"

#include "app/RunScene.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/services/Application.h"
#include "engine/services/Random.h"
#include "engine/services/Settings.h"
#include "tests/engine/services/TempFolder.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"
#include "game/core/GameManager.h"
#include "game/core/GamemodeAsset.h"
#include "game/presentation/CameraShake.h"
#include "game/presentation/EnemyScreen.h"
#include "game/presentation/GameCamera.h"
#include "game/presentation/GameUI.h"
#include "game/presentation/MainMenu.h"
#include "game/presentation/MobileScreen.h"
#include "game/presentation/TableScroll.h"
#include "game/presentation/Tooltip.h"
#include "game/presentation/UIScroll.h"
#include "game/presentation/PointText.h"
#include "game/core/PointManager.h"
#include "game/presentation/TypeOverTime.h"
#include "engine/audio/AudioMixer.h"
#include "engine/ui/Button.h"
#include "game/presentation/MusicManager.h"
#include "game/presentation/GameIntro.h"
#include "game/presentation/NotificationScreen.h"
#include "game/presentation/Options.h"
#include "engine/ui/Canvas.h"
#include <algorithm>
#include "game/progression/ShopScreen.h"
#include "game/progression/Urn.h"
#include "game/progression/UrnScreen.h"
#include "game/pacts/PactIcon.h"
#include "game/pacts/PactManager.h"

// The run scene as the player meets it: the menu, then a round, with every screen the canvas looks for.
class RunSceneScreensTest : public ::testing::Test {
protected:
    // Log echo, time scale, input, the quit flag, the random seed and the settings are all
    // process-wide, so they are set before the engine exists and the scene is built from a known
    // state. The two frames at the end run before a test body looks at anything.
    void SetUp() override {
        engine::Log::SetEcho(false);
        engine::Time::SetTimeScale(1.0f);
        engine::Input::Reset();
        engine::Application::ResetQuit();
        engine::Random::SetSeed(3);
        // Settings of its own: what a player's settings hold (a finished tutorial brings welcome lines) must not
        // change the run.
        engine::Settings::Open(settingsFolder.Path());
        engine_ = std::make_unique<engine::Engine>();
        engine_->RegisterScene("Main", BuildRunScene);
        engine_->LoadScene("Main");
        driver = std::make_unique<engine::HeadlessDriver>(*engine_);
        driver->RunFrames(2);
    }
    // The driver was made from *engine_, so it goes first. Settings close only after the engine is
    // gone, and while their folder still exists: settingsFolder is a member and outlives this
    // call.
    void TearDown() override {
        driver.reset();
        engine_.reset();
        engine::Input::Reset();
        engine::Application::ResetQuit();
        engine::Settings::Close();
        engine::Log::SetEcho(true);
    }
    // Plays on until the player's turn is up, clicking the dialogue box's lines away as they come (a new profile's
    // first encounter opens with the guide's lesson); notes whether the guide spoke.
    bool RunToPlayerTurn(GameUI* ui) {
        // The condition does work as well as test: on each check it clicks away an open line, then
        // reads the state text. Without the clicks the dialogue would hold the round back until
        // the 3000 frames run out.
        return driver->RunUntil(
            [&] {
                if (EnemyScreen* box = ui->EnemyScreen.Get(); box && box->DisplayingMessage()) {
                    // A line may come in the small box or the fullscreen one, so both names are
                    // read. guideSpoke latches: once true, later speakers cannot clear it.
                    for (engine::Label* name : {box->nameTextMinimized.Get(), box->nameTextFullscreen.Get()})
                        guideSpoke = guideSpoke || (name && name->Text() == "Tutorial Imp");
                    for (TypeOverTime* t : {box->descTextMinimized.Get(), box->descTextFullscreen.Get()})
                        if (t && t->MessageActive()) t->Clicked = true;
                }
                return ui->gameStateText->Text() == "PLAYER TURN";
            },
            3000);
    }
    // Key down and key up go in separate frames, so a press costs two frames and the key is up
    // again before the next Press.
    void Press(engine::KeyCode key) {
        engine::Input::QueueKey(key, true);
        driver->RunFrames(1);
        engine::Input::QueueKey(key, false);
        driver->RunFrames(1);
    }
    // Set by RunToPlayerTurn and never cleared; it starts false in each test because gtest makes a
    // new fixture object for each.
    bool guideSpoke = false;
    TempFolder settingsFolder;
    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<engine::HeadlessDriver> driver;
};

TEST_F(RunSceneScreensTest, HoldsEveryScreenTheCanvasLooksForAndOpensOnTheMenu) {
    GameUI* ui = GameUI::Instance.Get();
    ASSERT_TRUE(ui);
    EXPECT_TRUE(ui->Leaderboards);
    EXPECT_TRUE(ui->ShopScreen);
    EXPECT_TRUE(ui->EnemyScreen);
    EXPECT_TRUE(ui->UrnScreen);
    EXPECT_TRUE(ui->PointsScreen);
    EXPECT_TRUE(ui->RouletteScreen);
    EXPECT_TRUE(ui->GenericMessageScreen);
    EXPECT_TRUE(ui->RoundEndScreen);
    EXPECT_TRUE(ui->NotificationScreen);
    EXPECT_TRUE(ui->TutorialScreen);
    EXPECT_TRUE(ui->MultiplayerScreen);
    EXPECT_TRUE(ui->MobileScreen);
    EXPECT_TRUE(ui->MainMenu);
    EXPECT_TRUE(Tooltip::Instance);
    EXPECT_TRUE(GameCamera::Instance);
    EXPECT_TRUE(CameraShake::Instance);
    EXPECT_TRUE(Urn::Instance);

    // The canvas's start shows the menu; the stick hides behind it, and the urn does not open over it.
    ASSERT_TRUE(MainMenu::Instance);
    EXPECT_TRUE(MainMenu::Instance->ContentActive());
    // ActiveSelf reads the circle's own flag, so this checks that the stick itself was switched
    // off, not merely that a parent is hidden.
    EXPECT_FALSE(ui->MobileScreen->bigCircle->gameObject()->ActiveSelf());
    // The same key opens the urn during a round, so it is the menu being up that makes the
    // difference here.
    Press(engine::KeyCode::ESCAPE);
    EXPECT_FALSE(ui->UrnScreen->ScreenEnabled());
}

TEST_F(RunSceneScreensTest, ARoundShowsItsStateTextAndEscapeOpensAndClosesTheUrn) {
    GameUI* ui = GameUI::Instance.Get();
    ASSERT_TRUE(ui && MainMenu::Instance && !GamemodeAsset::LoadAll().empty());
    MainMenu::Instance->EnterGame(&GamemodeAsset::LoadAll().front(), false);
    // RunToPlayerTurn reads this text with no null check, so it has to be there first.
    ASSERT_TRUE(ui->gameStateText);
    ASSERT_TRUE(RunToPlayerTurn(ui));
    EXPECT_TRUE(guideSpoke) << "a new profile's first round comes after the guide's lesson";
    EXPECT_TRUE(ui->MobileScreen->bigCircle->gameObject()->ActiveSelf());

    // Escape opens the urn and the stick goes with it; Tab then closes it, so either key works on
    // the same screen.
    Press(engine::KeyCode::ESCAPE);
    EXPECT_TRUE(ui->UrnScreen->ScreenEnabled());
    EXPECT_FALSE(ui->MobileScreen->bigCircle->gameObject()->ActiveSelf());
    Press(engine::KeyCode::TAB);
    EXPECT_FALSE(ui->UrnScreen->ScreenEnabled());
    // Not while a modal step has the urn locked.
    Urn::MenuEnabled = false;
    Press(engine::KeyCode::ESCAPE);
    EXPECT_FALSE(ui->UrnScreen->ScreenEnabled());
    // MenuEnabled is static and outlives the fixture, so it is set back for later tests. The check
    // above is an EXPECT, which lets a failure still reach this line.
    Urn::MenuEnabled = true;
}

TEST_F(RunSceneScreensTest, TheUrnOverARoundShowsThePactsHeldAndItsOptionsCloseWithIt) {
    GameUI* ui = GameUI::Instance.Get();
    MainMenu::Instance->EnterGame(&GamemodeAsset::LoadAll().front(), false);
    ASSERT_TRUE(RunToPlayerTurn(ui));
    PactManager* pacts = PactManager::Instance.Get();
    ASSERT_TRUE(pacts);
    // AddPact hands back the pact now held; its address is what the first icon must refer to
    // below.
    Pact* bonfire = pacts->AddPact(*pacts->FindAvailablePact("BonfirePact"));
    Press(engine::KeyCode::ESCAPE);
    UrnScreen* urn = ui->UrnScreen.Get();
    ASSERT_TRUE(urn->ScreenEnabled());
    // An ASSERT, because the lines below index up to 4, the last of the five.
    ASSERT_EQ(urn->pactIcons.size(), 5u);
    EXPECT_EQ(urn->pactIcons[0]->ReferencePact.Get(), bonfire);
    EXPECT_TRUE(urn->pactIcons[4]->gameObject()->ActiveInHierarchy()) << "an empty slot is shown";

    // Options and pacts share the urn: opening one hides the other, while the urn itself stays
    // open.
    urn->OpenOptions();
    ASSERT_TRUE(urn->options);
    EXPECT_TRUE(urn->options->ActiveInHierarchy());
    EXPECT_FALSE(urn->pacts->ActiveSelf());
    Press(engine::KeyCode::ESCAPE);
    EXPECT_FALSE(urn->ScreenEnabled());
    // The urn is closed already; the panel gets one more frame before its own flag is read.
    // ActiveInHierarchy would not do here, as a hidden parent alone could make it false.
    driver->RunFrames(1);
    EXPECT_FALSE(urn->options->ActiveSelf()) << "the settings panel beside the menu closes with it";
}

TEST_F(RunSceneScreensTest, AFinishedTutorialBringsTheLevelsWelcomeThroughTheDialogueBox) {
    // Written after SetUp has built the scene but before EnterGame, so the value must be read when
    // the game is entered or later.
    engine::Settings::SetInt(GameManager::TutorialCompleteKey, 1);
    GameUI* ui = GameUI::Instance.Get();
    ASSERT_TRUE(ui && MainMenu::Instance && !GamemodeAsset::LoadAll().empty());
    MainMenu::Instance->EnterGame(&GamemodeAsset::LoadAll().front(), false);
    EnemyScreen* box = ui->EnemyScreen.Get();
    ASSERT_TRUE(driver->RunUntil([&] { return box->DisplayingMessage(); }, 600));
    // The first visit to Sloth: its one fixed line, in the fullscreen box, clicked away.
    EXPECT_EQ(box->nameTextFullscreen->Text(), "Inner Thoughts");
    driver->RunFrames(1);
    EXPECT_FALSE(ui->MobileScreen->bigCircle->gameObject()->ActiveSelf());
    // An empty state text means that the round has not begun: the welcome comes before it.
    EXPECT_EQ(ui->gameStateText->Text(), "");
    // The visit is not recorded while the line is still up; the key is there, with the value 1,
    // only at the end of the test.
    EXPECT_FALSE(engine::Settings::HasKey(CampaignLevel::EnteredSlothKey));
    // DisplayingMessage can be true before the text takes clicks, so this waits for MessageActive,
    // the flag RunToPlayerTurn also checks before it clicks.
    driver->RunUntil([&] { return box->descTextFullscreen->MessageActive(); }, 600);
    // Real key presses clear the line here, where RunToPlayerTurn sets Clicked directly.
    Press(engine::KeyCode::SPACE);
    Press(engine::KeyCode::SPACE);
    EXPECT_TRUE(driver->RunUntil([&] { return ui->gameStateText->Text() == "PLAYER TURN"; }, 3000));
    EXPECT_EQ(engine::Settings::GetInt(CampaignLevel::EnteredSlothKey), 1);
}

TEST_F(RunSceneScreensTest, TheTableScrollOpensTheInterfaceScrollWhichFollowsTheCounters) {
    ASSERT_TRUE(TableScroll::Instance && UIScroll::Instance && PointManager::Instance);
    UIScroll* scroll = UIScroll::Instance.Get();
    EXPECT_FALSE(scroll->Open());
    // The table scroll counts as opened at once, but the interface scroll follows after a delay:
    // still shut after 25 frames, open by 35.
    TableScroll::Instance->Interacted();
    EXPECT_TRUE(TableScroll::Instance->Opened);
    driver->RunFrames(25);  // under half a second
    EXPECT_FALSE(scroll->Open());
    driver->RunFrames(10);
    EXPECT_TRUE(scroll->Open());
    EXPECT_TRUE(scroll->content->ActiveSelf());

    // No frame runs between adding and reading, so the texts must change within the Add calls.
    // 1500 souls read as "1.5k"; the albedo text is worked out from the count, so the test assumes
    // no starting amount.
    PointManager::Instance->AddSouls(1500.0f);
    PointManager::Instance->AddAlbedo(2.0f);
    EXPECT_EQ(scroll->soulsText->Text(), "1.5k");
    EXPECT_EQ(scroll->albedoText->Text(), PointText::AbbreviateInt(PointManager::Instance->AlbedoCount));

    // Each section is a list of objects of which the first stands for the rest. Opening one
    // section must switch the others off.
    scroll->OpenPacts();
    EXPECT_FALSE(scroll->round.front()->ActiveSelf());
    EXPECT_TRUE(scroll->pacts.front()->ActiveSelf());
    scroll->OpenRound();
    EXPECT_TRUE(scroll->round.front()->ActiveSelf());
    EXPECT_FALSE(scroll->hellmap.front()->ActiveSelf());
}

TEST_F(RunSceneScreensTest, ThePactOfferShowsASkipThatEndsTheOffer) {
    ShopScreen* offer = GameUI::Instance->ShopScreen.Get();
    ASSERT_TRUE(offer && offer->content);
    offer->EnableScreen();
    // Both lists are empty, so the skip has to be there even when there is nothing to buy.
    offer->ShowPactsForPurchase({}, {});
    driver->RunFrames(1);
    engine::Button* skip = nullptr;
    // The button is known only by its object's name, so renaming that object breaks the test. If
    // two share the name, the last one found is used.
    for (engine::Button* b : offer->content->GetComponentsInChildren<engine::Button>(false))
        if (b->gameObject()->name == "Skip") skip = b;
    ASSERT_TRUE(skip);
    skip->Press();
    // True although nothing was bought: it tells that the offer is over, not that a pact was
    // taken.
    EXPECT_TRUE(offer->CompletedPurchase());
    EXPECT_FALSE(offer->ScreenEnabled());
}

TEST_F(RunSceneScreensTest, QuittingToTheMenuClearsTheMuffleAndReloadsTheScene) {
    GameUI* ui = GameUI::Instance.Get();
    MainMenu::Instance->EnterGame(&GamemodeAsset::LoadAll().front(), false);
    ASSERT_TRUE(RunToPlayerTurn(ui));
    Press(engine::KeyCode::ESCAPE);
    ASSERT_TRUE(ui->UrnScreen->ScreenEnabled());
    // Time for the cutoff to come down; the check asks only that it is below the open value, not
    // how far it has got.
    driver->RunFrames(20);
    EXPECT_LT(engine::AudioMixer::LowPassCutoff(), MusicManager::OpenHz);  // muffled while the menu is open
    // A handle turns false once its object is destroyed, which a raw pointer cannot show. After
    // the reload below, ui points to a dead object and must not be used.
    const engine::Handle<GameUI> before(ui);
    ui->UrnScreen->QuitToMainMenu();
    // Read before another frame runs, so QuitToMainMenu itself must restore the cutoff and not
    // leave it to a fade.
    EXPECT_FLOAT_EQ(engine::AudioMixer::LowPassCutoff(), MusicManager::OpenHz);
    driver->RunFrames(2);
    EXPECT_FALSE(before);  // the scene was built afresh
    // The Instances are looked up again because they now belong to the new scene.
    ASSERT_TRUE(GameUI::Instance && MainMenu::Instance);
    EXPECT_TRUE(MainMenu::Instance->ContentActive());
}

// The presentation the run scene adds over its menus: the options open from the menu and from the urn, the banner
// draws over both, and the intro over everything until it is done.
TEST_F(RunSceneScreensTest, TheOptionsOpenFromTheMenuAndTheBannerAndTheIntroDrawOverIt) {
    GameUI* ui = GameUI::Instance.Get();
    ASSERT_TRUE(ui && ui->NotificationScreen && Options::MainMenuOptions && MainMenu::Instance);
    Options* options = Options::MainMenuOptions.Get();
    ASSERT_TRUE(options->graphics && options->otherOptions);
    EXPECT_FALSE(options->graphics->ActiveSelf());
    engine::Button* open = nullptr;
    for (engine::Button* b : MainMenu::Instance->main->GetComponentsInChildren<engine::Button>(true))
        if (b->gameObject()->name == "Options") open = b;
    ASSERT_TRUE(open);
    // Raises the click event directly, with no pointer involved, so the button is found and used
    // even though the intro covers the menu.
    open->onClick.Raise();
    EXPECT_TRUE(options->graphics->ActiveSelf());
    // One change has three effects: this slider moves, the slider of the linked options panel
    // moves to the same 0.5, and the value is stored in the settings.
    options->MusicSlider->SetValue(0.5f);
    EXPECT_FLOAT_EQ(options->otherOptions->MusicSlider->Value(), 0.5f);
    EXPECT_FLOAT_EQ(engine::Settings::GetFloat("Settings-MusicVolume"), 0.5f);

    GameIntro* intro = ui->gameObject()->GetComponentInChildren<GameIntro>(true);
    ASSERT_TRUE(intro && intro->introParent);
    EXPECT_TRUE(intro->introParent->ActiveInHierarchy());
    ui->NotificationScreen->DisplayMessage("Challenge complete", "A test of the banner");
    // Time for the banner to reach ShownY, where it has to stand when its position is compared.
    driver->RunFrames(60);
    engine::RectTransform* banner = ui->NotificationScreen->notification.Get();
    ASSERT_TRUE(banner);
    EXPECT_FLOAT_EQ(banner->anchoredPosition.y, NotificationScreen::ShownY);
    auto* bannerImage = banner->gameObject()->GetComponent<engine::Image>();
    ASSERT_TRUE(bannerImage && bannerImage->gameObject()->ActiveInHierarchy());
    EXPECT_GT(bannerImage->FinalAlpha(), 0.5f);
    engine::Canvas* canvas = ui->GetComponent<engine::Canvas>();
    ASSERT_TRUE(canvas);
    const std::vector<engine::Graphic*> order = canvas->GraphicsInDrawOrder();
    // Gives a graphic's place in the draw order, where a higher number is drawn later and so on
    // top. A graphic not in the list gets the list's size, one past the last place.
    auto at = [&](const engine::Graphic* g) { return std::find(order.begin(), order.end(), g) - order.begin(); };
    EXPECT_GT(at(bannerImage), at(MainMenu::Instance->content->GetComponent<engine::Image>()));
    // With the check above, this fixes the order from back to front: menu background, banner,
    // intro.
    EXPECT_GT(at(intro->logoBackground.Get()), at(bannerImage));
}
