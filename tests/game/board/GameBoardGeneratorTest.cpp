/*
 * Tests how the generator puts things on the board and acts on them: summons, bursts, bolts,
 * pulses and the final clearing. Summons, bursts and pulses raise an Impending counter during the
 * call and lower it once their work is done, so the tests read the counter at once and then step
 * frames. Results are mostly read from the record of the closing event. Listeners on the earlier
 * events change their records, which shows which fields the generator reads back.
 */
#include <cmath>
#include <optional>

#include "GeneratorFixture.h"
#include "game/board/Bolt.h"
#include "game/board/Pulse.h"

namespace {
float Length(const glm::vec3& v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }
}  // namespace

class GameBoardGeneratorTest : public GeneratorFixture {
protected:
    // Runs a summon to its end and returns what PostSummoned reported.
    PostSummonArgs RunSummon(int count, std::vector<SummonSource> sources, std::optional<glm::vec3> pos, int ordain) {
        // The record is copied inside the handler for use after the event. The address of this
        // copy also serves as the listener's key.
        PostSummonArgs seen;
        bool done = false;
        EventManager::PostSummoned.Subscribe(engine::ListenerKey(&seen), [&](PostSummonArgs& a) {
            seen = a;
            done = true;
        });
        generator->Summon(11, count, std::move(sources), 0.0f, pos, ordain);
        // ASSERT_TRUE returns without a value and so cannot be used in a function that returns a
        // record. If the summon never ends, the test fails here and gets back a default record.
        EXPECT_TRUE(driver_->RunUntil([&] { return done; }, 10));
        // The handler refers to locals of this function, so it must be removed before they go out
        // of scope.
        EventManager::PostSummoned.Unsubscribe(engine::ListenerKey(&seen));
        return seen;
    }
};

TEST_F(GameBoardGeneratorTest, ASummonPlacesFreePiecesOrdainsTheFirstAndHoldsItsCounter) {
    int summoned = 0;
    EventManager::Summoned.Subscribe(engine::ListenerKey(&summoned), [&](SummonArgs& a) {
        ++summoned;
        EXPECT_EQ(a.Count, 4);
        EXPECT_EQ(a.SourceID, 11);
    });
    PostSummonArgs post;
    EventManager::PostSummoned.Subscribe(engine::ListenerKey(&post), [&](PostSummonArgs& a) { post = a; });
    // The delay of 0.1 s separates the two stages: the counter rises during the call, while the
    // Summoned event waits until the delay is over.
    generator->Summon(11, 4, {SummonSource::ENEMY}, 0.1f, std::nullopt, 2);
    EXPECT_EQ(generator->ImpendingSummons, 1) << "raised at once";
    driver_->RunFrames(3);
    EXPECT_EQ(summoned, 0) << "still in its delay";
    EXPECT_EQ(generator->ImpendingSummons, 1);
    ASSERT_TRUE(driver_->RunUntil([&] { return generator->ImpendingSummons == 0; }, 20));
    ASSERT_EQ(post.Pieces.size(), 4u);
    EXPECT_EQ(post.Count, 4);
    EXPECT_FLOAT_EQ(post.Delay, 0.1f);
    for (std::size_t i = 0; i < 4; ++i) {
        Piece* p = post.Pieces[i].Get();
        ASSERT_NE(p, nullptr);
        // With an ordain count of 2, the first two pieces hold one charge each and the last two
        // none.
        EXPECT_EQ(p->Parameters->Charges(PieceStatus::ORDAINED), i < 2 ? 1 : 0) << i;
        EXPECT_TRUE(p->Parameters->IsSummoned);
        EXPECT_TRUE(p->Parameters->DiesOffBoard);
        EXPECT_EQ(p->Parameters->Owner.Get(), enemy);
        // The limit leaves a whole piece inside the board's edge, not just its centre.
        EXPECT_LE(Length(post.Positions[i]), BoardRadius - PieceRadius + 1e-4f);
        for (std::size_t j = 0; j < i; ++j)
            EXPECT_GT(Length(post.Positions[i] - post.Positions[j]), 2.0f * PieceRadius)
                << "each search sees the pieces placed before it";
    }
    // Pieces placed over one another would be pushed apart by physics, so two frames show that the
    // spots really were free.
    driver_->RunFrames(2);
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_LT(Length(post.Pieces[i]->transform().Position() - post.Positions[i]), 1e-4f) << "stays on its spot";
    EXPECT_EQ(LivePieces(), 4);
}

