// The in-run menu as the run scene lays it out, over the content's pacts: its pages, the sale, the pact selection
// other flows run, the quits and the feedback field.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/UrnLayout.h"
#include "engine/services/Application.h"
#include "engine/services/DataFolder.h"
#include "engine/services/FakeHttpTransport.h"
#include "engine/services/Files.h"
#include "engine/services/HttpClient.h"
#include "engine/services/Settings.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "game/modifiers/DomainIcon.h"
#include "game/modifiers/DomainManager.h"
#include "game/progression/StatsManager.h"
#include "game/progression/Urn.h"
#include "game/progression/UrnScreen.h"
#include "tests/engine/services/TempFolder.h"
#include "tests/game/pacts/PactUiFixture.h"

namespace {

// Adds nothing to Domain. Registering it lets the domain test name it in an asset's
// DomainIdentifier and have AddDomain create it.
struct UrnTestDomain : Domain {};
SOULSHOT_REGISTER(Domain, UrnTestDomain);

// The caller's side of a pact selection, as an upgrade or an enemy runs it.
class SelectionCaller : public engine::Component {
public:
    // The list is taken by value because a coroutine outlives the expression that started it; a
    // reference to the caller's temporary would dangle after the first suspension.
    engine::Routine Pick(UrnScreen* urn, std::vector<Rarity> rarities, bool upgradeableOnly) {
        co_await urn->PactSelection(std::move(rarities), upgradeableOnly, "CHOOSE A PACT TO UPGRADE");
        // Must be read before ResetPactSelection, which clears SelectedPact.
        picked = urn->SelectedPact ? urn->SelectedPact->ReferencePact.Get() : nullptr;
        urn->ResetPactSelection();
        // Works only after the reset, since the menu refuses to close while a selection is
        // running.
        urn->DisableScreen();
        done = true;
    }
    Pact* picked = nullptr;
    // Tells a routine that is still waiting from one that ended without a pact; `picked` is null
    // in both cases.
    bool done = false;
};

class UrnScreenTest : public PactUiFixture {
protected:
    void SetUp() override {
        // Set before the base fixture starts, so that whatever it reads or writes in the data
        // folder lands in the temporary one.
        engine::DataFolder::Set(folder.Path());
        PactUiFixture::SetUp();
        domains = scene().CreateObject("Domains")->AddComponent<DomainManager>();
        urn = UrnLayout::Build(scene(), canvas);
        ui->Awake();  // find the menu made after the canvas woke
        driver_->RunFrames(1);
    }
    void TearDown() override {
        PactUiFixture::TearDown();
        engine::DataFolder::Reset();
    }

    std::vector<Pact*> Hold(const std::vector<std::string>& identifiers) {
        std::vector<Pact*> out;
        // The result keeps the order of the identifiers, so held[i] belongs to the i-th name. The
        // pointers are borrowed: after a sale or DestroyPact they may be compared but not
        // followed.
        for (const std::string& id : identifiers) out.push_back(pacts->AddPact(Asset(id)));
        return out;
    }
    // For each fixed icon: the pact's name it shows, "-" for an empty icon, or "hidden".
    std::vector<std::string> FixedIcons() const {
        std::vector<std::string> out;
        for (const auto& icon : urn->pactIcons) {
            // Checked first, so an inactive icon reads "hidden" whatever pact it refers to.
            if (!icon->gameObject()->ActiveSelf()) out.push_back("hidden");
            else out.push_back(icon->ReferencePact ? icon->ReferencePact->PactName : "-");
        }
        return out;
    }
    std::vector<Pact*> GenericWindow() const {
        std::vector<Pact*> out;
        for (const auto& icon : urn->genericIconList) out.push_back(icon->ReferencePact.Get());
        return out;
    }

