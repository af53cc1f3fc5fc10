#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/core/Handle.h"
#include "engine/services/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/core/GameManager.h"
#include "game/pacts/PactIcon.h"
#include "game/pacts/TagIcons.h"
#include "game/progression/ShopRowDraw.h"
#include "game/progression/Urn.h"
#include "tests/game/progression/ShopFixture.h"

namespace {

PactAsset Made(const char* name, Rarity rarity, std::vector<AbilityTag> tags, bool source) {
    PactAsset a;
    a.DisplayName = name;
    a.PactIdentifier = std::string(name) + "Pact";
    a.Rarity = rarity;
    a.Tags = std::move(tags);
    a.IsSource = source;
    return a;
}

// Swaps the roll's tags, as the domains and artifacts that answer the shop's tag events do.
struct TagSwapper {
    void Swap(ShopTagArgs& args) { args.SelectedTags = {AbilityTag::ORDAIN, AbilityTag::VOID}; }
};

// Opens the run's protected offers.
class OpenRun : public GameManager {
public:
    using GameManager::EndlessPactOffer;
    using GameManager::GenericPactOffer;
};

}  // namespace

class ShopTest : public ShopFixture {
protected:
    // Every asset of the row carries its tag, once, and the shop's filter would still have it.
    void ExpectRowObeysTheFilter(const std::vector<const PactAsset*>& row, AbilityTag tag) {
        EXPECT_LE(row.size(), Shop::PactRowLength);
        std::set<const PactAsset*> distinct(row.begin(), row.end());
        EXPECT_EQ(distinct.size(), row.size()) << "no asset twice";
        bool sourceSeen = false;
        for (const PactAsset* asset : row) {
            EXPECT_TRUE(asset->HasTag(tag)) << asset->DisplayName;
            EXPECT_NE(asset->Rarity, Rarity::LEGENDARY) << asset->DisplayName;
            // With no pact held, the row's first source opens the row to the rest.
            if (!sourceSeen) {
                EXPECT_TRUE(asset->IsSource && !asset->IsDuo()) << asset->DisplayName;
            }
            sourceSeen = sourceSeen || asset->IsSource;
        }
    }
    bool TakeFirstCard() {
        std::vector<const PactAsset*> shown = offer->OfferedAssets();
        if (shown.empty()) return false;
        offer->options[0]->Select();
        return true;
    }
    void HoldFive() {
        for (const char* id : {"AbyssWatcherPact", "AlluringDancePact", "AlmsPact", "BonfirePact", "CallFromBeyondPact"})
            pacts->AddPact(Asset(id));
    }
    // A Pact Crystal offer with its own rows, on the first tag.
    void CrystalOffer(std::vector<const PactAsset*>& row) {
        offer->DisplayAssets(AbilityTag::BURST, AbilityTag::VOID, row, row);
        offer->DisplayAssetList(1);
    }
};

