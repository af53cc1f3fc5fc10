/*
 * Checks what status charges and fire do to a piece: its resistance, speed, layer, constraints and
 * burn events. Status tests call AddStatusInstance and read the result straight away, without
 * stepping a frame, so the effects have to be applied inside the call. The ignition test instead
 * runs frames, collects bus events with their frame numbers, and raises the end of the turn
 * itself, because the fixture has no turn loop.
 */
#include "engine/core/Layers.h"
#include "engine/core/Time.h"
#include "tests/game/core/PieceFixture.h"

class PieceStatusTest : public PieceFixture {};

// The count reached decides, not the direction alone: landing on 1 adds a multiplier, a change
// that lands on 0 removes one, and landing on 2 leaves the list as it is. The list can therefore
// be longer than the charges suggest, such as two multipliers at one charge after the sixth step.
TEST_F(PieceStatusTest, ChargesFloorAtZeroAndViscousFollowsTheCountAfterTheChange) {
    Piece* p = MakePiece(enemy, glm::vec2(0.2f, 0));
    PieceParameters& params = *p->Parameters;
    std::vector<PieceStatusChangedArgs> changes;
    EventManager::PieceStatusChanged.Subscribe(engine::ListenerKey(&changes),
                                               [&changes](PieceStatusChangedArgs& a) { changes.push_back(a); });
    struct Step {
        int charges;
        int wantCount;
        std::size_t wantMultipliers;
    };
    // 0 → 2 adds none; 2 → 1 adds one; 1 → 0 removes one; 0 → 1 adds; 1 → 2 nothing; 2 → 1 adds another.
    const Step steps[] = {{2, 2, 0}, {-1, 1, 1}, {-1, 0, 0}, {1, 1, 1}, {1, 2, 1}, {-1, 1, 2}, {-5, 0, 1}};
    for (const Step& s : steps) {
        params.AddStatusInstance(PieceStatus::VISCOUS, s.charges);
        EXPECT_EQ(params.Charges(PieceStatus::VISCOUS), s.wantCount);
        EXPECT_EQ(params.ResistanceMultipliers.size(), s.wantMultipliers);
    }
    // One event per call, including the calls that left the multipliers alone.
    ASSERT_EQ(changes.size(), 7u);
    EXPECT_EQ(changes.back().Charges, -5);  // the requested change, not the result
    EXPECT_EQ(changes.back().PreviousCharges, 1);
    // One multiplier of 1.5 is still listed although the charges are at zero.
    EXPECT_FLOAT_EQ(params.Resistance, 1.5f);

    // Addends join the base before the multipliers apply: (1 + 1) * 1.5 = 3, not 1.5 + 1 = 2.5.
    // The list is changed directly here, so the recalculation has to be called by hand.
    params.ResistanceAddends.push_back(1.0f);
    params.RecalculateResistance();
    EXPECT_FLOAT_EQ(params.Resistance, 1.5f * 2.0f);
}

TEST_F(PieceStatusTest, FeverishPushesOnlyAMovingPiece) {
    Piece* moving = MakePiece(enemy, glm::vec2(-0.5f, 0), glm::vec3(0, 0, 1.0f));
    Piece* resting = MakePiece(enemy, glm::vec2(0.5f, 0));
    driver_->RunFrames(1);
    // Read after the frame, with no further step before the check, so the difference of 1.25 comes
    // from the status alone and not from the physics.
    float before = Speed(moving);
    moving->Parameters->AddStatusInstance(PieceStatus::FEVERISH, 1);
    resting->Parameters->AddStatusInstance(PieceStatus::FEVERISH, 1);
    EXPECT_NEAR(Speed(moving), before + 1.25f, 1e-5f);
    // A body at rest has no direction to be pushed in, so its speed stays exactly zero, yet the
    // call must not fail.
    EXPECT_EQ(Speed(resting), 0.0f);
    EXPECT_TRUE(moving->Parameters->IsFeverish());
}

