/*
 * Plays single turns of the map and shop shooters on real physics and checks each stage: placing,
 * aiming, the shot, slowing down and the end of the turn. StartTurn runs PlayerTurn as a coroutine
 * on the shooter itself, and TrackTurn sets turnDone when it returns. The tests then step frames
 * until the shooter's state, the piece or turnDone shows the stage they wait for. Pieces can be
 * destroyed along the way, so tests that outlast a piece watch it through an engine::Handle.
 */
#include <gtest/gtest.h>

#include "engine/core/Handle.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/Piece.h"
#include "game/presentation/GameUI.h"
#include "game/progression/DestroyInteractable.h"
#include "game/progression/VelocityRedirector.h"
#include "tests/game/progression/MiniBoardFixture.h"

class MiniPlayerTest : public MiniBoardFixture {
protected:
    // One turn of the shooter, tracked to its end.
    void StartTurn(MiniPlayer& shooter) { shooter.StartRoutine(TrackTurn(&shooter, &turnDone)); }
    // Sets the flag only after PlayerTurn has returned, so turnDone still being false means the
    // turn is waiting on something.
    static engine::Routine TrackTurn(MiniPlayer* shooter, bool* done) {
        co_await shooter->PlayerTurn();
        *done = true;
    }
    bool turnDone = false;
};

TEST_F(MiniPlayerTest, TheTurnPutsThePieceDownAtItsSpotAndFiresItAtTheCappedStrength) {
    StartTurn(*mapPlayer);
    ASSERT_TRUE(driver_->RunUntil([&] { return mapPlayer->CurrentState == PlayerState::FIRING; }, 10));
    MiniPiece* piece = mapPlayer->currentPiece.Get();
    ASSERT_TRUE(piece && piece->Parameters);
    // The cast to Owner* makes both sides the same pointer type; the piece records its shooter as
    // an Owner.
    EXPECT_EQ(piece->Parameters->Owner.Get(), static_cast<Owner*>(mapPlayer));
    EXPECT_TRUE(piece->Parameters->Opus);
    EXPECT_EQ(Piece::Opus.Get(), piece->gameObject());
    EXPECT_EQ(mapBoard->PiecesOnBoard.size(), 1u);
    const glm::vec3 at = piece->transform().Position();
    EXPECT_NEAR(at.z, -1.0f, 1e-4f);
    EXPECT_NEAR(at.y, MiniPlayer::PlacedHeight, 1e-4f);
    // Kinematic while aimed, so physics cannot move the piece off its spot before the shot.
    EXPECT_TRUE(piece->RB->IsKinematic());

    // A strength past the cap fires at the cap: speed = cap × multiplier, along the aim.
    mapPlayer->ScriptShot({0.0f, 0.0f, 1.0f}, 10.0f);
    driver_->RunFrames(1);
    EXPECT_EQ(mapPlayer->CurrentState, PlayerState::FREE);
    EXPECT_FLOAT_EQ(mapPlayer->firingStrength, MiniBoardContent::MaxFiringStrength);
    const glm::vec3 v = piece->RB->Velocity();
    // The tolerance leaves room for the frame already run: slowing by 1 unit/s² for 0.02 s takes
    // off about 0.02.
    EXPECT_NEAR(v.z, MiniBoardContent::MaxFiringStrength * MiniBoardContent::FiringMultiplier, 0.05f);
    EXPECT_NEAR(v.x, 0.0f, 1e-3f);
    EXPECT_NEAR(piece->FiringPlaneObj()->transform().LocalScale().z, 0.0f, 1e-6f) << "the arrow is put away";

    // It slows by 1 unit/s² along its path.
    const float before = glm::length(piece->RB->Velocity());
    driver_->RunFrames(25);  // 0.5 s
    // Checked before the raw `piece` pointer is used again, since the piece could have been
    // destroyed during those frames.
    ASSERT_TRUE(mapPlayer->currentPiece);
    EXPECT_NEAR(glm::length(piece->RB->Velocity()), before - 0.5f, 0.05f);
}

// A release too weak to count as movement would hold the turn for good: the piece is taken back and aimed again.
TEST_F(MiniPlayerTest, AWeakFlickIsTakenBackAndAimedAgain) {
    StartTurn(*mapPlayer);
    ASSERT_TRUE(Flick(*mapPlayer, {0.0f, 0.0f, 1.0f}, 0.02f));
    // A handle instead of a raw pointer, because the last check asks whether the piece is gone.
    engine::Handle<MiniPiece> piece(mapPlayer->currentPiece);
    // The wait is WeakShotSeconds turned into 0.02 s frames, plus five spare frames for the piece
    // to be put back and aimed.
    ASSERT_TRUE(driver_->RunUntil([&] { return mapPlayer->CurrentState == PlayerState::FIRING; },
                                  int(MiniPlayer::WeakShotSeconds / 0.02f) + 5));
    EXPECT_EQ(mapPlayer->currentPiece.Get(), piece.Get()) << "the same piece";
    EXPECT_TRUE(piece->RB->IsKinematic());
    EXPECT_NEAR(piece->transform().Position().z, -1.0f, 1e-4f) << "back on its spot";
    // Taking the piece back is part of the same turn, so PlayerTurn must not have returned yet.
    EXPECT_FALSE(turnDone);

    ASSERT_TRUE(Flick(*mapPlayer, {0.0f, 0.0f, -1.0f}, 1.2f));
    EXPECT_TRUE(driver_->RunUntil([&] { return turnDone; }, 300)) << "a real shot then ends the turn";
    EXPECT_FALSE(piece);
}

