// The roulette room on real physics: the wheel turning under a launched ball, the entry wall's price, the prize
// screen and the lithophone's song.
#include <cmath>
#include <map>

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/services/Mathf.h"
#include "game/content/RouletteContent.h"
#include "game/core/GameManager.h"
#include "game/modifiers/UpgradeManager.h"
#include "game/progression/Lithophone.h"
#include "game/progression/Roulette.h"
#include "game/progression/RouletteBoard.h"
#include "game/progression/RoulettePiece.h"
#include "game/progression/RoulettePlayer.h"
#include "game/progression/RouletteScreen.h"
#include "game/progression/RouletteSlot.h"
#include "game/progression/RouletteWall.h"
#include "game/progression/Urn.h"
#include "tests/game/progression/ShopFixture.h"

class RouletteTest : public ShopFixture {
protected:
    void SetUp() override {
        ShopFixture::SetUp();
        auto& s = scene();
        s.CreateObject("GameManager")->AddComponent<GameManager>();
        upgrades = s.CreateObject("Upgrades")->AddComponent<UpgradeManager>();
        RouletteContent::RegisterTemplates();
        engine::GameObject* boardObject = engine::Templates::Instantiate(RouletteContent::BoardPath);
        board = boardObject->GetComponent<RouletteBoard>();
        boards->rouletteBoard = board;
        board->Deactivate();  // the table's boards were put away before this one came
        shooter = s.CreateObject("RoulettePlayer")->AddComponent<RoulettePlayer>();
        RouletteContent::SetUpShooter(*shooter);
        roulette = s.CreateObject("Roulette")->AddComponent<Roulette>();
        roulette->roulettePlayer = shooter;
        roulette->leaveInteractable = RouletteContent::LeavePath;
        roulette->key = RouletteContent::Song;
        roulette->wall = board->Wall->GetComponent<RouletteWall>();
        wall = roulette->Wall();
        engine::GameObject* screenObject = s.CreateObject("RouletteScreen", &canvas->transform());
        prizeScreen = screenObject->AddComponent<RouletteScreen>();
        engine::GameObject* content = s.CreateObject("Content", &screenObject->transform());
        prizeScreen->content = content;
        content->SetActive(false);
        GameUI::Instance->Awake();  // find the screen made after the canvas woke
        engine::Settings::SetInt(Roulette::TutorialKey, 1);
        EventManager::RuravSpun.Subscribe(this, &RouletteTest::OnSpun);
        EventManager::UpgradeComplete.Subscribe(this, &RouletteTest::OnUpgradeComplete);
        driver_->RunFrames(2);
    }
    void TearDown() override {
        EventManager::RuravSpun.Unsubscribe(this, &RouletteTest::OnSpun);
        EventManager::UpgradeComplete.Unsubscribe(this, &RouletteTest::OnUpgradeComplete);
        ShopFixture::TearDown();
    }
    void OnSpun() { ++spins; }
    // Where the ball is when its pocket is named, and which pocket that is.
    void WatchPocket() {
        if (spunSlot || !board->SelectedSlot) return;
        spunSlot = board->SelectedSlot.Get();
        if (RoulettePiece* ball = Ball()) ballAt = ball->transform().Position();
        spinFrames = frames;
    }
    void OnUpgradeComplete(UpgradeArgs&) { ++completed; }

    RoulettePiece* Ball() const {
        return shooter->currentPiece ? static_cast<RoulettePiece*>(shooter->currentPiece.Get()) : nullptr;
    }
    void StartVisit() { roulette->StartRoutine(Visit(roulette, &visitDone)); }
    static engine::Routine Visit(Roulette* r, bool* done) {
        co_await r->RouletteLoop();
        *done = true;
    }
    bool Aiming() {
        return driver_->RunUntil([&] { return shooter->CurrentState == PlayerState::FIRING && Ball(); }, 600);
    }
    // Flicks the ball into the mouth of the channel that leads past the wall.
    void FlickAtWall() {
        glm::vec3 d = board->Wall->transform().Position() + RouletteContent::ChannelMouthOffset - Ball()->transform().Position();
        d.y = 0.0f;
        shooter->ScriptShot(glm::normalize(d), RouletteContent::WallShotStrength);
    }
    // A ball on its own, for the wall's tests.
    RoulettePiece* LooseBall() {
        return engine::Templates::Instantiate(RouletteContent::BallPath)->GetComponent<RoulettePiece>();
    }

