#include <cmath>
#include <string>
#include <vector>

#include <glm/gtc/constants.hpp>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/presentation/GameCamera.h"
#include "game/presentation/GameUI.h"
#include "game/presentation/MobileScreen.h"
#include "tests/game/core/OverheadCamera.h"
#include "tests/game/core/PieceFixture.h"

// The match board on real physics, seen by a camera straight above it (the player's side, -z, at the bottom of the
// screen), with the touch stick at the screen's centre on a 1920×1080 canvas of the same size: one pixel is one pad
// unit. The mouse is the touch. Every test starts the player's turn, so a new Opus waits to be placed.
class PlayerTest : public PieceFixture {
protected:
    void SetUp() override {
        PieceFixture::SetUp();
        engine::Input::Reset();
        engine::Screen::SetSize(1920, 1080);
        auto& s = scene();
        camera = MakeOverheadCamera(s);

        engine::GameObject* canvas = s.CreateObject("Canvas");
        canvas->AddComponent<engine::Canvas>();
        ui = canvas->AddComponent<GameUI>();
        stick = canvas->AddComponent<MobileScreen>();
        stick->canvas = canvas->GetComponent<engine::Canvas>();
        engine::GameObject* aim = s.CreateObject("Aim", &canvas->transform());
        stick->aimContent = aim;
        engine::GameObject* big = s.CreateObject("Big", &aim->transform());
        stick->bigCircle = big->AddComponent<engine::Image>();
        stick->bigCircle->Rect().anchoredPosition = PadCentre;  // at the bottom right, clear of the board
        stick->smallCircle = s.CreateObject("Small", &big->transform())->AddComponent<engine::Image>();
        engine::GameObject* hint = s.CreateObject("Hint", &canvas->transform());
        hint->SetActive(false);
        stick->tapToPlace = hint;
        ui->Awake();

        board->BoardState = BoardState::PIECES_STATIONARY;
        turn = player->StartRoutine(player->PlayerTurn());
        driver_->RunFrames(1);
        opus = player->CurrentPiece();
    }
    void TearDown() override {
        engine::Input::Reset();
        engine::Screen::ResetForTests();
        PieceFixture::TearDown();
    }

    glm::vec2 ScreenOf(glm::vec3 world) const { return glm::vec2(camera->WorldToScreenPoint(world)); }
    static constexpr glm::vec2 PadCentre{760.0f, -400.0f};  // canvas units from the screen's centre
    static glm::vec2 Pad(float x, float y) { return glm::vec2(960.0f, 540.0f) + PadCentre + glm::vec2(x, y); }
    // A board point at that distance from the centre, `degrees` off the player's side towards +x.
    static glm::vec3 BoardPoint(float distance, float degrees) {
        float a = glm::radians(degrees);
        return glm::vec3(std::sin(a) * distance, 0.0f, -std::cos(a) * distance);
    }
    void Press(glm::vec2 at, int frames = 1) {
        engine::Input::QueueMouseMove(at);
        engine::Input::QueueMouseButton(0, true);
        driver_->RunFrames(frames);
    }
    // The stick reads the move in that frame; the player, which updates first, in the next.
    void MoveTo(glm::vec2 at) {
        engine::Input::QueueMouseMove(at);
        driver_->RunFrames(2);
    }
    void Lift() {
        engine::Input::QueueMouseButton(0, false);
        driver_->RunFrames(1);
    }
    void Tap(glm::vec2 at) {
        Press(at);
        Lift();
        driver_->RunFrames(1);
    }
    // Places the Opus with a tap at the given board point, then drags on the pad by `drag` and lifts the finger.
    void PlaceAndShoot(glm::vec3 at, glm::vec2 drag) {
        Tap(ScreenOf(at));
        ASSERT_EQ(player->CurrentState, PlayerState::FIRING);
        Press(Pad(0, 0));
        MoveTo(Pad(drag.x, drag.y));
        Lift();
    }
    glm::vec3 OpusPosition() const { return opus->RB->Position(); }
    float Indicator() const { return opus->FiringPlane()->LocalScale().z; }

    engine::Camera* camera = nullptr;
    GameUI* ui = nullptr;
    MobileScreen* stick = nullptr;
    Piece* opus = nullptr;
    engine::RoutineHandle turn;
};