TEST_F(GameBoardGeneratorTest, ListenersShapeTheSummon) {
    struct Case {
        const char* name;
        int count;
        std::vector<SummonSource> sources;
        int listenerCount;  // what a Summoned listener sets; -100 leaves it
        int ordain;
        int wantPlaced;
        int wantOrdained;
        bool wantIsSummoned;
    };
    // The count left by the listener wins over the count asked for, and one below zero is treated
    // as zero. Ordaining 5 out of 2 ordains both and stops there. RESTOCK among the sources is
    // what leaves IsSummoned false.
    const Case cases[] = {
        {"zero count", 3, {SummonSource::PLAYER}, 0, 0, 0, 0, true},
        {"count below zero summons nothing", 3, {SummonSource::PLAYER}, -2, 0, 0, 0, true},
        {"ordain above count", 2, {SummonSource::PLAYER}, -100, 5, 2, 2, true},
        {"restock", 2, {SummonSource::RESTOCK}, -100, 0, 2, 0, false},
        {"a listener raises the count", 1, {SummonSource::ENEMY}, 3, 1, 3, 1, true},
    };
    for (const auto& c : cases) {
        // The case's own address is the key, so the listener can be removed again before the next
        // case adds another.
        EventManager::Summoned.Subscribe(engine::ListenerKey(&c), [&](SummonArgs& a) {
            if (c.listenerCount != -100) a.Count = c.listenerCount;
        });
        // The board is not emptied between cases, so what matters is how many pieces are added.
        const int before = LivePieces();
        PostSummonArgs post = RunSummon(c.count, c.sources, std::nullopt, c.ordain);
        EventManager::Summoned.Unsubscribe(engine::ListenerKey(&c));
        EXPECT_EQ(generator->ImpendingSummons, 0) << c.name;
        EXPECT_EQ(int(post.Pieces.size()), c.wantPlaced) << c.name;
        EXPECT_EQ(int(post.Positions.size()), c.wantPlaced) << c.name;
        // The reported count is the one actually used: a listener's -2 is reported as 0.
        EXPECT_EQ(post.Count, c.wantPlaced) << c.name;
        EXPECT_EQ(LivePieces() - before, c.wantPlaced) << c.name;
        int ordained = 0;
        for (auto& p : post.Pieces) {
            ASSERT_TRUE(p) << c.name;
            ordained += p->Parameters->IsOrdained() ? 1 : 0;
            EXPECT_EQ(p->Parameters->IsSummoned, c.wantIsSummoned) << c.name;
        }
        EXPECT_EQ(ordained, c.wantOrdained) << c.name;
    }
}

TEST_F(GameBoardGeneratorTest, AFixedPointTakesEveryPieceAndMakesNoSearch) {
    int searches = 0;
    // This event comes before a random search, so a count of zero shows that the fixed point was
    // used without looking for room.
    EventManager::PreRandomPositionGenerated.Subscribe(engine::ListenerKey(&searches),
                                                       [&](PreRandomPositionGeneratedArgs&) { ++searches; });
    const glm::vec3 point(0.4f, 0.0f, -0.2f);
    PostSummonArgs post = RunSummon(3, {SummonSource::PLAYER}, point, 0);
    EXPECT_EQ(searches, 0);
    ASSERT_EQ(post.Pieces.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_TRUE(post.Pieces[i]);
        // All three pieces get the identical point, although they overlap there; a fixed point is
        // not checked for being free.
        EXPECT_EQ(post.Positions[i], point);
    }
    // The position is optional in the record, so it is tested before it is read.
    ASSERT_TRUE(post.SourcePosition);
    EXPECT_EQ(*post.SourcePosition, point);
}