    UpgradeManager* upgrades = nullptr;
    RouletteBoard* board = nullptr;
    RoulettePlayer* shooter = nullptr;
    Roulette* roulette = nullptr;
    RouletteWall* wall = nullptr;
    RouletteScreen* prizeScreen = nullptr;
    bool visitDone = false;
    int spins = 0;
    int completed = 0;
    RouletteSlot* spunSlot = nullptr;
    glm::vec3 ballAt{0.0f};
    int frames = 0, spinFrames = 0;
};

TEST_F(RouletteTest, ALaunchedBallDropsIntoOnePocketOfTheTurningWheelAndItsPrizeIsAppliedOnce) {
    Gold(10);
    wall->TriesLeft = 2;
    // Every pocket pays one gold, so the prize shows in the purse once it is applied.
    const UpgradeAsset* pouch = upgrades->FindAvailableUpgrade("GoldTier1Upgrade");
    ASSERT_NE(pouch, nullptr);
    for (const auto& slot : roulette->slots) slot->ApplyUpgrade(pouch);
    StartVisit();
    ASSERT_TRUE(Aiming());
    EXPECT_EQ(board->wheelSpeedMultiplier > 1.0f, true) << "the wheel is up to speed while the ball is aimed";
    const glm::quat before = board->rouletteWheel->Rotation();
    FlickAtWall();
    // The spin runs on the physics until the prize is on the screen; a spin lasts at most 20 s.
    ASSERT_TRUE(driver_->RunUntil(
        [&] {
            ++frames;
            WatchPocket();
            return prizeScreen->ScreenEnabled();
        },
        60 * 25));
    EXPECT_GT(spinFrames, 30) << "the ball ran round the wheel before it dropped";
    EXPECT_EQ(spins, 1);
    EXPECT_EQ(points->CoinCount, 7);
    EXPECT_EQ(wall->TriesLeft, 1);
    EXPECT_GT(engine::Mathf::Angle(before, board->rouletteWheel->Rotation()), 1.0f) << "the wheel turned";
    ASSERT_NE(spunSlot, nullptr);
    // The ball lies in the pocket's own sector of the wheel, between the hub and the pocket's outer end.
    const float r = glm::length(glm::vec2(ballAt.x, ballAt.z));
    EXPECT_GT(r, RouletteContent::HubRadius);
    EXPECT_LT(r, RouletteContent::PocketOuterRadius);
    const glm::vec3 pocketAxis = spunSlot->transform().Forward();
    const float off = std::acos(glm::clamp(glm::dot(glm::normalize(glm::vec2(ballAt.x, ballAt.z)),
                                                    glm::normalize(glm::vec2(pocketAxis.x, pocketAxis.z))),
                                           -1.0f, 1.0f));
    EXPECT_LT(off, 3.14159f / RouletteContent::PocketCount + 0.05f) << "in the named pocket, not a neighbour";
    ASSERT_NE(spunSlot->GetUpgrade(), nullptr);
    EXPECT_EQ(prizeScreen->CurrentUpgrade(), spunSlot->GetUpgrade()) << "the screen names the pocket's prize";
    EXPECT_FALSE(Urn::MenuEnabled) << "no urn menu over the prize";

    // Nothing goes on until the prize is taken; taking it twice gives it once.
    driver_->RunFrames(30);
    EXPECT_FALSE(shooter->currentPiece);
    EXPECT_EQ(completed, 0);
    prizeScreen->Confirm();
    prizeScreen->Confirm();
    EXPECT_TRUE(Urn::MenuEnabled);
    ASSERT_TRUE(driver_->RunUntil([&] { return completed > 0; }, 600));
    ASSERT_TRUE(Aiming()) << "the next spin";
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(points->CoinCount, 8);
    EXPECT_EQ(spins, 1);

    // The wheel stands elsewhere for the second ball, which finds a pocket too.
    FlickAtWall();
    ASSERT_TRUE(driver_->RunUntil([&] { return prizeScreen->ScreenEnabled(); }, 60 * 25));
    EXPECT_EQ(spins, 2);
    EXPECT_EQ(wall->TriesLeft, 0);
    prizeScreen->Confirm();
    ASSERT_TRUE(Aiming());
    EXPECT_EQ(points->CoinCount, 6);

    // A spin the wall turns away finds no pocket; with Leave hit, the visit ends after it.
    MapInteractable* leave = roulette->leave.Get();
    ASSERT_NE(leave, nullptr);
    leave->Interact();
    wall->RuravOpen = false;
    FlickAtWall();
    ASSERT_TRUE(driver_->RunUntil([&] { return visitDone; }, 60 * 25));
    EXPECT_EQ(spins, 2) << "a spin that found no pocket shows no prize";
}

