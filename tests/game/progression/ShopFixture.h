/*
 * Builds a playable shop scene and gives tests the moves of a visit: enter, hit a target, set the
 * gold, leave. SetUp assembles the managers and the offer screen, then gives the shop its
 * templates and resets it. EnterShop starts the shop's loop as a routine that reports through
 * shopDone, and Leave waits for that flag. In between, HitAndSettle shoots at one target at a time
 * and lets the result take effect.
 */
#pragma once
// The shop as the run scene has it: both between-round boards with real physics, the first floor's templates, the
// pact manager over the content's assets, the points, and the offer screen with its cards on a canvas.
#include <string>
#include <vector>

#include "app/DialogueBoxLayout.h"
#include "app/ShopScreenLayout.h"
#include "engine/ui/RectTransform.h"
#include "game/core/EventManager.h"
#include "game/core/GameResources.h"
#include "game/core/Player.h"
#include "game/core/PointManager.h"
#include "game/pacts/Pact.h"
#include "game/pacts/PactInteractable.h"
#include "game/pacts/PactManager.h"
#include "game/pacts/PactOption.h"
#include "game/presentation/FXManager.h"
#include "game/presentation/GameUI.h"
#include "game/presentation/Tooltip.h"
#include "game/progression/ShopScreen.h"
#include "game/progression/UrnScreen.h"
#include "tests/game/progression/MiniBoardFixture.h"

class ShopFixture : public MiniBoardFixture {
protected:
    void SetUp() override {
        MiniBoardFixture::SetUp();
        // This hook is static and outlives a single test, so it is cleared here and again in
        // TearDown.
        PactManager::ChallengeCompleteTest = nullptr;
        auto& s = scene();
        s.CreateObject("EventManager")->AddComponent<EventManager>();
        s.CreateObject("GameResources")->AddComponent<GameResources>();
        s.CreateObject("FX")->AddComponent<FXManager>();
        points = s.CreateObject("Points")->AddComponent<PointManager>();
        player = s.CreateObject("Player")->AddComponent<Player>();
        pacts = s.CreateObject("Pacts")->AddComponent<PactManager>();
        canvas = s.CreateObject("Canvas");
        // The canvas stays inactive until the screens beneath it are built and wired, and is
        // switched on once GameUI has been added.
        canvas->SetActive(false);
        canvas->AddComponent<engine::RectTransform>();
        BuildTooltip(s, canvas);
        engine::GameObject* screenObject = s.CreateObject("ShopScreen", &canvas->transform());
        screenObject->AddComponent<engine::RectTransform>()->Stretch();
        offer = screenObject->AddComponent<ShopScreen>();
        offer->LocksUI = true;
        engine::GameObject* content = s.CreateObject("Content", &screenObject->transform());
        content->AddComponent<engine::RectTransform>()->Stretch();
        offer->content = content;
        // The content starts hidden, so no offer is on show before a test opens one.
        content->SetActive(false);
        ShopScreenLayout::Build(s, *offer);
        s.CreateObject("UrnScreen", &canvas->transform())->AddComponent<UrnScreen>();
        canvas->AddComponent<GameUI>();
        canvas->SetActive(true);
        shop->pactInteractable = MiniBoardContent::PactCrystalPath;
        shop->shopBackgroundInteractable = MiniBoardContent::ShopBackgroundPath;
        // Reset comes after the template paths are set, so the shop starts over with them in
        // place.
        shop->Reset();
        // The tutorials have been seen: the tests play the shop itself.
        engine::Settings::SetInt(Shop::ShopTutorialKey, 1);
        engine::Settings::SetInt(Shop::PactTutorialKey, 1);
        driver_->RunFrames(2);
    }
    void TearDown() override {
        PactManager::ChallengeCompleteTest = nullptr;
        MiniBoardFixture::TearDown();
    }

    // The identifier must be one the pact manager has available, since the result is returned as a
    // reference.
    const PactAsset& Asset(const std::string& identifier) const {
        const PactAsset* asset = pacts->FindAvailablePact(identifier);
        EXPECT_NE(asset, nullptr) << identifier;
        return *asset;
    }
    // Sets the total by adding the difference: with 12 coins held, Gold(5) adds -7.
    void Gold(int coins) { points->AddCoins(coins - points->CoinCount); }

    // Runs the visit until the floor stands and the shooter aims.
    bool EnterShop() {
        shop->StartRoutine(TrackShop(shop, &shopDone));
        // A standing Leave target is not enough: the shooter must be ready and the stock roll
        // over, or a test could read half-drawn rows.
        return driver_->RunUntil(
            [&] { return shop->LeaveTarget() && shopPlayer->CurrentState == PlayerState::FIRING && !shop->Rolling(); },
            600);
    }
    // The flag is lowered before the loop and raised after it, so a second visit does not pass for
    // finished because of the first.
    static engine::Routine TrackShop(Shop* s, bool* done) {
        *done = false;
        co_await s->ShopLoop();
        *done = true;
    }
    // Flicks at a target of the floor and waits a few frames past the shot's end.
    bool HitAndSettle(MapInteractable* target) {
        if (!FlickAt(*shopPlayer, target)) return false;
        // The handle follows the fired piece itself, so the wait ends when that piece is gone even
        // if the shooter already has another.
        engine::Handle<MiniPiece> fired(shopPlayer->currentPiece);
        if (!driver_->RunUntil([&] { return !fired; }, 400)) return false;
        driver_->RunFrames(5);
        return true;
    }
    bool Leave() {
        // This is the first floor's target, so a test on the second floor has to go down first.
        // The wait is for the whole loop to finish, not just for the hit.
        if (!FlickAt(*shopPlayer, shop->LeaveTarget())) return false;
        return driver_->RunUntil([&] { return shopDone; }, 600);
    }

    PointManager* points = nullptr;
    Player* player = nullptr;
    PactManager* pacts = nullptr;
    engine::GameObject* canvas = nullptr;
    ShopScreen* offer = nullptr;
    bool shopDone = false;
};