TEST_F(PlayerTest, TheTurnMakesAnOpusThatWaitsForATap) {
    ASSERT_NE(opus, nullptr);
    EXPECT_TRUE(opus->Parameters->Opus);
    EXPECT_EQ(opus->Parameters->Owner.Get(), player);
    EXPECT_EQ(opus->Parameters->ConstrainedQuadrant, BoardQuadrant::BOTTOM);
    EXPECT_FALSE(opus->Parameters->DiesOffBoard);
    EXPECT_EQ(player->CurrentState, PlayerState::PLACING);
    EXPECT_TRUE(stick->tapToPlace->ActiveSelf());
    driver_->RunFrames(5);
    EXPECT_EQ(player->CurrentState, PlayerState::PLACING);
    EXPECT_NEAR(OpusPosition().y, Piece::SpawnHeight, 1e-3f);
}

// Where a tap puts the Opus: within 45° of the player's side, between the nearest and 0.98 × the farthest distance.
TEST_F(PlayerTest, ATapPlacesTheOpusInsideTheSectorAndDistances) {
    const float minD = board->MinPieceDist, maxD = board->MaxPieceDist;
    struct Case {
        float distance, degrees;   // the tap
        float wantDistance, wantDegrees;
    };
    const std::vector<Case> cases = {
        {1.0f, 0.0f, 1.0f, 0.0f},                // inside
        {1.0f, 30.0f, 1.0f, 30.0f},
        {1.0f, -60.0f, 1.0f, -45.0f},            // beside the sector: on its edge
        {1.0f, 150.0f, 1.0f, 45.0f},             // on the enemy's side
        {0.3f, 10.0f, minD, 10.0f},              // too near the centre
        {2.0f, 0.0f, 0.98f * maxD, 0.0f},        // past the edge, still on the table
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.distance) + " at " + std::to_string(c.degrees));
        player->CurrentState = PlayerState::PLACING;
        Tap(ScreenOf(BoardPoint(c.distance, c.degrees)));
        ASSERT_EQ(player->CurrentState, PlayerState::FIRING);
        glm::vec3 p = OpusPosition();
        EXPECT_NEAR(glm::length(glm::vec2(p.x, p.z)), c.wantDistance, 2e-3f);
        EXPECT_NEAR(glm::degrees(std::atan2(p.x, -p.z)), c.wantDegrees, 0.3f);
        EXPECT_NEAR(p.y, Height(), 1e-4f) << "rests on the board";
        EXPECT_NEAR(player->placementMagnitude, c.wantDistance, 2e-3f);
        EXPECT_FALSE(stick->tapToPlace->ActiveSelf());
    }
}

TEST_F(PlayerTest, ATapThatMissesTheBoardOrComesWhileLockedPlacesNothing) {
    Tap(ScreenOf(glm::vec3(4.0f, 0.0f, -0.5f)));  // off the table
    EXPECT_EQ(player->CurrentState, PlayerState::PLACING);
    EXPECT_TRUE(stick->tapToPlace->ActiveSelf()) << "the hint comes back";

    ui->LockInstances = 1;
    Tap(ScreenOf(BoardPoint(1.0f, 0.0f)));
    EXPECT_EQ(player->CurrentState, PlayerState::PLACING);
    EXPECT_NEAR(OpusPosition().y, Piece::SpawnHeight, 1e-3f);

    // The camera rig lowered: no placing either, but the turn's clock runs on.
    ui->LockInstances = 0;
    auto* rig = scene().CreateObject("Rig")->AddComponent<GameCamera>();
    rig->c = camera;
    rig->lowerCameraPos = scene().CreateObject("Lower");
    rig->lowerCameraPos->transform().SetPosition(camera->transform().Position());
    rig->DesiredCameraState = CameraState::LOWER;
    driver_->RunFrames(2);
    ASSERT_EQ(GameCamera::CurrentState(), CameraState::LOWER);
    player->CurrentState = PlayerState::PLACING;
    Tap(ScreenOf(BoardPoint(1.0f, 0.0f)));
    EXPECT_EQ(player->CurrentState, PlayerState::PLACING);
    player->CurrentState = PlayerState::FREE;
    player->ActiveTurnTime = 0.0f;
    driver_->RunFrames(10);
    EXPECT_NEAR(player->ActiveTurnTime, 0.2f, 1e-4f);
}