TEST_F(PieceStatusTest, EtherealAndFrozenChangeLayerAndConstraints) {
    Piece* p = MakePiece(enemy, glm::vec2(0.2f, 0));
    p->Parameters->AddStatusInstance(PieceStatus::ETHEREAL, 1);
    EXPECT_EQ(p->gameObject()->layer, engine::Layers::NameToLayer("Ethereal"));
    EXPECT_FLOAT_EQ(p->etherealEffect->GetFloat("_RateScale"), 1.0f);
    p->Parameters->AddStatusInstance(PieceStatus::ETHEREAL, -1);
    EXPECT_EQ(p->gameObject()->layer, engine::Layers::NameToLayer("Piece"));
    p->Parameters->AddStatusInstance(PieceStatus::FROZEN, 1);
    EXPECT_EQ(p->RB->Constraints(), engine::RigidbodyConstraints::FREEZE_ALL);
    p->Parameters->AddStatusInstance(PieceStatus::FROZEN, -1);
    EXPECT_EQ(p->RB->Constraints(), engine::RigidbodyConstraints::NONE);
}

TEST_F(PieceStatusTest, IgnitionBurnsAndFlaresOnItsTimersUntilTheTurnEnds) {
    int ignitions = 0;
    EventManager::PieceIgnited.Subscribe(engine::ListenerKey(&ignitions), [&ignitions](IgniteArgs&) { ++ignitions; });
    Piece* opus = MakePiece(player, glm::vec2(0, -0.9f), glm::vec3(0), false, true);
    opus->Parameters->Ignite(0.5f, 1.5f, 2.5f);
    EXPECT_FALSE(opus->Parameters->IsIgnited);  // never dies off the board: never ignited
    EXPECT_EQ(ignitions, 0);

    // Only this piece is lit by the test. The three around it vary one thing each: `near` is in
    // reach at 0.2, `far` is out of reach at 0.3, and `players` is at 0.2 too but has the other
    // owner.
    Piece* burning = MakePiece(enemy, glm::vec2(0, 0));
    Piece* near = MakePiece(enemy, glm::vec2(0.2f, 0));      // within 0.25
    Piece* far = MakePiece(enemy, glm::vec2(-0.3f, 0));      // beyond
    Piece* players = MakePiece(player, glm::vec2(0, 0.2f));  // the player's: flares never reach it
    std::vector<std::pair<int64_t, std::string>> events;
    EventManager::PieceBurned.Subscribe(engine::ListenerKey(&events, 1), [&events](BurnArgs&) {
        events.push_back({engine::Time::FrameCount(), "burn"});
    });
    EventManager::PieceFlared.Subscribe(engine::ListenerKey(&events, 2), [&events](FlareArgs&) {
        events.push_back({engine::Time::FrameCount(), "flare"});
    });
    // Taken before the fire starts, so that the check below measures the gain and not the total.
    float souls = points->SoulCount;
    burning->Parameters->Ignite(0.5f, 1.5f, 2.5f);
    EXPECT_EQ(ignitions, 1);
    EXPECT_FLOAT_EQ(burning->Parameters->igniteArgs.FlareTime, 1.5f);
    int64_t start = engine::Time::FrameCount();
    driver_->RunSeconds(1.5f);
    // 1.5 s is 75 frames of 0.02 s. The extra frame is for the flare, whose float timer may sum to
    // just under 1.5 on the 75th.
    driver_->RunFrames(1);
    // 0.02 s frames counted into float timers: a burn on the 25th, 50th and 75th frame; the flare after the third
    // burn, on the frame its timer (which never restarted) passes 1.5 s.
    ASSERT_EQ(events.size(), 4u);
    const char* order[] = {"burn", "burn", "burn", "flare"};
    for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(events[i].second, order[i]) << i;
    EXPECT_EQ(events[0].first - start, 25);
    EXPECT_EQ(events[1].first - start, 50);
    EXPECT_EQ(events[2].first - start, 75);
    EXPECT_GE(events[3].first - start, 75);
    EXPECT_LE(events[3].first - start, 76);
    EXPECT_FLOAT_EQ(points->SoulCount - souls, 15.0f);
    // Nothing but the flare could have lit this piece, so its state shows that the fire has
    // spread.
    EXPECT_TRUE(near->Parameters->IsIgnited);
    EXPECT_FALSE(far->Parameters->IsIgnited);
    EXPECT_FALSE(players->Parameters->IsIgnited);

    TurnArgs turn;
    EventManager::TurnEnded.Raise(turn);
    // The end of the turn puts out both fires, the one lit by the test and the one that spread.
    EXPECT_FALSE(burning->Parameters->IsIgnited);
    EXPECT_FALSE(near->Parameters->IsIgnited);
}
