/*
 * Checks the state that the shop, the wheel and the urn keep between visits, without playing on a
 * board. The first test puts the shop and roulette into a used state, calls Reset and compares
 * each value, including two that must survive. The second drives the urn and shop screens by
 * direct calls and follows the interface lock count as they open and close.
 */
#include "game/core/GameResources.h"
#include "game/progression/Roulette.h"
#include "game/progression/RouletteWall.h"
#include "game/progression/Shop.h"
#include "game/progression/ShopScreen.h"
#include "game/progression/Urn.h"
#include "game/progression/UrnScreen.h"
#include "tests/game/presentation/ScreenFixture.h"

class ProgressionServicesTest : public ScreenFixture {};

TEST_F(ProgressionServicesTest, ResetsGiveANewRunsShopAndWheel) {
    engine::GameObject* go = scene().CreateObject("Shop");
    Shop* shop = go->AddComponent<Shop>();
    Roulette* roulette = go->AddComponent<Roulette>();
    roulette->wall = go->AddComponent<RouletteWall>();
    // Holds right after AddComponent, with no frame run in between.
    EXPECT_EQ(Shop::Instance.Get(), shop);
    // The values up to Reset are set away from what it should restore, so a field it forgets shows
    // up as a failure.
    shop->Upgraded = true;
    shop->shopLocked = true;
    shop->SecondFloorUnlocked = false;
    shop->canPurchasePact = false;
    shop->enteredShopThisRound = true;
    shop->ShopUpgradeReducesCost = false;
    shop->GenericPactsPerBoss = 3;
    shop->SecondFloorShopCostAddition = 4;
    shop->ShopFree = true;
    shop->SetUnlockAutomatically(true);
    shop->Reset();
    EXPECT_FALSE(shop->Upgraded);
    EXPECT_FALSE(shop->shopLocked);
    EXPECT_TRUE(shop->SecondFloorUnlocked);
    EXPECT_TRUE(shop->canPurchasePact);
    EXPECT_FALSE(shop->enteredShopThisRound);
    EXPECT_TRUE(shop->ShopUpgradeReducesCost);
    EXPECT_EQ(shop->GenericPactsPerBoss, 1);
    EXPECT_EQ(shop->SecondFloorShopCostAddition, 0);
    EXPECT_TRUE(shop->ShopFree) << "set again on each round's first entry, not by the run's reset";
    EXPECT_TRUE(shop->UnlockAutomatically());  // a setting, not run state

    GameResources* resources = go->AddComponent<GameResources>();
    // An arbitrary count, distinct from the zero tries set below, so the 7 found later can only
    // have come from here.
    resources->RouletteSpinsPerRound = 7;
    roulette->UnlimitedSpins = true;
    roulette->Wall()->TriesLeft = 0;
    roulette->Reset();
    EXPECT_FALSE(roulette->UnlimitedSpins);
    EXPECT_EQ(roulette->Wall()->TriesLeft, 7) << "the tries are the tuning value's";
}

TEST_F(ProgressionServicesTest, UrnOpensItsMenuOnlyWhileTheMenuIsEnabled) {
    UrnScreen* urnScreen = MakeScreen<UrnScreen>(true, "UrnScreen");
    ShopScreen* shopScreen = MakeScreen<ShopScreen>(true, "ShopScreen");
    gameUI->Awake();  // find the screens made after the canvas woke
    ASSERT_EQ(gameUI->UrnScreen.Get(), urnScreen);
    ASSERT_EQ(gameUI->ShopScreen.Get(), shopScreen);
    Urn* urn = scene().CreateObject("Urn")->AddComponent<Urn>();
    EXPECT_TRUE(Urn::MenuEnabled);

    // A static switch shared by all urns. It is set back to true below, so it does not leak into
    // later tests.
    Urn::MenuEnabled = false;
    urn->Interacted();
    EXPECT_FALSE(urnScreen->ScreenEnabled());
    Urn::MenuEnabled = true;
    urn->Interacted();
    EXPECT_TRUE(urnScreen->ScreenEnabled());
    // The refused attempt took no lock; only the opened menu holds one.
    EXPECT_EQ(Locks(), 1);

    // A pact offer closes the menu first.
    shopScreen->EnableScreen();
    // An empty offer is enough: it still closes the urn menu and leaves the purchase pending until
    // Skip.
    shopScreen->ShowPactsForPurchase({});
    EXPECT_FALSE(urnScreen->ScreenEnabled());
    EXPECT_FALSE(shopScreen->CompletedPurchase());
    shopScreen->Skip();
    EXPECT_TRUE(shopScreen->CompletedPurchase());
    // Both screens have given back their locks. One left over would keep the interface locked.
    EXPECT_EQ(Locks(), 0);
}