// The launch speed is the drag over 320 stick units, capped at the largest strength, × the multiplier × 0.85.
TEST_F(PlayerTest, AReleaseFiresWithTheDragsStrength) {
    ASSERT_FLOAT_EQ(player->maxFiringStrength, 1.5f);
    const std::vector<std::pair<float, float>> dragToStrength = {
        {0.0f, 0.0f}, {160.0f, 0.5f}, {320.0f, 1.0f}, {400.0f, 1.25f}, {480.0f, 1.5f}, {800.0f, 1.5f}};
    for (auto [drag, strength] : dragToStrength) {
        SCOPED_TRACE("drag " + std::to_string(drag));
        // A fresh Opus each time: the last one is on its way.
        scene().Destroy(opus->gameObject());
        driver_->RunFrames(1);
        turn = player->StartRoutine(player->PlayerTurn());
        driver_->RunFrames(1);
        opus = player->CurrentPiece();
        ASSERT_NE(opus, nullptr);

        Tap(ScreenOf(BoardPoint(1.0f, 0.0f)));
        Press(Pad(0, 0));
        MoveTo(Pad(0, -drag));  // dragging down aims up the board, at the enemy
        if (strength > 0.0f) {
            EXPECT_NEAR(Indicator(), 2.0f * strength, 1e-4f);
        }
        player->ActiveTurnTime = 3.0f;
        Lift();
        EXPECT_EQ(player->CurrentState, PlayerState::FREE);
        EXPECT_EQ(player->CurrentPiece(), nullptr) << "cleared by its own listener";
        EXPECT_FLOAT_EQ(player->ActiveTurnTime, 0.0f);
        EXPECT_FALSE(opus->RB->IsKinematic());
        glm::vec3 v = opus->RB->Velocity();
        float want = strength * player->firingMultiplier * 0.85f;
        EXPECT_NEAR(v.z, want, 1e-3f);
        EXPECT_NEAR(v.x, 0.0f, 1e-4f);
        EXPECT_TRUE(opus->TurnData->FiredThisTurn);
        EXPECT_FALSE(opus->FiringPlaneObj()->ActiveSelf());
        driver_->RunFrames(1);
        EXPECT_FALSE(turn.IsRunning()) << "the turn ends one frame end after the release";
    }
}

TEST_F(PlayerTest, ARightClickCancelsTheShotAndANewOpusIsPlacedAgain) {
    Tap(ScreenOf(BoardPoint(1.0f, 0.0f)));
    Press(Pad(0, 0));
    MoveTo(Pad(0, -200));
    ASSERT_GT(Indicator(), 0.0f);
    engine::Input::QueueMouseButton(1, true);
    driver_->RunFrames(1);
    EXPECT_EQ(player->CurrentState, PlayerState::PLACING);
    EXPECT_FLOAT_EQ(Indicator(), 0.0f);
    engine::Input::QueueMouseButton(1, false);
    Lift();
    EXPECT_EQ(player->CurrentState, PlayerState::PLACING) << "the lifted finger fires nothing";
    EXPECT_EQ(glm::length(opus->RB->Velocity()), 0.0f);

    // Placed again: the placing tap does not revive the cancelled drag, and a right click in the very frame of
    // the release does not undo the shot.
    Tap(ScreenOf(BoardPoint(1.0f, 20.0f)));
    ASSERT_EQ(player->CurrentState, PlayerState::FIRING);
    Press(Pad(0, 0));
    MoveTo(Pad(0, -320));
    engine::Input::QueueMouseButton(0, false);
    engine::Input::QueueMouseButton(1, true);
    driver_->RunFrames(1);
    EXPECT_EQ(player->CurrentState, PlayerState::FREE);
    driver_->RunFrames(2);
    EXPECT_FALSE(turn.IsRunning());
}

TEST_F(PlayerTest, AnOpusOfAnEarlierTurnIsAimedAgainWithoutPlacing) {
    PlaceAndShoot(BoardPoint(1.0f, 0.0f), glm::vec2(0, -100));
    driver_->RunUntil([&] { return glm::length(opus->RB->Velocity()) == 0.0f; }, 300);
    turn = player->StartRoutine(player->PlayerTurn());
    driver_->RunFrames(2);
    EXPECT_EQ(player->CurrentPiece(), opus);
    EXPECT_EQ(player->CurrentState, PlayerState::FIRING);
    EXPECT_FALSE(stick->tapToPlace->ActiveSelf());
    // A cancel sends it straight back to aiming.
    Press(Pad(0, 0));
    MoveTo(Pad(0, -100));
    engine::Input::QueueMouseButton(1, true);
    driver_->RunFrames(2);
    EXPECT_EQ(player->CurrentState, PlayerState::FIRING);
}

