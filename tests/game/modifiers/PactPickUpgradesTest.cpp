// The upgrades that have the player pick a pact in the urn menu: the channeling crystals and the rites.
#include <gtest/gtest.h>

#include "app/UrnLayout.h"
#include "engine/services/DataFolder.h"
#include "engine/ui/Label.h"
#include "game/modifiers/UpgradeAsset.h"
#include "game/modifiers/UpgradeManager.h"
#include "game/pacts/PactIcon.h"
#include "game/presentation/DissipateUI.h"
#include "game/presentation/GenericMessageScreen.h"
#include "game/progression/Urn.h"
#include "game/progression/UrnScreen.h"
#include "tests/engine/services/TempFolder.h"
#include "tests/game/pacts/PactUiFixture.h"

// Applies upgrades by id and checks which of two screens answers: the urn, when some held pact
// qualifies, or the message screen, when none does. The fixture builds both on the pact fixture's
// canvas, next to a real UpgradeManager. A test then presses a pact's icon in the urn or closes
// the message, and runs frames until the upgrade has ended. UpgradeComplete is counted all along,
// because an upgrade of this kind must stay open until the player has answered.
class PactPickUpgradesTest : public PactUiFixture {
protected:
    void SetUp() override {
        // Set before the base SetUp, so that whatever the base fixture loads or saves already goes
        // to the temporary folder.
        engine::DataFolder::Set(folder.Path());
        PactUiFixture::SetUp();
        upgrades = scene().CreateObject("Upgrades")->AddComponent<UpgradeManager>();
        urn = UrnLayout::Build(scene(), canvas);
        engine::GameObject* go = scene().CreateObject("GenericMessageScreen", &canvas->transform());
        message = go->AddComponent<GenericMessageScreen>();
        engine::GameObject* content = scene().CreateObject("Content", &go->transform());
        message->content = content;
        message->ui = content->AddComponent<DissipateUI>();
        message->titleText = scene().CreateObject("Title", &content->transform())->AddComponent<engine::Label>();
        message->descText = scene().CreateObject("Desc", &content->transform())->AddComponent<engine::Label>();
        // Only the child is switched off. The screen component sits on the parent, which stays
        // active, so the screen can still be found and enabled.
        content->SetActive(false);
        ui->Awake();  // find the screens made after the canvas woke
        EventManager::UpgradeComplete.Subscribe(engine::ListenerKey(this, 7), [this](UpgradeArgs&) { ++completed; });
        driver_->RunFrames(1);
    }
    void TearDown() override {
        // The base goes first, so the temporary folder is still in force while the scene is taken
        // down.
        PactUiFixture::TearDown();
        engine::DataFolder::Reset();
    }
    void Apply(const char* id) {
        // The id must name an upgrade that is still available, since the result of the lookup is
        // dereferenced at once.
        upgrades->AddUpgrade(*upgrades->FindAvailableUpgrade(id));
        driver_->RunFrames(45);  // past the effect's wait
    }
    // The fixed icon showing that pact, or none.
    PactIcon* IconOf(const Pact* pact) const {
        // Compares by pointer and passes over hidden icons, so null means that the urn does not
        // offer this pact now.
        for (const auto& icon : urn->pactIcons)
            if (icon && icon->gameObject()->ActiveSelf() && icon->ReferencePact.Get() == pact) return icon.Get();
        return nullptr;
    }
    void CloseMessage() {
        message->DisableScreen();
        driver_->RunFrames(30);
    }

    TempFolder folder;
    UpgradeManager* upgrades = nullptr;
    UrnScreen* urn = nullptr;
    GenericMessageScreen* message = nullptr;
    int completed = 0;
};

