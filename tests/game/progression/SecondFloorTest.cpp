/*
 * Plays visits to a two-floor shop by flicking pieces at its targets, then checks the stock, the
 * gold and the stands that result. The fixture adds the artifact and upgrade managers to the base
 * scene and points the shop at the second floor's templates. A full visit goes through GoUp, the
 * hits, GoDown and Leave in that order, since each step waits for the target the next one needs.
 * The row in upgradeAssets, the flags in canPurchaseUpgrade and the stands are matched by index.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/services/Settings.h"
#include "engine/ui/Label.h"
#include "game/content/SecondFloorContent.h"
#include "game/content/UpgradeModels.h"
#include "game/modifiers/ArtifactManager.h"
#include "game/modifiers/UpgradeInteractable.h"
#include "game/modifiers/UpgradeManager.h"
#include "game/progression/ShopLockInteractable.h"
#include "tests/game/presentation/SoundLog.h"
#include "tests/game/progression/ShopFixture.h"

// The shop's second floor as the run has it: the stairs, the four stands of the round's row, the lock and its Leave.
class SecondFloorTest : public ShopFixture {
protected:
    // The base set-up comes first because it supplies the shop and scene used below. The upgrade
    // manager must exist before the shop upgrade is looked up in it.
    void SetUp() override {
        ShopFixture::SetUp();
        auto& s = scene();
        artifacts = s.CreateObject("Artifacts")->AddComponent<ArtifactManager>();
        upgrades = s.CreateObject("Upgrades")->AddComponent<UpgradeManager>();
        UpgradeModels::RegisterTemplates();
        SecondFloorContent::RegisterTemplates();
        shop->secondFloorInteractable = SecondFloorContent::StairsPath;
        shop->upgradeInteractable = SecondFloorContent::UpgradeStandPath;
        shop->shopLockInteractable = SecondFloorContent::LockPath;
        shop->shopLockVFX = SecondFloorContent::LockVFXPath;
        shop->shopUpgradeAsset = upgrades->FindAvailableUpgrade("ShopUpgrade");
        engine::Settings::SetInt("ShopTutorialComplete-2", 1);
        sounds = s.CreateObject("Sounds")->AddComponent<SoundLog>();
        driver_->RunFrames(1);
    }
    const UpgradeAsset* Upgrade(const char* id) const { return upgrades->FindAvailableUpgrade(id); }
    // Enters the shop and climbs to the second floor.
    bool GoUp() {
        // EnterShop has already waited for the roll to end. The climb then counts as done when the
        // upper floor's Leave exists and the shooter is back in FIRING.
        if (!EnterShop() || !HitAndSettle(shop->StairsTarget(), true)) return false;
        return driver_->RunUntil(
            [&] { return shop->SecondFloorLeaveTarget() && shopPlayer->CurrentState == PlayerState::FIRING; }, 600);
    }
    bool GoDown() {
        // The second floor has its own Leave, which leads down and not out of the shop, so the
        // first floor's LeaveTarget marks the arrival.
        if (!HitAndSettle(shop->SecondFloorLeaveTarget())) return false;
        return driver_->RunUntil([&] { return shop->LeaveTarget() && shopPlayer->CurrentState == PlayerState::FIRING; },
                                 600);
    }
    // Flicks at the target, past the crystal's side for a target with an aim point.
    bool HitAndSettle(MapInteractable* target, bool viaAimPoint = false) {
        // This overload hides the base one, so the plain case is passed on by its qualified name.
        if (!viaAimPoint) return ShopFixture::HitAndSettle(target);
        if (!target || !driver_->RunUntil([&] { return shopPlayer->CurrentState == PlayerState::FIRING; }, 500))
            return false;
        glm::vec3 aim = target->transform().Position();
        // The target's own position is the fallback. A child with the aim point's name replaces
        // it, and the last match wins.
        for (engine::Transform* child : target->transform().Children())
            if (child->gameObject().name == SecondFloorContent::AimPointName) aim = child->Position();
        // Taken before the flick, while currentPiece is still the piece about to be shot. The
        // handle turns false once that piece is gone, which marks the end of the shot.
        engine::Handle<MiniPiece> fired(shopPlayer->currentPiece);
        if (!Flick(*shopPlayer, aim - shopPlayer->currentPiece->transform().Position(), 1.2f)) return false;
        if (!driver_->RunUntil([&] { return !fired; }, 400)) return false;
        driver_->RunFrames(5);
        return true;
    }
    // Searches the scene afresh on each call, so no pointer has to be kept across a floor change.
    // Null when there is no lock.
    ShopLockInteractable* Lock() {
        auto locks = scene().FindObjectsOfType<ShopLockInteractable>();
        return locks.empty() ? nullptr : locks.front();
    }
    std::vector<std::string> ShownPrices() const {
        std::vector<std::string> prices;
        // Empty places and hidden stands are skipped, so four places with one bought give three
        // prices, in row order.
        for (UpgradeInteractable* stand : shop->UpgradeStands())
            if (stand && stand->gameObject()->ActiveInHierarchy()) prices.push_back(stand->costText->Text());
        return prices;
    }

    ArtifactManager* artifacts = nullptr;
    UpgradeManager* upgrades = nullptr;
    SoundLog* sounds = nullptr;
};

TEST_F(SecondFloorTest, TheRowHoldsFourAndKeepsItsFourthPlaceForTheShopUpgrade) {
    ASSERT_TRUE(EnterShop());
    ASSERT_EQ(shop->upgradeAssets.size(), 4u);
    EXPECT_EQ(shop->upgradeAssets[3], shop->shopUpgradeAsset);
    // The set merges repeated pointers, so a size of four proves that no upgrade fills two places.
    std::set<const UpgradeAsset*> distinct(shop->upgradeAssets.begin(), shop->upgradeAssets.end());
    EXPECT_EQ(distinct.size(), 4u);
    for (std::size_t i = 0; i < 3; ++i) EXPECT_TRUE(shop->upgradeAssets[i]->AppearInShop);

    // Once upgraded, every place is drawn; a held fruit's upgrade is never among them.
    ASSERT_TRUE(Leave());
    shop->Upgraded = true;
    artifacts->AddArtifact(*ArtifactAsset::Load("Abilities/Artifacts/FruitOfKnowledge"));
    // Only the fruits and one more: the held fruit is drawn again until the roll ends shorter.
    upgrades->availableUpgrades = {Upgrade("FruitOfKnowledgeUpgrade"), Upgrade("FruitOfLifeUpgrade"),
                                   Upgrade("GenericPactUpgrade")};
    RoundEndedArgs round;
    // Ending the round makes the next entry roll again; without it the first row would simply
    // stay.
    EventManager::RoundEnded.Raise(round);
    ASSERT_TRUE(EnterShop());
    for (const UpgradeAsset* asset : shop->upgradeAssets) EXPECT_NE(asset, Upgrade("FruitOfKnowledgeUpgrade"));
    // Three upgrades are available and one is held, which leaves two at most for four places.
    EXPECT_LE(shop->upgradeAssets.size(), 2u) << "too few to draw: the row ends shorter";
}

TEST_F(SecondFloorTest, StandsSellTheirUpgradeOnceAndTheLockKeepsTheStock) {
    // This first visit uses up the round's roll. The row written below then survives the entry
    // inside GoUp instead of being drawn over.
    ASSERT_TRUE(EnterShop());
    ASSERT_TRUE(Leave());
    // Upgrades that open no screen, so the floor stays in play.
    shop->upgradeAssets = {Upgrade("CodexGigasUpgrade"), Upgrade("CainsFavoriteRockUpgrade"), Upgrade("DemonCoreUpgrade"),
                           Upgrade("ShopUpgrade")};
    ASSERT_TRUE(GoUp());
    const std::vector<UpgradeInteractable*> stands = shop->UpgradeStands();
    ASSERT_EQ(stands.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        ASSERT_NE(stands[i], nullptr);
        EXPECT_EQ(stands[i]->AssetReference(), shop->upgradeAssets[i]);
        EXPECT_EQ(stands[i]->Cost(), shop->upgradeAssets[i]->Cost);
    }
    // Not enough gold: refused.
    Gold(stands[0]->Cost() - 1);
    ASSERT_TRUE(HitAndSettle(stands[0]));
    EXPECT_TRUE(shop->canPurchaseUpgrade[0]);
    EXPECT_EQ(sounds->Count("UIIncorrect"), 1);
    // Enough: bought, paid, gone.
    Gold(stands[0]->Cost() + 2);
    // The price plus 2 was put in the purse, so exactly 2 coins must remain after the sale.
    ASSERT_TRUE(HitAndSettle(stands[0]));
    EXPECT_FALSE(shop->canPurchaseUpgrade[0]);
    EXPECT_FALSE(stands[0]->gameObject()->ActiveSelf());
    EXPECT_EQ(points->CoinCount, 2);

    // The lock shuts, then opens, with its sounds.
    ASSERT_NE(Lock(), nullptr);
    ASSERT_TRUE(HitAndSettle(Lock()));
    EXPECT_TRUE(shop->shopLocked);
    EXPECT_TRUE(Lock()->lockIcon->ActiveSelf());
    ASSERT_TRUE(HitAndSettle(Lock()));
    EXPECT_FALSE(shop->shopLocked);
    // Counted after two hits, one shutting and one opening. The third hit below locks again, so
    // that the state saved later is a locked one.
    EXPECT_EQ(sounds->Count("LockLock"), 1);
    EXPECT_EQ(sounds->Count("LockUnlock"), 1);
    ASSERT_TRUE(HitAndSettle(Lock()));
    ASSERT_TRUE(shop->shopLocked);
    ASSERT_TRUE(GoDown());

    // A save and continue keeps the row, the bought place and the lock.
    const std::vector<const UpgradeAsset*> row = shop->upgradeAssets;
    const ShopState saved = shop->GetShopState();
    // The live row and flags are wiped first, so the checks below can pass only on what
    // SetShopState brings back, not on leftovers.
    shop->Reset();
    shop->upgradeAssets.clear();
    shop->canPurchaseUpgrade = {true, true, true, true};
    shop->SetShopState(saved);
    EXPECT_EQ(shop->upgradeAssets, row);
    EXPECT_FALSE(shop->canPurchaseUpgrade[0]);
    EXPECT_TRUE(shop->shopLocked);

    // The next round's roll leaves the locked row as it is, bought place and all.
    ASSERT_TRUE(Leave());
    RoundEndedArgs round;
    // A round's end normally leads to a new roll; here the lock restored from the saved state has
    // to hold it off.
    EventManager::RoundEnded.Raise(round);
    ASSERT_TRUE(GoUp());
    EXPECT_EQ(shop->upgradeAssets, row);
    EXPECT_FALSE(shop->UpgradeStands()[0]->gameObject()->ActiveSelf()) << "bought before: not shown";
    EXPECT_EQ(ShownPrices().size(), 3u);
}

TEST_F(SecondFloorTest, AFreeShopShowsNoPricesAndTakesNoGold) {
    ASSERT_TRUE(EnterShop());
    ASSERT_TRUE(Leave());
    // Set before the climb, so the flag is already in force when the prices are read.
    shop->ShopFree = true;
    shop->upgradeAssets = {Upgrade("CodexGigasUpgrade"), Upgrade("GenericPactUpgrade"), Upgrade("DemonCoreUpgrade"),
                           Upgrade("ShopUpgrade")};
    ASSERT_TRUE(GoUp());
    EXPECT_EQ(ShownPrices(), (std::vector<std::string>{"0", "0", "0", "0"}));
    // With an empty purse the purchase can succeed only if no gold is asked for, and the count
    // must not drop below zero.
    Gold(0);
    ASSERT_TRUE(HitAndSettle(shop->UpgradeStands()[0]));
    EXPECT_FALSE(shop->canPurchaseUpgrade[0]);
    EXPECT_EQ(points->CoinCount, 0);
    EXPECT_EQ(shop->UpgradeStands()[0]->Cost(), Upgrade("CodexGigasUpgrade")->Cost) << "the price is kept";
    ASSERT_TRUE(GoDown());
}

TEST_F(SecondFloorTest, AGoldUpgradeChangesTheGoldBeforeThePriceIsTaken) {
    ASSERT_TRUE(EnterShop());
    ASSERT_TRUE(Leave());
    shop->upgradeAssets = {Upgrade("GreedsGambitUpgrade"), Upgrade("GenericPactUpgrade"), Upgrade("DemonCoreUpgrade"),
                           Upgrade("ShopUpgrade")};
    ASSERT_TRUE(GoUp());
    UpgradeInteractable* gamble = shop->UpgradeStands()[0];
    Gold(10);
    // A chance roll that wins: double 10, then pay the price.
    EventManager::PercentageChance.Subscribe(engine::ListenerKey(this, 5), [](PercentageChanceArgs& a) { a.Chance = 1; });
    ASSERT_TRUE(HitAndSettle(gamble));
    EventManager::PercentageChance.Unsubscribe(engine::ListenerKey(this, 5));
    // The order shows in the sum: doubling first gives 20 minus the price, while paying first
    // would give 20 minus twice the price.
    EXPECT_EQ(points->CoinCount, 20 - gamble->Cost());
}