TEST_F(GameBoardGeneratorTest, TheCapAndAFailedSearchSkipPiecesButKeepTheirEntries) {
    // The cap is checked before each piece, and a piece is skipped once the number on the board is
    // above it. With two there the first is placed, which makes three, and three is above two, so
    // the others are skipped.
    resources->PieceCap = 2;
    MakePiece({0.5f, 0.0f, 0.0f});
    MakePiece({-0.5f, 0.0f, 0.0f});
    PostSummonArgs post = RunSummon(3, {SummonSource::PLAYER}, std::nullopt, 0);
    ASSERT_EQ(post.Pieces.size(), 3u);
    EXPECT_TRUE(post.Pieces[0]) << "two on the board is not over a cap of two";
    EXPECT_FALSE(post.Pieces[1]);
    EXPECT_FALSE(post.Pieces[2]);
    // A skipped piece keeps its index, with an empty handle and a zero position, so both lists
    // still match entry by entry.
    EXPECT_EQ(post.Positions[1], glm::vec3(0.0f));
    EXPECT_EQ(LivePieces(), 3);

    // The cap is lifted well out of the way so that the failed search alone can keep pieces off
    // the board.
    resources->PieceCap = 150;
    // An offset of 100 uses up all the attempts of a search before the first one is made.
    EventManager::PreRandomPositionGenerated.Subscribe(engine::ListenerKey(&post),
                                                       [](PreRandomPositionGeneratedArgs& a) { a.CountOffset = 100; });
    // One piece is to be ordained although none is placed, so the ordaining has to pass over an
    // empty entry.
    post = RunSummon(2, {SummonSource::PLAYER}, std::nullopt, 1);
    ASSERT_EQ(post.Pieces.size(), 2u);
    EXPECT_FALSE(post.Pieces[0]);
    EXPECT_FALSE(post.Pieces[1]);
    EXPECT_EQ(post.Count, 2) << "the count the listeners left";
    EXPECT_EQ(LivePieces(), 3);
}

TEST_F(GameBoardGeneratorTest, ABurstPushesPiecesInReachWithCappedSpeed) {
    const glm::vec3 centre(0.2f, 0.0f, 0.1f);
    Piece* source = MakePiece(centre);
    Piece* onCentre = MakePiece(centre);
    struct Near {
        float d;
        Piece* piece;
    };
    std::vector<Near> pieces;
    for (float d : {0.1f, 0.3f, 0.55f, 0.6f, 0.8f}) pieces.push_back({d, MakePiece(centre + glm::vec3(0.0f, 0.0f, d))});
    // Shift the ones that share a line so no two overlap: each sits on its own bearing.
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        // Steps of 0.9 radians, about 52 degrees, spread the pieces around the centre and leave
        // their distances from it unchanged.
        float a = 0.9f * float(i);
        Place(pieces[i].piece, centre + pieces[i].d * glm::vec3(std::cos(a), 0.0f, std::sin(a)));
    }
    // These two share a spot, and the burst comes after a delay. Without this, physics would push
    // them apart and the second would no longer be on the centre.
    engine::Physics::IgnoreCollision(*source->Collider, *onCentre->Collider);
    // Already moving when the burst comes: its speed adds to the push.
    EventManager::Burst.Subscribe(engine::ListenerKey(&pieces), [&](BurstArgs&) {
        // The speed is set in the Burst event, just before the push, so that resistance has no
        // time to lower it. It points along z, off the line from the centre, yet the result must
        // go straight out: its size is added, not its direction.
        pieces[1].piece->RB->SetVelocity({0.0f, 0.0f, 1.0f});
    });

    std::vector<std::pair<Piece*, glm::vec3>> velocities;
    PostBurstArgs post;
    EventManager::PostBurst.Subscribe(engine::ListenerKey(&post), [&](PostBurstArgs& a) {
        post = a;
        // Velocities are copied in the handler, as later physics steps could already have changed
        // them.
        for (auto& p : a.Pieces) velocities.emplace_back(p.Get(), p->RB->Velocity());
    });
    generator->CreateBurst(centre, 1.0f, enemy, 0.05f, source);
    EXPECT_EQ(generator->ImpendingBursts, 1);
    ASSERT_TRUE(driver_->RunUntil([&] { return !post.Pieces.empty(); }, 10));
    EXPECT_EQ(generator->ImpendingBursts, 0);

    ASSERT_EQ(post.Pieces.size(), 4u) << "the centre piece and the three within 0.6";
    EXPECT_EQ(post.Pieces[0].Get(), onCentre);
    EXPECT_EQ(velocities[0].second, glm::vec3(0.0f)) << "no direction on the centre: stopped";
    // The push is 0.1 over the distance squared. At 0.1 that is 10, cut to the cap of 6; at 0.3 it
    // is 1.11 plus the 1.0 the piece already had; at 0.55 it is about 0.33.
    const float want[] = {6.0f, 0.1f / (0.3f * 0.3f) + 1.0f, 0.1f / (0.55f * 0.55f)};
    // Index 0 holds the piece on the centre, so the pushed pieces begin at 1 in the recorded
    // velocities.
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(velocities[i + 1].first, pieces[i].piece);
        const glm::vec3 v = velocities[i + 1].second;
        EXPECT_NEAR(Length(v), want[i], 1e-3f) << pieces[i].d;
        const glm::vec3 out = glm::normalize(pieces[i].piece->transform().Position() - centre);
        EXPECT_NEAR(glm::dot(glm::normalize(v), out), 1.0f, 1e-4f) << "pushed straight out";
        EXPECT_TRUE(pieces[i].piece->TurnData->AffectedByBurst);
        EXPECT_EQ(pieces[i].piece->TurnData->LastContactMethod, PieceContactMethod::BURST);
    }
    EXPECT_FALSE(pieces[3].piece->TurnData->AffectedByBurst) << "0.6 is out of reach";
    EXPECT_FALSE(pieces[4].piece->TurnData->AffectedByBurst);
    EXPECT_FALSE(source->TurnData->AffectedByBurst) << "the source is never pushed";
}