TEST_F(MiniPlayerTest, ALockedInterfaceHoldsThePlacementUntilItIsReleased) {
    auto* canvas = scene().CreateObject("Canvas");
    GameUI* ui = canvas->AddComponent<GameUI>();
    // Set by hand to stand for an open screen; placement waits as long as the count is above zero.
    ui->LockInstances = 1;
    StartTurn(*shopPlayer);
    driver_->RunFrames(10);
    EXPECT_EQ(shopPlayer->CurrentState, PlayerState::PLACING);
    // Still at spawn height: the piece exists during the wait but has not been lowered to the
    // board.
    EXPECT_NEAR(shopPlayer->currentPiece->transform().Position().y, MiniPlayer::SpawnPoint.y, 1e-4f);
    ui->LockInstances = 0;
    driver_->RunFrames(1);
    EXPECT_EQ(shopPlayer->CurrentState, PlayerState::FIRING);
    EXPECT_EQ(shopBoard->PiecesOnBoard.size(), 1u) << "a shop piece is listed on the shop board";
    EXPECT_TRUE(mapBoard->PiecesOnBoard.empty());
}

TEST_F(MiniPlayerTest, ShopBoardTargetsTakeThePieceAwayAndRedirectIt) {
    // The wanted board is set first, because SwapModels acts on desiredBoard.
    boards->desiredBoard = BoardType::SHOP;
    boards->SwapModels();
    // A redirector across the road that turns the piece to the right, and a destroying target past it.
    engine::GameObject* gate = scene().CreateObject("Redirector", &shopBoard->transform());
    // Local to the shop board. The trigger is 0.1 deep around z = -0.6, so it spans z from -0.65
    // to -0.55, across the path of a shot along +z.
    gate->transform().SetLocalPosition(glm::vec3(0.0f, 0.07f, -0.6f));
    auto* trigger = gate->AddComponent<engine::BoxCollider>();
    trigger->SetSize(glm::vec3(0.6f, 0.2f, 0.1f));
    trigger->SetIsTrigger(true);
    engine::GameObject* arrow = scene().CreateObject("Direction", &gate->transform());
    // The redirector takes its direction from this child object's forward, here +x, towards the
    // sink.
    arrow->transform().SetForward(glm::vec3(1.0f, 0.0f, 0.0f));
    gate->AddComponent<VelocityRedirector>()->direction = arrow;
    engine::GameObject* sink = scene().CreateObject("Sink", &shopBoard->transform());
    sink->transform().SetLocalPosition(glm::vec3(0.7f, 0.1f, -0.6f));
    // Reaches from x = 0.6 to 0.8 and z = -0.9 to -0.3, wide enough to catch a piece that leaves
    // the gate a little off centre.
    sink->AddComponent<engine::BoxCollider>()->SetSize(glm::vec3(0.2f, 0.3f, 0.6f));
    auto* destroyer = sink->AddComponent<DestroyInteractable>();
    driver_->RunFrames(2);

    StartTurn(*shopPlayer);
    ASSERT_TRUE(Flick(*shopPlayer, {0.0f, 0.0f, 1.0f}, 1.0f));
    engine::Handle<MiniPiece> piece(shopPlayer->currentPiece);
    // Stops at whichever comes first: the piece is destroyed, it passes the gate's far face at z =
    // -0.55 without turning, or it gains speed along x. The checks after it tell these apart.
    ASSERT_TRUE(driver_->RunUntil([&] { return !piece || piece->transform().Position().z > -0.55f ||
                                               piece->RB->Velocity().x > 0.1f; }, 200));
    ASSERT_TRUE(piece);
    EXPECT_GT(piece->RB->Velocity().x, 1.0f) << "turned along the redirector";
    EXPECT_NEAR(piece->RB->Velocity().z, 0.0f, 0.05f);
    // The destroyed piece must also end the turn; otherwise the shooter would wait for a piece
    // that no longer exists.
    EXPECT_TRUE(driver_->RunUntil([&] { return turnDone; }, 300));
    EXPECT_FALSE(piece);
    EXPECT_TRUE(destroyer->WasInteracted);
    EXPECT_TRUE(shopBoard->PiecesOnBoard.empty());
}