TEST_F(RouletteTest, TheWallTakesATryAndThreeGoldForEachSpinAndRefusesWithoutATry) {
    struct Case {
        int tries, gold;
        bool unlimited, open;
        bool passes;
        int goldAfter, triesAfter;
    };
    const Case cases[] = {
        {2, 10, false, true, true, 7, 1},
        {1, 7, false, true, true, 4, 0},
        {0, 4, false, true, false, 4, 0},    // refused: no try is spent, nothing is paid
        {2, 2, false, true, false, 2, 1},    // short of gold: the ball goes, the try too
        {0, 3, true, true, true, 0, -1},     // unlimited spins run the tries below zero
        {2, 10, false, false, false, 10, 2}, // closed by Rurav: refused even with tries and gold
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("tries " + std::to_string(c.tries) + ", gold " + std::to_string(c.gold));
        wall->gameObject()->SetActive(true);
        wall->TriesLeft = c.tries;
        wall->RuravOpen = c.open;
        roulette->UnlimitedSpins = c.unlimited;
        Gold(c.gold);
        RoulettePiece* ball = LooseBall();
        const engine::Handle<RoulettePiece> held(ball);
        ball->RB->SetIsKinematic(false);
        wall->OnTriggerEnter(*ball->Collider);
        driver_->RunFrames(1);
        EXPECT_EQ(bool(held), c.passes) << "a refused or unpaid ball is destroyed";
        EXPECT_EQ(points->CoinCount, c.goldAfter);
        EXPECT_EQ(wall->TriesLeft, c.triesAfter);
        EXPECT_EQ(wall->gameObject()->ActiveSelf(), !c.passes) << "the wall opens only for a paid ball";
        if (held) {
            const glm::vec3 launch = held->RB->Velocity();
            EXPECT_NEAR(glm::length(launch), RouletteWall::LaunchSpeed, 0.5f);
            EXPECT_LT(launch.x, 0.0f) << "along the channel, onto the rim";
            held->Destroy();
        }
    }
    roulette->Reset();
    EXPECT_FALSE(roulette->UnlimitedSpins);
    EXPECT_EQ(wall->TriesLeft, GameResources::Instance->RouletteSpinsPerRound);
    wall->TriesLeft = 0;
    RoundEndedArgs ended;
    EventManager::RoundEnded.Raise(ended);
    EXPECT_EQ(wall->TriesLeft, GameResources::Instance->RouletteSpinsPerRound) << "every round's end gives them back";
}