TEST_F(GameBoardGeneratorTest, BurstListenersAndTheNoFreeSpotPoint) {
    Piece* a = MakePiece({0.0f, 0.0f, 0.2f});
    // The piece's own speed would join the push, so a multiplier of 0 has to cancel both for it to
    // stop. The piece still counts as reached by the burst.
    EventManager::Burst.Subscribe(engine::ListenerKey(a), [](BurstArgs& r) { r.DirectionMultiplier = 0.0f; });
    int posts = 0;
    EventManager::PostBurst.Subscribe(engine::ListenerKey(&posts), [&](PostBurstArgs& r) {
        ++posts;
        ASSERT_EQ(r.Pieces.size(), 1u);
        EXPECT_EQ(r.Pieces[0]->RB->Velocity(), glm::vec3(0.0f)) << "stopped, yet counted";
    });
    a->RB->SetVelocity({1.0f, 0.0f, 0.0f});
    generator->CreateBurst(glm::vec3(0.0f), 5.0f, nullptr, 0.0f, nullptr);
    driver_->RunFrames(2);
    EXPECT_EQ(posts, 1);
    EXPECT_TRUE(a->TurnData->AffectedByBurst);

    int bursts = 0;
    EventManager::Burst.Subscribe(engine::ListenerKey(&bursts), [&](BurstArgs&) { ++bursts; });
    // A point of -1 in all components is what a failed spot search returns. The burst is dropped
    // during the call, so neither the counter nor the Burst event sees it, even after further
    // frames.
    generator->CreateBurst(glm::vec3(-1.0f), 5.0f, nullptr, 0.0f, nullptr);
    EXPECT_EQ(generator->ImpendingBursts, 0) << "skipped at once";
    driver_->RunFrames(2);
    EXPECT_EQ(bursts, 0);
}