// A row draws through the rarity roll from a set that loses what the filter refuses, until the row grows: a tag
// with too few acceptable assets ends short, and a source that joins late still opens the row to the rest.
TEST_F(ShopTest, RowsEndShortInsteadOfDrawingForEver) {
    const PactAsset s1 = Made("S1", Rarity::COMMON, {AbilityTag::BURST}, true);
    const PactAsset s2 = Made("S2", Rarity::COMMON, {AbilityTag::BURST}, true);
    const PactAsset s3 = Made("S3", Rarity::RARE, {AbilityTag::BURST}, true);
    const PactAsset s4 = Made("S4", Rarity::COMMON, {AbilityTag::BURST}, true);
    const PactAsset s5 = Made("S5", Rarity::COMMON, {AbilityTag::BURST}, true);
    const PactAsset plain1 = Made("P1", Rarity::COMMON, {AbilityTag::BURST}, false);
    const PactAsset plain2 = Made("P2", Rarity::COMMON, {AbilityTag::BURST}, false);
    const PactAsset duo = Made("Duo", Rarity::COMMON, {AbilityTag::BURST, AbilityTag::VOID}, true);
    const PactAsset legend = Made("Legend", Rarity::LEGENDARY, {AbilityTag::BURST}, true);
    const PactAsset other = Made("Other", Rarity::COMMON, {AbilityTag::VOID}, true);
    struct Case {
        const char* name;
        std::vector<const PactAsset*> pool;
        std::size_t want;
    };
    const Case cases[] = {
        {"five acceptable", {&s1, &s2, &s3, &s4, &s5}, 3},
        {"two acceptable", {&s1, &s2, &other}, 2},
        {"nothing acceptable: a duo and a legendary", {&duo, &legend}, 0},
        {"only plain pacts, and no source to open the row", {&plain1, &plain2}, 0},
        {"one source, then the plain pacts it lets in", {&plain1, &plain2, &s1, &legend}, 3},
        {"no asset of the tag", {&other}, 0},
        {"an empty pool", {}, 0},
    };
    for (const Case& c : cases) {
        for (int attempt = 0; attempt < 20; ++attempt) {
            std::vector<const PactAsset*> row;
            ShopRowDraw draw(row, c.pool, AbilityTag::BURST, static_cast<Rarity>(1), Shop::PactRowLength);
            int steps = 0;
            while (!draw.Done() && steps < 1000) draw.Step(*pacts, false), ++steps;
            ASSERT_TRUE(draw.Done()) << c.name;
            EXPECT_LE(steps, 3 * int(c.pool.size()) + 3) << c.name << ": each refusal shrinks the set";
            EXPECT_EQ(row.size(), c.want) << c.name;
            ExpectRowObeysTheFilter(row, AbilityTag::BURST);
        }
    }
    // A rarity no candidate has asks for nothing; one that some have is kept.
    std::vector<const PactAsset*> row;
    const std::vector<const PactAsset*> pool{&s1, &s2};
    EXPECT_EQ(int(ShopRowDraw(row, pool, AbilityTag::BURST, Rarity::LEGENDARY, 3).Required()), 1);
    EXPECT_EQ(ShopRowDraw(row, pool, AbilityTag::BURST, Rarity::COMMON, 3).Required(), Rarity::COMMON);
}

// The first entry after a round rolls two different tags and their rows; the stock stays for the rest of the stay
// and is rolled again only after the next round's end.
TEST_F(ShopTest, TheStockIsRolledOncePerStay) {
    engine::Random::SetSeed(11);
    ASSERT_TRUE(EnterShop());
    EXPECT_NE(shop->tag1, shop->tag2);
    EXPECT_EQ(shop->CurrentTags[0], shop->tag1);
    EXPECT_EQ(shop->CurrentTags[1], shop->tag2);
    for (AbilityTag tag : {shop->tag1, shop->tag2})
        EXPECT_NE(std::find(Shop::TagPool.begin(), Shop::TagPool.end(), tag), Shop::TagPool.end());
    ExpectRowObeysTheFilter(shop->pactAssets1, shop->tag1);
    ExpectRowObeysTheFilter(shop->pactAssets2, shop->tag2);
    EXPECT_EQ(shop->pactAssets1.size(), 3u) << "every tag has more than three acceptable pacts";
    EXPECT_EQ(shop->pactAssets2.size(), 3u);
    ASSERT_TRUE(shop->PactCrystal());
    EXPECT_TRUE(shop->PactCrystal()->purchaseable);
    const std::vector<const PactAsset*> row1 = shop->pactAssets1, row2 = shop->pactAssets2;
    const AbilityTag tag1 = shop->tag1;
    ASSERT_TRUE(Leave());

    ASSERT_TRUE(EnterShop());
    EXPECT_FALSE(shop->Rolling());
    EXPECT_EQ(shop->tag1, tag1);
    EXPECT_EQ(shop->pactAssets1, row1);
    EXPECT_EQ(shop->pactAssets2, row2);
    ASSERT_TRUE(Leave());

    RoundEndedArgs round;
    EventManager::RoundEnded.Raise(round);
    EXPECT_FALSE(shop->enteredShopThisRound);
    TagSwapper swapper;
    EventManager::ShopTagsSelected.Subscribe(&swapper, &TagSwapper::Swap);
    ASSERT_TRUE(EnterShop());
    EventManager::ShopTagsSelected.Unsubscribe(&swapper, &TagSwapper::Swap);
    EXPECT_EQ(shop->tag1, AbilityTag::ORDAIN) << "the listeners' tags are the ones offered";
    EXPECT_EQ(shop->tag2, AbilityTag::VOID);
    ExpectRowObeysTheFilter(shop->pactAssets1, AbilityTag::ORDAIN);
    ExpectRowObeysTheFilter(shop->pactAssets2, AbilityTag::VOID);
}