TEST_F(PlayerTest, TheListenersRecordDecidesDirectionAndColliderNotSpeed) {
    std::vector<float> seenStrengths;
    EventManager::PieceFired.Subscribe(engine::ListenerKey(&seenStrengths, 1), [&](PieceFiredArgs& a) {
        seenStrengths.push_back(a.FiringStrength);
        a.Direction = glm::vec3(1.0f, 0.0f, 0.0f);
        a.UseCollider = false;
        a.FiringStrength *= 2.0f;
    });
    EventManager::PieceFired.Subscribe(engine::ListenerKey(&seenStrengths, 2),
                                       [&](PieceFiredArgs& a) { seenStrengths.push_back(a.FiringStrength); });
    PlaceAndShoot(BoardPoint(1.0f, 0.0f), glm::vec2(0, -320));
    ASSERT_EQ(seenStrengths.size(), 2u);
    EXPECT_FLOAT_EQ(seenStrengths[0], player->firingMultiplier);
    EXPECT_FLOAT_EQ(seenStrengths[1], 2.0f * player->firingMultiplier) << "a later listener sees the change";
    glm::vec3 v = opus->RB->Velocity();
    EXPECT_NEAR(v.x, player->firingMultiplier * 0.85f, 1e-3f) << "the speed is the player's own";
    EXPECT_NEAR(v.z, 0.0f, 1e-4f);
    EXPECT_FALSE(opus->Collider->Enabled());
}

TEST_F(PlayerTest, AThrowingListenerIsLoggedAndTheShotGoesOn) {
    std::vector<std::string> errors;
    int id = engine::Log::AddCallback([&](engine::LogLevel level, const std::string& m, const std::string&) {
        if (level == engine::LogLevel::Error) errors.push_back(m);
    });
    EventManager::PieceFired.Subscribe(engine::ListenerKey(&errors),
                                       [](PieceFiredArgs&) { throw std::runtime_error("bad pact"); });
    PlaceAndShoot(BoardPoint(1.0f, 0.0f), glm::vec2(0, -320));
    engine::Log::RemoveCallback(id);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].rfind("Error in PIECE FIRED: bad pact ", 0), 0u) << errors[0];
    EXPECT_EQ(player->CurrentState, PlayerState::FREE);
    EXPECT_NEAR(opus->RB->Velocity().z, player->firingMultiplier * 0.85f, 1e-3f);
    EXPECT_TRUE(opus->Collider->Enabled());
}

TEST_F(PlayerTest, AScriptedShotFollowsTheSameRules) {
    player->ScriptPlacement(BoardPoint(0.2f, -80.0f));
    player->ScriptShot(glm::vec3(0.0f, 0.0f, 2.0f), 9.0f);  // past the cap
    driver_->RunFrames(2);
    EXPECT_EQ(player->CurrentState, PlayerState::FREE);
    glm::vec3 p = OpusPosition();
    EXPECT_NEAR(glm::length(glm::vec2(p.x, p.z)), board->MinPieceDist, 2e-3f);
    EXPECT_NEAR(glm::degrees(std::atan2(p.x, -p.z)), -45.0f, 0.3f);
    EXPECT_NEAR(opus->RB->Velocity().z, player->maxFiringStrength * player->firingMultiplier * 0.85f, 1e-3f);
    driver_->RunFrames(1);
    EXPECT_FALSE(turn.IsRunning());

    // The next turn's Opus is the same one: a scripted tap is dropped, not kept for a later new Opus.
    player->ScriptPlacement(BoardPoint(1.0f, 0.0f));
    turn = player->StartRoutine(player->PlayerTurn());
    driver_->RunFrames(2);
    EXPECT_EQ(player->CurrentState, PlayerState::FIRING);
    scene().Destroy(opus->gameObject());
    player->CurrentState = PlayerState::FREE;
    driver_->RunFrames(2);
    turn = player->StartRoutine(player->PlayerTurn());
    driver_->RunFrames(2);
    EXPECT_EQ(player->CurrentState, PlayerState::PLACING) << "the new Opus waits for a tap";
}