TEST_F(PactPickUpgradesTest, TheLesserCrystalRaisesOnlyACommonPactAndTheCrystalAny) {
    Pact* rare = nullptr;
    // The last level is read from a pact, not from its asset, so each candidate is added first and
    // destroyed again if it has a single level. The loop ends with exactly one suitable pact held.
    for (const PactAsset* asset : pacts->availablePacts) {
        if (asset->Rarity != Rarity::RARE || asset->HasTag(AbilityTag::GENERIC)) continue;
        rare = pacts->AddPact(*asset);
        if (rare && rare->MaxLevel() > 1) break;
        if (rare) pacts->DestroyPact(rare);
        // Without this a destroyed pact would leave the loop as the result when no later asset
        // fits.
        rare = nullptr;
    }
    ASSERT_NE(rare, nullptr);
    ASSERT_NE(rare->AssetReference->Rarity, Rarity::COMMON);
    ASSERT_LT(rare->Level(), rare->MaxLevel());

    // Only a rare pact below its last level: the lesser crystal has nothing to raise.
    Apply("ChannelingCrystalTier1Upgrade");
    EXPECT_TRUE(message->ScreenEnabled());
    EXPECT_EQ(message->titleText->Text(), "Oops!");
    EXPECT_EQ(message->descText->Text(), "You don't have any upgradeable common pacts.");
    EXPECT_FALSE(urn->ScreenEnabled());
    EXPECT_EQ(completed, 0) << "ends once the message is closed";
    CloseMessage();
    EXPECT_EQ(completed, 1);

    Apply("ChannelingCrystalTier2Upgrade");
    EXPECT_TRUE(urn->ScreenEnabled());
    EXPECT_EQ(urn->selectionText->Text(), "CHOOSE A PACT TO UPGRADE");
    ASSERT_NE(IconOf(rare), nullptr);
    IconOf(rare)->Selected();
    driver_->RunFrames(30);
    // One press is the whole choice: the pact is raised, the urn closes and its selection is
    // cleared, with no confirming step.
    EXPECT_EQ(rare->Level(), 2);
    EXPECT_FALSE(urn->ScreenEnabled());
    EXPECT_FALSE(urn->SelectedPact);
    EXPECT_EQ(completed, 2);

    // With nothing below its last level, the crystal says so too.
    while (rare->Level() < rare->MaxLevel()) rare->Upgrade();
    Apply("ChannelingCrystalTier2Upgrade");
    EXPECT_EQ(message->descText->Text(), "You don't have any upgradeable pacts.");
    CloseMessage();
    EXPECT_EQ(completed, 3);
}

TEST_F(PactPickUpgradesTest, TheRitesSellAPickedPactMaxedOnesIncluded) {
    Apply("SacrificialRitesUpgrade");
    EXPECT_EQ(message->descText->Text(), "You don't have any pacts to sell.");
    CloseMessage();
    EXPECT_EQ(completed, 1);

    // Brought to its last level on purpose: the crystals turn such a pact away, but a sale must
    // still accept it.
    Pact* maxed = pacts->AddPact(Asset("BonfirePact"));
    while (maxed->Level() < maxed->MaxLevel()) maxed->Upgrade();
    int removed = 0;
    EventManager::PactRemoved.Subscribe(engine::ListenerKey(&removed), [&removed](Pact&) { ++removed; });
    // Read before the sale, so the check holds whatever gold the fixture starts with.
    const int gold = points->CoinCount;
    Apply("SacrificialRitesUpgrade");
    EXPECT_EQ(urn->selectionText->Text(), "CHOOSE A PACT TO SELL");
    ASSERT_NE(IconOf(maxed), nullptr) << "a pact at its last level may be sold";
    IconOf(maxed)->Selected();
    driver_->RunFrames(30);
    EXPECT_TRUE(pacts->RegisteredPacts.empty());
    EXPECT_EQ(removed, 1);
    EXPECT_EQ(points->CoinCount, gold + points->PactSellAmount);
    EXPECT_FALSE(urn->ScreenEnabled());
    EXPECT_EQ(completed, 2);
    // The listener refers to a local variable, so it has to go before the test returns.
    EventManager::PactRemoved.Unsubscribe(engine::ListenerKey(&removed));
}
