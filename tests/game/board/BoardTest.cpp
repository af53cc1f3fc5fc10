/*
 * Tests the board's wall, its free-spot search, its piece layouts and state events, and the
 * routines that swap one board for another. Most tests place pieces through the fixture, step
 * frames, and then read positions or what an event handler recorded. The search test swaps the
 * shared random source for a counting one, so TearDown drops that source before the base fixture
 * goes. The two manager tests build boards of their own and look at which one is activated just
 * before and just after the expected swap.
 */
#include "engine/animation/Animator.h"
#include "engine/core/Layers.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "game/board/Board.h"
#include "game/board/BoardCollider.h"
#include "game/board/BoardManager.h"
#include "game/board/DontCollideWithOpus.h"
#include "tests/game/core/PieceFixture.h"

namespace {

// Counts the raw draws, to count the free-spot attempts (two draws each).
struct CountingRandom : engine::Random {
    // Borrowed, not owned: the counter must outlive every draw made through this source. The test
    // therefore installs a new source with each new counter and drops the last one after its loop.
    int* draws;
    explicit CountingRandom(int* d) : engine::Random(99), draws(d) {}
    // The value still comes from the base seeded with 99, so counting does not change the
    // sequence.
    std::uint32_t NextUInt() override {
        ++*draws;
        return engine::Random::NextUInt();
    }
};

}  // namespace

class BoardTest : public PieceFixture {
protected:
    // Dropping the source here as well covers a test that stops early, so that a pointer to a dead
    // counter never reaches the next test.
    void TearDown() override {
        engine::Random::SetInstance(nullptr);
        PieceFixture::TearDown();
    }
    // A slab on a spawn-checked layer over the whole board, so that no spot is free.
    void CoverTheBoard() {
        engine::GameObject* slab = scene().CreateObject("Slab");
        slab->layer = engine::Layers::NameToLayer("Obstacle");
        // Centred at half its height, the slab spans y from 0 to 1 and runs from -2 to 2 in x and
        // z, so it stands on the board's plane and reaches past its edge.
        slab->transform().SetPosition(glm::vec3(0, 0.5f, 0));
        slab->AddComponent<engine::BoxCollider>()->SetSize(glm::vec3(4, 1, 4));
    }
};

TEST_F(BoardTest, TheRingWallClosesTheCircleOutsideTheEdge) {
    auto segments = scene().FindObjectsOfType<engine::BoxCollider>();
    int walls = 0;
    // Other boxes may be in the scene, so the tag decides; the comparison adds 0 or 1.
    for (auto* box : segments) walls += box->gameObject()->CompareTag("Wall");
    EXPECT_EQ(walls, BoardCollider::SegmentCount);
    EXPECT_LT(board->ThirdCircleRadius, Piece::FlyOffStart);
    EXPECT_LT(board->FirstCircleRadius, board->SecondCircleRadius);
    EXPECT_LT(board->SecondCircleRadius, board->ThirdCircleRadius);
    EXPECT_LT(board->MinPieceDist, board->MaxPieceDist);
    // A disc sent in any direction meets the wall and comes back.
    game->TurnActive = true;
    int hits = 0;
    EventManager::WallHit.Subscribe(engine::ListenerKey(&hits), [&hits](WallHitArgs&) { ++hits; });
    for (int i = 0; i < 8; ++i) {
        // Eight headings 45 degrees apart, turned by 10 degrees to 10, 55 and so on up to 325, so
        // that none runs along an axis.
        float a = glm::radians(45.0f * float(i) + 10.0f);
        MakePiece(player, glm::vec2(0), glm::vec3(std::cos(a), 0, std::sin(a)) * 2.0f, false)->Parameters->Resistance = 0;
        // All discs start at the centre. One frame lets the last one move off before the next is
        // made there.
        driver_->RunFrames(1);
    }
    driver_->RunFrames(60);
    // This is a lower bound, because a disc that has bounced back may cross the board and meet the
    // wall again.
    EXPECT_GE(hits, 8);
    for (Piece* p : board->GetPieces(player))
        EXPECT_LT(glm::length(glm::vec2(p->transform().Position().x, p->transform().Position().z)), 1.3f);
}