    TempFolder folder;
    DomainManager* domains = nullptr;
    UrnScreen* urn = nullptr;
};

TEST_F(UrnScreenTest, ThePactsPageShowsOrdinaryPactsInFixedIconsAndHidesWhatAFilterLeavesOut) {
    std::vector<Pact*> held = Hold({"BonfirePact", "BehemothPact", "BoilingFlaskPact", "AbyssWatcherPact"});
    Pact* bonfire = held[0];
    // Counts from level 1, so a pact with three levels gets two upgrades and stands at its last.
    for (int i = 1; i < bonfire->MaxLevel(); ++i) bonfire->Upgrade();
    urn->EnableAllRarities();
    EXPECT_TRUE(urn->ScreenEnabled());
    EXPECT_TRUE(urn->pacts->ActiveSelf());
    // The generic one goes to the scrolling window, not to a fixed icon.
    const std::string a = held[0]->PactName, b = held[1]->PactName, d = held[3]->PactName;
    // The generic pact leaves no gap: the fourth pact held takes the third icon.
    EXPECT_EQ(FixedIcons(), (std::vector<std::string>{a, b, d, "-", "-"}));
    EXPECT_EQ(GenericWindow(), (std::vector<Pact*>{held[2]}));

    struct Case {
        const char* name;
        std::vector<Rarity> rarities;
        bool upgradeableOnly, selecting;
        std::vector<std::string> want;
    };
    // A pact that is filtered out keeps its place, so its icon is hidden and the others do not
    // move up: without legendaries the row is a, "hidden", d. Icons with no pact stay visible as
    // "-", except during a selection, when there is nothing in them to click.
    const std::vector<Case> cases = {
        {"every rarity", UrnScreen::AllRarities(), false, false, {a, b, d, "-", "-"}},
        {"a selection hides the empty icons", UrnScreen::AllRarities(), false, true, {a, b, d, "hidden", "hidden"}},
        {"a pact at its last level is not upgradeable", UrnScreen::AllRarities(), true, true,
         {"hidden", "hidden", d, "hidden", "hidden"}},
        {"no legendary allowed", {Rarity::COMMON, Rarity::RARE}, false, false, {a, "hidden", d, "-", "-"}},
    };
    for (const Case& c : cases) {
        // The flag is set by hand so that ShowPacts can be checked without a selection routine
        // running.
        urn->selectingPact = c.selecting;
        urn->ShowPacts(c.rarities, c.upgradeableOnly);
        EXPECT_EQ(FixedIcons(), c.want) << c.name;
    }
    // Left on, the flag would keep DisableScreen from closing the menu.
    urn->selectingPact = false;
    // The legendary pact has one level, so it is never upgradeable; the generic common one is.
    EXPECT_TRUE(UrnScreen::AnySelectable({Rarity::COMMON}, true));
    EXPECT_FALSE(UrnScreen::AnySelectable({Rarity::LEGENDARY}, true));
}

TEST_F(UrnScreenTest, TheGenericWindowScrollsOnlyWhenMoreThanFiveAreShown) {
    std::vector<Pact*> generics = Hold({"BloodlustPact", "BoilingFlaskPact", "CholericLeakPact", "DyingWishPact",
                                        "EgoBrainPact", "FleshTransfusionPact", "GuidancePact"});
    urn->EnableAllRarities();
    // Five neighbours from `first` on. With seven pacts held, `first` can be 0, 1 or 2.
    auto window = [&](int first) { return std::vector<Pact*>(generics.begin() + first, generics.begin() + first + 5); };
    EXPECT_EQ(GenericWindow(), window(0));
    urn->ChangeGenericListIndex(-1);
    // Already at the top, so the step back is ignored and does not wrap to the end.
    EXPECT_EQ(GenericWindow(), window(0));
    urn->ChangeGenericListIndex(1);
    EXPECT_EQ(GenericWindow(), window(1));
    urn->ChangeGenericListIndex(1);
    EXPECT_EQ(GenericWindow(), window(2));
    urn->ChangeGenericListIndex(1);
    EXPECT_EQ(GenericWindow(), window(2));
    // The index names the middle of the window, not its start: the last window covers 2 to 6, so
    // its middle is 4. The third step above would have made it 5 and was refused.
    EXPECT_EQ(urn->genericListIndex, 4);
    // Scrolling must not leave icons of earlier windows under the parent.
    EXPECT_EQ(urn->genericIconsParent->transform().ChildCount(), 5u);

    // Five fit: the arrows do nothing.
    pacts->DestroyPact(generics[5]);
    pacts->DestroyPact(generics[6]);
    urn->EnableAllRarities();
    urn->ChangeGenericListIndex(1);
    // Reopening the menu puts the index back from 4 to 2, the middle of the first window, and with
    // five pacts that is its only value.
    EXPECT_EQ(urn->genericListIndex, 2);
    EXPECT_EQ(GenericWindow(), window(0));
}

TEST_F(UrnScreenTest, SellingAPactPaysTheSellAmountAndRemovesItForGood) {
    std::vector<Pact*> held = Hold({"AlmsPact", "BloodlustPact"});
    std::vector<Pact*> removed;
    // The key is the address of the local vector. The same key must unsubscribe before the test
    // ends, or the event would keep a callback into a vector that is gone.
    EventManager::PactRemoved.Subscribe(engine::ListenerKey(&removed), [&removed](Pact& p) { removed.push_back(&p); });
    urn->EnableAllRarities();
    points->CoinCount = 10;

    // With nothing selected the button does nothing.
    urn->ConfirmSellPact();
    // Guards against a sale with no pact selected, which would have nothing to pay for or remove.
    EXPECT_EQ(points->CoinCount, 10);

    urn->pactIcons[0]->Selected();
    EXPECT_TRUE(urn->sellWindow->ActiveSelf());
    EXPECT_EQ(urn->sellText->Text(), "Sell " + held[0]->PactName + "?");
    EXPECT_EQ(urn->sellAmount->Text(), "3");
    urn->ConfirmSellPact();
    // The 3 shown in the window is what gets paid: 10 + 3 = 13.
    EXPECT_EQ(points->CoinCount, 13);
    // Compares pointers only, and also shows that the event was raised exactly once for the sale.
    EXPECT_EQ(removed, (std::vector<Pact*>{held[0]}));
    EXPECT_FALSE(urn->sellWindow->ActiveSelf());
    EXPECT_FALSE(urn->SelectedPact);
    EXPECT_EQ(FixedIcons(), (std::vector<std::string>{"-", "-", "-", "-", "-"}));

    // A generic pact sells too, and the gold stays within its cap.
    points->CoinCount = PointManager::MaxCoins - 1;
    // Stops the test before the index below if the generic pact is not on show.
    ASSERT_EQ(urn->genericIconList.size(), 1u);
    urn->genericIconList[0]->Selected();
    urn->ConfirmSellPact();
    // Only one coin of room was left, so a price above 1 is cut at the cap.
    EXPECT_EQ(points->CoinCount, PointManager::MaxCoins);
    EXPECT_TRUE(pacts->RegisteredPacts.empty());
    EventManager::PactRemoved.Unsubscribe(engine::ListenerKey(&removed));
}

TEST_F(UrnScreenTest, APactSelectionHoldsTheMenuOpenUntilAPactIsClickedAndLeavesItToTheCaller) {
    std::vector<Pact*> held = Hold({"BonfirePact", "BehemothPact", "AbyssWatcherPact"});
    auto* urnObject = scene().CreateObject("Urn")->AddComponent<Urn>();
    // A static switch, so it outlives this test; it is set to true again further down.
    Urn::MenuEnabled = false;  // a selection opens the menu whatever the urn allows
    auto* caller = scene().CreateObject("Caller")->AddComponent<SelectionCaller>();
    // The routine runs up to its first wait inside this call, which is why the menu can be checked
    // as open before any frame has run.
    caller->StartRoutine(caller->Pick(urn, {Rarity::COMMON, Rarity::RARE}, true));
    EXPECT_TRUE(urn->ScreenEnabled());
    EXPECT_TRUE(urn->selectingPact);
    EXPECT_TRUE(urn->selectionText->gameObject()->ActiveSelf());
    EXPECT_EQ(urn->selectionText->Text(), "CHOOSE A PACT TO UPGRADE");
    // The tabs are hidden because turning to another page would take the player away from the
    // choice.
    EXPECT_FALSE(urn->pactsButton->gameObject()->ActiveSelf());
    EXPECT_FALSE(urn->helpButton->gameObject()->ActiveSelf());
    // The second pact is hidden by its rarity and the last two icons because they are empty, so
    // only pacts that may be chosen can be clicked.
    EXPECT_EQ(FixedIcons(), (std::vector<std::string>{held[0]->PactName, "hidden", held[2]->PactName, "hidden",
                                                      "hidden"}));

    // The player cannot leave it: not by the keys, not by Resume.
    Urn::MenuEnabled = true;
    // The urn is allowed again by now, so it is the running selection that keeps the menu open
    // here.
    urnObject->ToggleUrn();
    urn->DisableScreen();
    // Several frames, so that a routine which wrongly took one of these calls as an answer would
    // have time to resume.
    driver_->RunFrames(10);
    EXPECT_TRUE(urn->ScreenEnabled());
    EXPECT_FALSE(caller->done);

    // A click picks the pact; no sell window opens in this mode.
    urn->pactIcons[2]->Selected();
    EXPECT_FALSE(urn->sellWindow->ActiveSelf());
    // The click only records the pact; the waiting routine sees it when it is resumed in the next
    // frame.
    driver_->RunFrames(1);
    EXPECT_TRUE(caller->done);
    EXPECT_EQ(caller->picked, held[2]);
    EXPECT_FALSE(urn->selectingPact);
    EXPECT_FALSE(urn->selectionText->gameObject()->ActiveSelf());
    // Cleared by the caller's reset, so a later selection does not start with this pact already
    // chosen.
    EXPECT_FALSE(urn->SelectedPact);
    EXPECT_FALSE(urn->ScreenEnabled()) << "the caller closed it";
    EXPECT_EQ(pacts->RegisteredPacts.size(), 3u) << "picking takes nothing away";
}

TEST_F(UrnScreenTest, OpeningOverTheShopHidesItAtOnceAndClosingBringsItBack) {
    shop->EnableScreen();
    urn->EnableAllRarities();
    EXPECT_FALSE(shop->ScreenEnabled());
    // Remembers that it was this menu that hid the shop, which is how closing knows to bring it
    // back.
    EXPECT_TRUE(urn->shopMinimized);
    urn->DisableScreen();
    EXPECT_FALSE(urn->ScreenEnabled());
    EXPECT_FALSE(urn->content->ActiveSelf()) << "closed at once, with no fade";
    EXPECT_TRUE(shop->ScreenEnabled());
    EXPECT_FALSE(urn->shopMinimized);
}

TEST_F(UrnScreenTest, TheTabsShowOnePageEachAndTheHelpPagesStayWithinThree) {
    urn->OpenStats();
    EXPECT_TRUE(urn->ScreenEnabled());
    EXPECT_TRUE(urn->stats->ActiveSelf());
    EXPECT_FALSE(urn->pacts->ActiveSelf());
    // The open tab's button has full size and the others are shrunk to 0.85, so the scale must
    // follow each change of page.
    EXPECT_FLOAT_EQ(urn->statsButton->transform().LocalScale().x, 1.0f);
    EXPECT_FLOAT_EQ(urn->pactsButton->transform().LocalScale().x, 0.85f);
    urn->OpenCodex();
    EXPECT_TRUE(urn->codex->ActiveSelf());
    EXPECT_FALSE(urn->stats->ActiveSelf());

    urn->OpenHelp();
    EXPECT_TRUE(urn->help->ActiveSelf());
    EXPECT_EQ(urn->pageCount->Text(), "1/3");
    urn->PreviousHelpPage();
    // The index counts from 0 and the label from 1, so "1/3" is page 0. Going back from there
    // stays put.
    EXPECT_EQ(urn->currentPage, 0);
    for (int i = 0; i < 4; ++i) urn->NextHelpPage();
    // Four steps from page 0 would lead to 4, but they stop at the last index, 2, shown as "3/3".
    EXPECT_EQ(urn->pageCount->Text(), "3/3");
    EXPECT_TRUE(urn->pages[2]->ActiveSelf());
    EXPECT_FALSE(urn->pages[0]->ActiveSelf());
    // Help again goes back to the pacts.
    urn->OpenHelp();
    EXPECT_TRUE(urn->pacts->ActiveSelf());
    EXPECT_FALSE(urn->help->ActiveSelf());
}

TEST_F(UrnScreenTest, TheDomainRowShowsEachRegisteredDomainWithItsDescription) {
    DomainAsset asset;
    asset.DomainIdentifier = "UrnTestDomain";
    asset.DisplayName = "Test Rule";
    asset.DomainDescription = "Everything is tested.";
    domains->AddDomain(asset);
    // Adding the same asset again makes a second domain, and each gets its own icon.
    domains->AddDomain(asset);
    urn->EnableAllRarities();
    ASSERT_EQ(urn->domainIcons.size(), 2u);
    EXPECT_EQ(urn->domainIcons[0]->domain.Get(), domains->RegisteredDomains[0]);
    EXPECT_EQ(urn->domainIcons[0]->nameText->Text(), "Test Rule");
    urn->domainIcons[0]->Entered();
    EXPECT_EQ(TooltipTitle(), "Test Rule");
    EXPECT_EQ(tip->descText->Text(), "Everything is tested.");
    // Leaving the icon must clear the tooltip that entering it filled.
    urn->domainIcons[0]->Exited();
    EXPECT_EQ(TooltipTitle(), "");

    // The row is made afresh each time; an icon without a domain leaves the tooltip alone.
    domains->DestroyAllDomains();
    urn->RefreshDomains();
    // Removed icons are still children until their destruction has gone through, so the count
    // below needs a frame first.
    driver_->RunFrames(1);
    EXPECT_TRUE(urn->domainIcons.empty());
    EXPECT_EQ(urn->domainParent->transform().ChildCount(), 0u);
    auto* bare = scene().CreateObject("Bare")->AddComponent<DomainIcon>();
    // Puts up a tooltip belonging to something else, which the bare icon may neither replace on
    // entering nor clear on leaving.
    tip->ShowInfo("Other", "text", canvas, false);
    bare->Entered();
    bare->Exited();
    EXPECT_EQ(TooltipTitle(), "Other");
}

TEST_F(UrnScreenTest, QuittingSavesTheRunOnlyWhenNoRoundIsOnTheBoard) {
    const std::filesystem::path saved = folder.Path() / GameResources::SaveFileName;
    engine::GameObject* round = scene().CreateObject("GameContent");
    // Whether this object is active is what the test varies to say that a round is on the board.
    game->gameContent = round;

    round->SetActive(true);
    urn->QuitToDesktop();
    EXPECT_TRUE(engine::Application::QuitRequested());
    EXPECT_FALSE(engine::Files::Exists(saved)) << "a round half played is not saved";
    // The request is a global flag, so it is cleared here to keep it out of the next quit and,
    // below, out of later tests.
    engine::Application::ResetQuit();

    round->SetActive(false);
    urn->QuitToDesktop();
    // The first quit left no file, so this one can only come from the second.
    EXPECT_TRUE(engine::Files::Exists(saved));
    engine::Application::ResetQuit();
}

TEST_F(UrnScreenTest, FeedbackGoesToTheStatisticsServerWithoutItsCommas) {
    // A local folder, so the settings must be closed before the test body ends and removes it.
    TempFolder settings;
    engine::Settings::Open(settings.Path());
    auto transport = std::make_unique<engine::FakeHttpTransport>();
    engine::FakeHttpTransport* fake = transport.get();
    engine::HttpClient::SetInstance(std::make_unique<engine::HttpClient>(std::move(transport)));
    engine::Settings::SetString(StatsManager::ServerHostKey, "stats.example");
    scene().CreateObject("Stats")->AddComponent<StatsManager>();
    driver_->RunFrames(2);

    urn->EnableAllRarities();
    urn->feedbackField->SetText("a,b,,c");
    urn->SendFeedback();
    EXPECT_EQ(urn->feedbackField->Text(), "");
    urn->SendFeedback();  // an empty text is sent too
    driver_->RunFrames(1);
    std::vector<std::string> bodies;
    // The manager also sends its start-up query, so only the feedback posts are picked out.
    for (const engine::HttpCall& call : fake->Calls())
        if (call.url == "https://stats.example/feedback") bodies.push_back(call.body);
    // The second body ends right after the comma: the field was emptied by the first send, and an
    // empty text still makes a post.
    EXPECT_EQ(bodies, (std::vector<std::string>{"GFZfrcktVhrv,abc", "GFZfrcktVhrv,"}));

    // Done here and not left to TearDown, which runs only after the settings folder is gone. The
    // order matters as well: the engine with its manager first, then the client, then the
    // settings.
    engine_.reset();
    engine::HttpClient::SetInstance(nullptr);
    engine::Settings::Close();
}

}  // namespace