TEST_F(RouletteTest, ThePocketsDrawFromTheirPoolsAndShowWhetherThePrizeIsGood) {
    ASSERT_EQ(roulette->slots.size(), std::size_t(RouletteContent::PocketCount));
    for (int round = 0; round < 5; ++round) {
        roulette->RandomizeRouletteAssets();
        std::map<int, int> perPool;
        for (const auto& slot : roulette->slots) {
            const UpgradeAsset* prize = slot->GetUpgrade();
            ASSERT_NE(prize, nullptr);
            EXPECT_TRUE(prize->AppearInRoulette);
            ++perPool[prize->RouletteRarity];
            const glm::vec4 cover = slot->slotCover->material->Color();
            EXPECT_EQ(cover, prize->UpgradeType == UpgradeType::NEGATIVE ? GameResources::Instance->RedRouletteColor
                                                                        : GameResources::Instance->BlueRouletteColor);
        }
        EXPECT_EQ(perPool, (std::map<int, int>{{1, 8}, {2, 5}, {3, 1}, {-1, 3}, {-2, 2}, {0, 1}}));
    }
    // An empty pool leaves its pockets empty instead of failing the fill.
    upgrades->availableUpgrades.clear();
    roulette->RandomizeRouletteAssets();
    for (const auto& slot : roulette->slots) EXPECT_EQ(slot->GetUpgrade(), nullptr);
}

TEST_F(RouletteTest, TheEightStonesOfTheSongInOrderSetTheConditionAndAWrongStoneRestartsIt) {
    std::map<int, Lithophone*> stones;
    for (Lithophone* stone : scene().FindObjectsOfType<Lithophone>(true)) stones[stone->id] = stone;
    ASSERT_EQ(stones.size(), 4u);
    const auto& song = RouletteContent::Song;
    auto play = [&](int id) { stones.at(id)->Interacted(); };
    auto wrong = [&](int id) { return (id + 1) % 4; };

    // A wrong stone in the middle: the song starts over from there.
    for (int i = 0; i < 4; ++i) play(song[i]);
    play(wrong(song[4]));
    for (int i = 4; i < 8; ++i) play(song[i]);
    EXPECT_FALSE(GameManager::Instance->DidivCondition);
    // A wrong stone first: only the last eight count.
    play(wrong(song[0]));
    for (int id : song) play(id);
    EXPECT_TRUE(GameManager::Instance->DidivCondition);
    EXPECT_EQ(roulette->songInput.size(), Roulette::SongLength);
}

TEST_F(RouletteTest, TheShopsDoorLeadsToTheWheelAndLeaveBackToTheShop) {
    shop->rouletteInteractable = RouletteContent::DoorPath;
    Gold(10);
    ASSERT_TRUE(EnterShop());
    ASSERT_NE(shop->RouletteDoor(), nullptr);
    ASSERT_TRUE(FlickAt(*shopPlayer, shop->RouletteDoor())) << "the door is in reach of a straight flick";
    ASSERT_TRUE(Aiming()) << "the visit has begun";
    EXPECT_EQ(boards->currentBoard.Get(), board);
    EXPECT_TRUE(roulette->rouletteActive);

    // Straight at Leave, as hard as the shooter flicks: the centre's pull bends it only a little that close.
    MapInteractable* leave = roulette->leave.Get();
    ASSERT_NE(leave, nullptr);
    glm::vec3 d = leave->transform().Position() - Ball()->transform().Position();
    d.y = 0.0f;
    shooter->ScriptShot(glm::normalize(d), shooter->maxFiringStrength);
    ASSERT_TRUE(driver_->RunUntil([&] { return shop->LeaveTarget() && shopPlayer->CurrentState == PlayerState::FIRING; },
                                  60 * 10))
        << "back on the shop's first floor";
    EXPECT_EQ(boards->currentBoard.Get(), shopBoard);
    EXPECT_FALSE(roulette->rouletteActive);
    EXPECT_EQ(spins, 0);
    EXPECT_EQ(points->CoinCount, 10) << "Leave costs nothing";
    EXPECT_FALSE(shopDone);
}