TEST_F(BoardTest, FreeSpotsAreFreeInRangeAndTheCountOffsetUsesUpAttempts) {
    MakePiece(enemy, glm::vec2(0.0f, 0.0f));
    for (int i = 0; i < 50; ++i) {
        glm::vec3 spot = resources->GetRandomBoardPosition(board->PieceRadius, true);
        // A search that finds nothing returns -1 in all three components, so that value is ruled
        // out before the ranges are checked.
        ASSERT_NE(spot, glm::vec3(-1));
        EXPECT_EQ(spot.y, 0.0f);
        float r = glm::length(spot);
        // The whole disc has to fit inside the outer circle, so its centre stays one radius
        // further in.
        EXPECT_LE(r, board->ThirdCircleRadius - board->PieceRadius + 1e-5f);
        EXPECT_GE(r, 2 * board->PieceRadius - 1e-4f);  // not on the piece at the centre
    }

    CoverTheBoard();
    // The handler reads offset when the event is raised, so the cases below can change it without
    // subscribing again.
    int offset = 0, key = 0;
    EventManager::PreRandomPositionGenerated.Subscribe(engine::ListenerKey(&key), [&offset](PreRandomPositionGeneratedArgs& a) {
        a.CountOffset = offset;
    });
    struct Case {
        int offset;
        bool events;
        int attempts;
    };
    // The offset is taken from 100 attempts: 0 leaves all of them, 99 leaves 1 and 100 leaves
    // none. In the last case events are off, so the same offset of 100 is never applied and all
    // 100 attempts are made.
    const Case cases[] = {{0, true, 100}, {99, true, 1}, {100, true, 0}, {100, false, 100}};
    for (const Case& c : cases) {
        offset = c.offset;
        int draws = 0;
        engine::Random::SetInstance(std::make_unique<CountingRandom>(&draws));
        EXPECT_EQ(resources->GetRandomBoardPosition(board->PieceRadius, c.events), glm::vec3(-1)) << c.offset;
        // With the board covered no attempt can succeed early, so the draws show the full
        // allowance: an offset of 99 gives one attempt and two draws.
        EXPECT_EQ(draws, 2 * c.attempts) << c.offset;
    }
    engine::Random::SetInstance(nullptr);
    // An aura never fails: it falls back to an untested spot on the board.
    glm::vec3 aura = resources->GetRandomAuraPosition(4.0f);
    // The bound is the outer circle itself, without the margin of one radius that a piece's spot
    // keeps.
    EXPECT_LE(glm::length(aura), board->ThirdCircleRadius + 1e-5f);
}

TEST_F(BoardTest, RingLayoutHoldsTheDiscsSideBySide) {
    EXPECT_TRUE(GameResources::GetPositionsFromPieceCount(0).empty());
    auto ring = GameResources::GetPositionsFromPieceCount(6);
    ASSERT_EQ(ring.size(), 6u);
    // Six diameters laid end to end make up the circumference: 6 * 2r = 2 * pi * R, so R is about
    // 1.91 r. The first disc lies on the +x axis.
    float R = board->EnemyPieceRadius * 2 * 6 / (2 * float(M_PI));
    EXPECT_NEAR(ring[0].x, R, 1e-5f);
    EXPECT_NEAR(glm::length(ring[3]), R, 1e-5f);
}

TEST_F(BoardTest, StateChangesAreAnnouncedOncePerChange) {
    std::vector<BoardState> states;
    EventManager::BoardStateChanged.Subscribe(engine::ListenerKey(&states), [&states](BoardStateArgs& a) {
        states.push_back(a.State);
    });
    Piece* p = MakePiece(enemy, glm::vec2(0.2f, 0), glm::vec3(0, 0, 0.5f));
    driver_->RunFrames(5);
    // The piece is stopped by hand, so the second change does not depend on how fast resistance
    // would slow it.
    p->RB->SetVelocity(glm::vec3(0));
    driver_->RunFrames(5);
    // Ten frames give two entries, because a state that merely continues from one frame to the
    // next is not announced again.
    EXPECT_EQ(states, (std::vector<BoardState>{BoardState::PIECES_MOVING, BoardState::PIECES_STATIONARY}));
    EXPECT_EQ(board->GetBoardVector(BoardQuadrant::BOTTOM), -board->transform().Forward());
    // ANY names no side, so its vector is zero and must not be normalized.
    EXPECT_EQ(board->GetBoardVector(BoardQuadrant::ANY), glm::vec3(0));
}

TEST_F(BoardTest, DontCollideWithOpusLetsItsPiecePassThroughTheOpus) {
    game->TurnActive = true;
    Piece* opus = MakePiece(player, glm::vec2(-0.3f, 0), glm::vec3(1.5f, 0, 0), false, true);
    Piece* ghost = MakePiece(enemy, glm::vec2(0.0f, 0));
    ghost->gameObject()->AddComponent<DontCollideWithOpus>();
    driver_->RunFrames(30);
    // Both checks are needed. The Opus could also get past 0.1 by pushing the other piece along,
    // but that would leave an entry in HitPieces.
    EXPECT_TRUE(ghost->TurnData->HitPieces.empty());
    EXPECT_GT(opus->transform().Position().x, 0.1f);
}