// Paying at the crystal opens the offer on the shop's own rows; the pact taken re-rolls both rows; the crystal
// sells once a round, and not without the gold.
TEST_F(ShopTest, ThePactCrystalSellsTheOfferOnceARound) {
    points->OverridePactCost = 4;
    const int cost = points->GetPactCost();
    Gold(cost - 1);
    ASSERT_TRUE(EnterShop());
    ASSERT_TRUE(HitAndSettle(shop->PactCrystal()));
    EXPECT_FALSE(offer->ScreenEnabled()) << "short of gold";
    EXPECT_EQ(points->CoinCount, cost - 1);
    EXPECT_TRUE(shop->canPurchasePact);

    Gold(cost);
    ASSERT_TRUE(driver_->RunUntil([&] { return shopPlayer->CurrentState == PlayerState::FIRING; }, 300));
    ASSERT_TRUE(HitAndSettle(shop->PactCrystal()));
    ASSERT_TRUE(offer->ScreenEnabled());
    EXPECT_EQ(points->CoinCount, 0) << "exactly the cost";
    EXPECT_FALSE(shop->canPurchasePact);
    EXPECT_FALSE(shop->PactCrystal()->purchaseable);
    EXPECT_TRUE(offer->ChoosingTag());
    EXPECT_EQ(offer->tag1Text->Text(), std::string(AbilityTagName(shop->tag1)));
    EXPECT_EQ(offer->assetList2, &shop->pactAssets2) << "the screen shows the shop's own lists";

    offer->DisplayAssetList(2);
    EXPECT_EQ(offer->OfferedAssets(), shop->pactAssets2);
    EXPECT_FALSE(offer->rerollButton->ActiveSelf()) << "no reroll before the shop upgrade";
    const PactAsset* taken = shop->pactAssets2.front();
    ASSERT_TRUE(TakeFirstCard());
    ASSERT_EQ(pacts->RegisteredPacts.size(), 1u);
    EXPECT_EQ(pacts->RegisteredPacts[0]->AssetReference, taken);
    EXPECT_TRUE(offer->CompletedPurchase());
    EXPECT_FALSE(offer->ScreenEnabled());
    // The rows were drawn again for the pact now owned: its tag opens them to pacts that are not sources.
    ExpectRowObeysTheFilter(shop->pactAssets1, shop->tag1);
    EXPECT_EQ(shop->pactAssets2.size(), 3u);

    Gold(cost);
    ASSERT_TRUE(driver_->RunUntil([&] { return shopPlayer->CurrentState == PlayerState::FIRING; }, 300));
    ASSERT_TRUE(HitAndSettle(shop->PactCrystal()));
    EXPECT_FALSE(offer->ScreenEnabled()) << "once a round";
    EXPECT_EQ(points->CoinCount, cost);
    ASSERT_TRUE(Leave());
}