TEST_F(GameBoardGeneratorTest, BoltsFlyStraightAndEndAfterTheirSafetyTime) {
    engine::SharedList<BoltSource> sources{BoltSource::PLAYER};
    int created = 0;
    EventManager::BoltCreated.Subscribe(engine::ListenerKey(&created), [&](BoltCreatedArgs& a) {
        ++created;
        // The entry is added to the list in place, so everyone who holds that list sees it,
        // including the bolts and the caller.
        a.Sources->push_back(BoltSource::RAPID_FIRE);
    });
    const glm::vec3 start(-0.5f, 0.0f, 0.0f);
    // Three bolts are asked for with one position and one direction. The first takes them, and the
    // other two get a spot and a heading of their own, at the same speed.
    auto bolts = generator->CreateBolt(3, {start}, {glm::vec3(1.0f, 0.0f, 0.0f)}, sources, 0.5f, 7.5f, nullptr);
    // The event is raised once for the whole call, not once per bolt.
    EXPECT_EQ(created, 1);
    ASSERT_EQ(bolts.size(), 3u);
    for (auto& b : bolts) ASSERT_TRUE(b) << "an index past the given positions takes a free spot";
    EXPECT_EQ(generator->BoardBolts.size(), 3u);
    EXPECT_EQ(*bolts[0]->Sources, (std::vector<BoltSource>{BoltSource::PLAYER, BoltSource::RAPID_FIRE}));
    EXPECT_TRUE(bolts[0]->Sources.SameList(bolts[2]->Sources)) << "one list for the call's bolts";
    EXPECT_TRUE(bolts[0]->Sources.SameList(sources)) << "and it is the caller's own";
    EXPECT_FLOAT_EQ(bolts[1]->strength, 7.5f);

    driver_->RunSeconds(1.0f);
    // One second at a speed of 0.5 carries the bolt from x = -0.5 to about 0. The wider margin in
    // x allows for a step more or less.
    const glm::vec3 p = bolts[0]->transform().Position();
    EXPECT_NEAR(p.x, start.x + 0.5f, 0.03f);
    EXPECT_NEAR(p.z, 0.0f, 1e-4f);
    const glm::vec3 v1 = bolts[1]->RB->Velocity();
    EXPECT_NEAR(Length(v1), 0.5f, 1e-4f) << "a random horizontal direction at the given speed";
    EXPECT_NEAR(v1.y, 0.0f, 1e-6f);
    EXPECT_TRUE(generator->AnyBoltAlive());

    ASSERT_TRUE(driver_->RunUntil([&] { return !generator->AnyBoltAlive(); }, 300));
    // This is only a lower bound, as the clock was already running when the bolts were made.
    EXPECT_GE(engine::Time::TimeSinceStart(), Bolt::SafetyTime);
    EXPECT_TRUE(generator->BoardBolts.empty()) << "each bolt took itself out";

    // Neither zero nor a negative count may create a bolt or add an entry to the board's list.
    for (int count : {0, -1}) {
        auto none = generator->CreateBolt(count, {}, {}, sources, 7.5f, 7.5f, nullptr);
        EXPECT_TRUE(none.empty()) << count;
        EXPECT_TRUE(generator->BoardBolts.empty()) << count;
    }
}

TEST_F(GameBoardGeneratorTest, TheSourceListsAreTheCallersAndAReplacedListReachesNoOne) {
    // Bolts: a listener that puts another list in the record reaches no bolt.
    engine::SharedList<BoltSource> boltSources{BoltSource::PLAYER};
    int key = 0;
    // Unlike adding to the list in place, this points the record at another list. The bolts keep
    // the list that was passed in, which has not changed.
    EventManager::BoltCreated.Subscribe(engine::ListenerKey(&key), [](BoltCreatedArgs& a) {
        a.Sources = engine::SharedList<BoltSource>{BoltSource::CHAIN_REACTION};
    });
    auto bolts = generator->CreateBolt(1, {glm::vec3(0.0f)}, {glm::vec3(1.0f, 0.0f, 0.0f)}, boltSources, 1.0f, 1.0f,
                                       nullptr);
    EventManager::BoltCreated.Unsubscribe(engine::ListenerKey(&key));
    ASSERT_EQ(bolts.size(), 1u);
    ASSERT_TRUE(bolts[0]);
    EXPECT_TRUE(bolts[0]->Sources.SameList(boltSources));
    EXPECT_EQ(*bolts[0]->Sources, (std::vector<BoltSource>{BoltSource::PLAYER}));

    // Summons: the record's list, as the listeners left it, decides a restock; the summon's own list, changed in
    // place but never replaced, is what PostSummoned carries.
    engine::SharedList<SummonSource> summonSources{SummonSource::ENEMY};
    // The order matters. The first statement changes the summon's own list, because the record
    // still shares it; the second then only changes which list the record holds. The caller's list
    // ends up as ENEMY, CONGREGATION, and RESTOCK is found through the record alone.
    EventManager::Summoned.Subscribe(engine::ListenerKey(&key), [](SummonArgs& a) {
        a.Sources->push_back(SummonSource::CONGREGATION);
        a.Sources = engine::SharedList<SummonSource>{SummonSource::RESTOCK};
    });
    PostSummonArgs post;
    EventManager::PostSummoned.Subscribe(engine::ListenerKey(&post), [&](PostSummonArgs& a) { post = a; });
    generator->Summon(3, 1, summonSources, 0.0f, glm::vec3(0.3f, 0.0f, 0.0f), 0);
    ASSERT_TRUE(driver_->RunUntil([&] { return generator->ImpendingSummons == 0; }, 20));
    EventManager::Summoned.Unsubscribe(engine::ListenerKey(&key));
    EventManager::PostSummoned.Unsubscribe(engine::ListenerKey(&post));
    ASSERT_EQ(post.Pieces.size(), 1u);
    ASSERT_TRUE(post.Pieces[0]);
    EXPECT_FALSE(post.Pieces[0]->Parameters->IsSummoned) << "the replaced list held RESTOCK";
    EXPECT_TRUE(post.Sources.SameList(summonSources));
    EXPECT_EQ(*post.Sources, (std::vector<SummonSource>{SummonSource::ENEMY, SummonSource::CONGREGATION}));
}