TEST_F(BoardTest, FlipAndDropSwapTheShownBoardAfterTheirDelays) {
    auto* manager = scene().CreateObject("Table")->AddComponent<BoardManager>();
    Board* boards[4];
    for (int i = 0; i < 4; ++i) {
        engine::GameObject* go = scene().CreateObject("Board" + std::to_string(i));
        boards[i] = go->AddComponent<Board>();
        boards[i]->content = scene().CreateObject("Content" + std::to_string(i), &go->transform());
    }
    // The boards are assigned before the first frame runs; after that frame the map board is up
    // and the content of the others is hidden.
    manager->mapBoard = boards[0];
    manager->shopBoard = boards[1];
    manager->gameBoard = boards[2];
    manager->rouletteBoard = boards[3];
    driver_->RunFrames(1);
    EXPECT_TRUE(boards[0]->Activated());
    for (int i = 1; i < 4; ++i) EXPECT_FALSE(boards[i]->content->ActiveSelf());

    manager->StartRoutine(manager->FlipBoard(BoardType::GAME));
    // No animator is set here, so the routine's own delay decides: the old board is still up at
    // 0.40 s and the new one by 0.44 s.
    driver_->RunSeconds(0.40f);
    EXPECT_TRUE(boards[0]->Activated());
    driver_->RunSeconds(0.04f);
    EXPECT_FALSE(boards[0]->Activated());
    EXPECT_TRUE(boards[2]->Activated());
    EXPECT_EQ(manager->currentBoard.Get(), boards[2]);

    manager->StartRoutine(manager->DropBoard(BoardType::SHOP));
    // A drop holds the old board much longer than a flip. Its swap falls between 1.22 s and 1.28 s
    // after the start.
    driver_->RunSeconds(1.22f);
    EXPECT_TRUE(boards[2]->Activated());
    driver_->RunSeconds(0.06f);
    EXPECT_TRUE(boards[1]->Activated());
    EXPECT_FALSE(boards[2]->Activated());
}

TEST_F(BoardTest, TheTablesAnimatorTurnsOverSwapsAtItsAuthoredTimeAndDropsInFromAbove) {
    engine::GameObject* table = scene().CreateObject("Table");
    auto* anim = table->AddComponent<engine::Animator>();
    anim->controller = engine::AnimatorController::Load("Animators/Table");
    auto* manager = scene().CreateObject("BoardManager")->AddComponent<BoardManager>();
    // The animator sits on the table and the manager on another object, so the manager has to be
    // given it. The boards are children of the table and move with it.
    manager->anim = anim;
    Board* boards[2];
    for (int i = 0; i < 2; ++i) {
        engine::GameObject* go = scene().CreateObject("Board" + std::to_string(i), &table->transform());
        boards[i] = go->AddComponent<Board>();
        boards[i]->content = scene().CreateObject("Content" + std::to_string(i), &go->transform());
    }
    manager->mapBoard = boards[0];
    manager->gameBoard = boards[1];
    driver_->RunFrames(1);

    manager->StartRoutine(manager->FlipBoard(BoardType::GAME));
    driver_->RunFrames(2);
    EXPECT_TRUE(anim->IsInState("Flip"));
    EXPECT_GT(table->transform().LocalPosition().y, 0.0f);
    // The flip state swaps half way through its 0.42 s, before the routine's own swap.
    driver_->RunSeconds(0.24f);
    // Half of 0.42 s is 0.21 s, which has passed. Without an animator the old board is still up at
    // 0.40 s, so this early swap must come from the flip state.
    EXPECT_TRUE(boards[1]->Activated());
    driver_->RunSeconds(0.3f);
    EXPECT_TRUE(anim->IsInState("Idle"));
    // The comparison is exact: the table must return to its rest pose with no drift that later
    // flips could add to.
    EXPECT_EQ(table->transform().LocalPosition(), glm::vec3(0.0f));
    EXPECT_EQ(table->transform().LocalRotation(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));

    manager->StartRoutine(manager->DropBoard(BoardType::MAP));
    driver_->RunSeconds(1.0f);
    EXPECT_TRUE(anim->IsInState("Fall"));
    EXPECT_LT(table->transform().LocalPosition().y, -1.0f);
    // That makes 1.3 s in all, past the drop's swap, so the table should now be coming in from
    // above with the map board shown.
    driver_->RunSeconds(0.3f);
    EXPECT_TRUE(anim->IsInState("FallFromAbove"));
    EXPECT_TRUE(boards[0]->Activated());
    driver_->RunSeconds(0.6f);
    EXPECT_TRUE(anim->IsInState("Idle"));
    EXPECT_EQ(table->transform().LocalPosition(), glm::vec3(0.0f));
}