// A pact owned is upgraded, even with five held; a generic one never asks for room; a sixth that is not generic
// opens the sell view, which can be cancelled, or a pact sold for gold to make room.
TEST_F(ShopTest, TakingUpgradesOrAddsOrAsksForASale) {
    HoldFive();
    std::vector<const PactAsset*> row{&Asset("AlmsPact")};
    CrystalOffer(row);
    ASSERT_TRUE(TakeFirstCard());
    EXPECT_EQ(pacts->FindRegisteredPact("AlmsPact")->Level(), 2);
    EXPECT_EQ(pacts->RegisteredPacts.size(), 5u);

    const std::vector<const PactAsset*> generic = pacts->GetGenericPactPool();
    ASSERT_FALSE(generic.empty());
    offer->EnableScreen();
    offer->ShowPactsForPurchase({generic.front()});
    ASSERT_TRUE(TakeFirstCard());
    EXPECT_FALSE(offer->Selling());
    EXPECT_EQ(pacts->RegisteredPacts.size(), 6u);

    // Six held, one generic: five count, and a new one must make room.
    row = {&Asset("ChosenKindPact")};
    CrystalOffer(row);
    ASSERT_TRUE(TakeFirstCard());
    EXPECT_TRUE(offer->Selling());
    EXPECT_FALSE(Urn::MenuEnabled);
    EXPECT_EQ(pacts->FindRegisteredPact("ChosenKindPact"), nullptr) << "nothing is taken yet";
    EXPECT_TRUE(offer->ScreenEnabled());
    std::vector<Pact*> shown;
    for (const engine::Handle<PactIcon>& icon : offer->pactIcons)
        if (icon->gameObject()->ActiveSelf()) shown.push_back(icon->ShownPact());
    ASSERT_EQ(shown.size(), 5u) << "the five that count, not the generic one";
    EXPECT_EQ(shown[0]->AssetReference, &Asset("AbyssWatcherPact"));

    offer->CancelSell();
    EXPECT_TRUE(Urn::MenuEnabled);
    EXPECT_FALSE(offer->Selling());
    EXPECT_EQ(offer->OfferedAssets(), row) << "back to the same offer";

    ASSERT_TRUE(TakeFirstCard());
    ASSERT_TRUE(offer->Selling());
    Gold(10);
    offer->pactIcons[1]->Selected();
    EXPECT_EQ(points->CoinCount, 10 + points->PactSellAmount);
    EXPECT_EQ(pacts->FindRegisteredPact("AlluringDancePact"), nullptr);
    EXPECT_NE(pacts->FindRegisteredPact("ChosenKindPact"), nullptr);
    EXPECT_EQ(pacts->RegisteredPacts.size(), 6u);
    EXPECT_TRUE(offer->CompletedPurchase());
    EXPECT_TRUE(Urn::MenuEnabled);
    EXPECT_FALSE(offer->ScreenEnabled());
}

// The crystal's reroll (with the shop upgrade) draws the shop's rows again, once; a direct offer rerolls to its
// second row, once, and without a second row has no reroll.
TEST_F(ShopTest, AnOfferRerollsOnce) {
    shop->tag1 = AbilityTag::BURST;
    shop->tag2 = AbilityTag::BOLT;
    shop->RerollPacts();
    shop->Upgraded = true;
    offer->DisplayAssets(shop->tag1, shop->tag2, shop->pactAssets1, shop->pactAssets2);
    offer->DisplayAssetList(1);
    ASSERT_TRUE(offer->rerollButton->ActiveSelf());
    engine::Random::SetSeed(5);
    offer->Reroll();
    EXPECT_FALSE(offer->rerollButton->ActiveSelf());
    driver_->RunFrames(15);
    EXPECT_FALSE(offer->rerollButton->ActiveSelf()) << "one reroll an offer";
    EXPECT_EQ(offer->OfferedAssets(), shop->pactAssets1);
    ExpectRowObeysTheFilter(shop->pactAssets1, AbilityTag::BURST);
    EXPECT_TRUE(offer->options[0]->Button()->interactable);

    const std::vector<const PactAsset*> generic = pacts->GetGenericPactPool();
    ASSERT_GE(generic.size(), 4u);
    offer->EnableScreen();
    offer->ShowPactsForPurchase({generic[0]});
    EXPECT_FALSE(offer->rerollButton->ActiveSelf());
    offer->ShowPactsForPurchase({generic[0], generic[1]}, {generic[2], generic[3]});
    ASSERT_TRUE(offer->rerollButton->ActiveSelf());
    offer->Reroll();
    driver_->RunFrames(15);
    EXPECT_EQ(offer->OfferedAssets(), (std::vector<const PactAsset*>{generic[2], generic[3]}));
    EXPECT_FALSE(offer->rerollButton->ActiveSelf());
    EXPECT_FALSE(offer->selectionRerollPacts.has_value());
    offer->Skip();
    EXPECT_TRUE(offer->CompletedPurchase());
}