TEST_F(GameBoardGeneratorTest, APulseSpreadsOncePerPieceAndHoldsItsCounterUntilDone) {
    // The first piece stands on the starting point and the second 0.2 away, so both are within the
    // reach of 0.25 at once and are recorded in that order. The far one is 0.7 from the nearer of
    // them.
    Piece* a = MakePiece({0.0f, 0.0f, 0.0f});
    Piece* b = MakePiece({0.2f, 0.0f, 0.0f});
    MakePiece({0.9f, 0.0f, 0.0f});  // out of every hop's reach
    generator->CreatePulse({0.0f, 0.0f, 0.0f}, 0.25f, nullptr, 1.0f);
    EXPECT_EQ(generator->ImpendingPulses, 1);
    auto pulses = scene().FindObjectsOfType<Pulse>();
    ASSERT_EQ(pulses.size(), 1u);
    Pulse* pulse = pulses[0];
    int frames = 0;
    // The comma counts each time the condition is asked, then gives the comparison as the result.
    ASSERT_TRUE(driver_->RunUntil([&] { return ++frames, generator->ImpendingPulses == 0; }, 100));
    ASSERT_EQ(pulse->pulsedPieces.size(), 2u) << "each piece reached once, the far one never";
    EXPECT_EQ(pulse->pulsedPieces[0].Get(), a);
    EXPECT_EQ(pulse->pulsedPieces[1].Get(), b);
    EXPECT_TRUE(pulse->Complete());
    // The counter stays up while the hops wait, even though they will find nobody new.
    EXPECT_GE(frames, 5) << "the hops from both pieces wait 0.1 s";

    // This corner has no piece within 0.1, so no hop is ever started and there is no hop delay to
    // wait for.
    generator->CreatePulse({-0.9f, 0.0f, 0.9f}, 0.1f, nullptr, 1.0f);
    driver_->RunFrames(1);
    driver_->RunFrames(1);
    EXPECT_EQ(generator->ImpendingPulses, 0) << "nothing in reach: complete one frame after it starts";
}

TEST_F(GameBoardGeneratorTest, ClearEndsAurasAndBoltsButNoPendingWork) {
    generator->Clear();  // nothing to clear
    Piece* rider = MakePiece({0.3f, 0.0f, 0.3f});
    auto plain = generator->CreateAura(nullptr, 3.0f);
    auto riding = generator->CreateAura(rider, 2.0f, AuraKind::VOID);
    auto ritual = generator->CreateRitualAura(nullptr, 4.0f, true);
    auto bolts = generator->CreateBolt(1, {glm::vec3(0.0f)}, {glm::vec3(0.0f, 0.0f, 1.0f)}, {}, 1.0f, 1.0f, nullptr);
    // The delay keeps this summon pending while Clear runs below.
    generator->Summon(1, 1, {SummonSource::PLAYER}, 0.2f, std::nullopt, 0);
    ASSERT_EQ(generator->BoardAuras.size(), 3u);

    // The aura is attached to the piece, and its entry must be gone right away, with no frame run
    // in between.
    rider->gameObject()->GetScene()->Destroy(rider->gameObject());  // the riding aura goes with its piece
    EXPECT_EQ(generator->BoardAuras.size(), 2u) << "an aura gone with its piece leaves the list";
    generator->Clear();
    EXPECT_TRUE(generator->BoardAuras.empty());
    EXPECT_TRUE(generator->BoardBolts.empty());
    EXPECT_FALSE(plain);
    EXPECT_FALSE(ritual);
    // The ritual aura is also held in a static handle, which must not outlive it or later code
    // would find a ritual that has ended.
    EXPECT_FALSE(Aura::Ritual);
    EXPECT_FALSE(bolts[0]);
    EXPECT_EQ(generator->ImpendingSummons, 1) << "a started summon goes on";
    // The summon that was pending during the clearing still runs to its end and lowers its
    // counter.
    ASSERT_TRUE(driver_->RunUntil([&] { return generator->ImpendingSummons == 0; }, 30));
}