// After a boss and in the endless mode the run offers generic pacts on the cards.
TEST_F(ShopTest, TheRunOffersGenericPactsOnTheCards) {
    auto* run = scene().CreateObject("Run")->AddComponent<OpenRun>();
    bool done = false;
    struct Offer {
        static engine::Routine Play(OpenRun* r, bool* d) {
            co_await r->GenericPactOffer();
            *d = true;
        }
    };
    run->StartRoutine(Offer::Play(run, &done));
    driver_->RunFrames(2);
    ASSERT_TRUE(offer->ScreenEnabled());
    const std::vector<const PactAsset*> shown = offer->OfferedAssets();
    EXPECT_EQ(shown.size(), GameManager::PactOfferSize);
    for (const PactAsset* asset : shown) EXPECT_TRUE(asset->HasTag(AbilityTag::GENERIC)) << asset->DisplayName;
    EXPECT_FALSE(offer->rerollButton->ActiveSelf());
    ASSERT_TRUE(TakeFirstCard());
    EXPECT_TRUE(driver_->RunUntil([&] { return done; }, 50));
    EXPECT_EQ(pacts->RegisteredPacts.size(), 1u);

    shop->Upgraded = true;
    run->EndlessPactOffer();
    EXPECT_EQ(offer->OfferedAssets().size(), GameManager::PactOfferSize);
    EXPECT_TRUE(offer->rerollButton->ActiveSelf()) << "the shop upgrade brings a reroll row";
}

// What the saved run keeps of the shop comes back as it was: the flags, the tags and both rows; identifiers no
// longer known are skipped, and tags that name no tag are rolled again with their rows.
TEST_F(ShopTest, TheShopStateComesBackFromTheSavedRun) {
    shop->tag1 = AbilityTag::IGNITE;
    shop->tag2 = AbilityTag::RITUAL;
    shop->RerollPacts();
    shop->Upgraded = true;
    shop->enteredShopThisRound = true;
    shop->canPurchasePact = false;
    shop->shopLocked = true;
    shop->ShopFree = true;
    shop->canPurchaseUpgrade = {true, false, true, false};
    ShopState saved = shop->GetShopState();
    ASSERT_EQ(saved.PactAssets1.size(), shop->pactAssets1.size());
    EXPECT_EQ(saved.PactAssets1[0].Level, 0);

    auto* again = scene().CreateObject("Again")->AddComponent<Shop>();
    again->SetShopState(saved);
    EXPECT_TRUE(again->Upgraded);
    EXPECT_TRUE(again->enteredShopThisRound);
    EXPECT_FALSE(again->canPurchasePact);
    EXPECT_TRUE(again->shopLocked);
    EXPECT_TRUE(again->ShopFree);
    EXPECT_EQ(again->tag1, AbilityTag::IGNITE);
    EXPECT_EQ(again->CurrentTags[1], AbilityTag::RITUAL);
    EXPECT_EQ(again->pactAssets1, shop->pactAssets1);
    EXPECT_EQ(again->pactAssets2, shop->pactAssets2);
    EXPECT_EQ(again->canPurchaseUpgrade, (std::array<bool, 4>{true, false, true, false}));

    saved.PactAssets1.insert(saved.PactAssets1.begin(), SerializedPact{"NoSuchPact", 0});
    saved.Tag2 = static_cast<AbilityTag>(8);
    auto* damaged = scene().CreateObject("Damaged")->AddComponent<Shop>();
    damaged->SetShopState(saved);
    EXPECT_NE(damaged->tag1, damaged->tag2);
    for (AbilityTag tag : damaged->CurrentTags)
        EXPECT_NE(std::find(Shop::TagPool.begin(), Shop::TagPool.end(), tag), Shop::TagPool.end());
    ExpectRowObeysTheFilter(damaged->pactAssets1, damaged->tag1);
    ExpectRowObeysTheFilter(damaged->pactAssets2, damaged->tag2);
    EXPECT_FALSE(damaged->canPurchasePact) << "the flags are kept";

    saved.Tag2 = AbilityTag::RITUAL;
    auto* unknown = scene().CreateObject("Unknown")->AddComponent<Shop>();
    unknown->SetShopState(saved);
    EXPECT_EQ(unknown->pactAssets1, shop->pactAssets1) << "the unknown identifier is skipped";
}

// A run continued mid-stay enters the shop on the saved stock without rolling it again.
TEST_F(ShopTest, AStayContinuedFromTheSavedRunKeepsItsStock) {
    shop->tag1 = AbilityTag::VOID;
    shop->tag2 = AbilityTag::BOLT;
    shop->RerollPacts();
    shop->enteredShopThisRound = true;
    const ShopState saved = shop->GetShopState();
    // The saved pacts, given back first, re-roll the rows of whatever tags the shop had.
    shop->tag1 = AbilityTag::BURST;
    shop->tag2 = AbilityTag::IGNITE;
    pacts->AddPact(Asset("BonfirePact"));
    ASSERT_FALSE(shop->pactAssets1.empty());
    shop->SetShopState(saved);
    EXPECT_EQ(shop->pactAssets1.size(), saved.PactAssets1.size()) << "the saved rows replace the re-rolled ones";
    EXPECT_EQ(shop->pactAssets2.size(), saved.PactAssets2.size());
    const std::vector<const PactAsset*> row1 = shop->pactAssets1;
    ASSERT_FALSE(row1.empty());
    ASSERT_TRUE(EnterShop());
    EXPECT_EQ(shop->tag1, AbilityTag::VOID);
    EXPECT_EQ(shop->pactAssets1, row1);
    EXPECT_EQ(shop->PactCrystal()->ability1->texture, TagIcons::Sprite(AbilityTag::VOID));
}

// The pact tutorial follows the first purchase, and waits, with the urn closed, until the offer is done; an offer
// skipped with no pact held leaves it for the next purchase.
TEST_F(ShopTest, ThePactTutorialWaitsForTheFirstPactTaken) {
    engine::Settings::DeleteKey(Shop::PactTutorialKey);
    points->OverridePactCost = 1;
    Gold(1);
    ASSERT_TRUE(EnterShop());
    ASSERT_TRUE(HitAndSettle(shop->PactCrystal()));
    ASSERT_TRUE(offer->ScreenEnabled());
    driver_->RunFrames(30);
    EXPECT_FALSE(Urn::MenuEnabled) << "no urn while the offer's tutorial waits";
    offer->Skip();
    driver_->RunFrames(5);
    EXPECT_TRUE(Urn::MenuEnabled);
    EXPECT_FALSE(engine::Settings::HasKey(Shop::PactTutorialKey)) << "still to come";
    ASSERT_TRUE(Leave());

    RoundEndedArgs round;
    EventManager::RoundEnded.Raise(round);
    Gold(1);
    ASSERT_TRUE(EnterShop());
    ASSERT_TRUE(HitAndSettle(shop->PactCrystal()));
    offer->DisplayAssetList(1);
    ASSERT_TRUE(TakeFirstCard());
    driver_->RunFrames(30);  // past the tutorial's half second
    EXPECT_TRUE(engine::Settings::HasKey(Shop::PactTutorialKey));
    EXPECT_TRUE(Urn::MenuEnabled);
    ASSERT_TRUE(Leave());
}
