// The summon pacts' own cases: when each summons, what it changes in a summon's record, and how the counters run.
#include <string>
#include <vector>

#include "game/board/Aura.h"
#include "game/core/PieceParameters.h"
#include "tests/game/pacts/PactBench.h"

// The bench's spy stands before the generator and notes down what the pacts ask of it. With
// spy->forward off the requests are recorded and no piece appears; a test that needs real pieces
// turns it on.
class SummonPacts : public PactBench {
protected:
    // A summon's record as the generator announces it.
    static SummonArgs Record(std::vector<SummonSource> sources, int count) {
        SummonArgs args;
        args.Sources = std::move(sources);
        args.Count = count;
        return args;
    }
    static PostSummonArgs PostRecord(std::vector<SummonSource> sources, std::vector<PieceRef> pieces) {
        PostSummonArgs args;
        args.Sources = std::move(sources);
        // The count has to be read before the pieces are moved on the next line, because the
        // moved-from vector can no longer be relied on for its size. Empty references are included
        // in it.
        args.Count = int(pieces.size());
        args.Pieces = std::move(pieces);
        return args;
    }
    // Spot i of a 9 × 9 grid well inside the board's edge.
    static glm::vec3 Spot(int i) { return glm::vec3(-0.6f + 0.15f * float(i % 9), 0.0f, -0.6f + 0.15f * float(i / 9)); }
    // Reduces the recorded calls to their piece counts, in the order they were made, so one
    // comparison checks how many summons came and how large each was.
    std::vector<int> SummonCounts() const {
        std::vector<int> out;
        for (const auto& call : spy->summons) out.push_back(call.count);
        return out;
    }
};

TEST_F(SummonPacts, BonfireSummonsOnEveryFifthIgnitionOfARound) {
    Add("BonfirePact", 2);
    std::vector<int> summonedAt;
    for (int ignition = 1; ignition <= 15; ++ignition) {
        IgniteArgs args;
        EventManager::PieceIgnited.Raise(args);
        // A summon is noticed by the spy's list growing past the ignitions noted so far, which
        // ties each recorded call to the ignition that caused it.
        if (spy->summons.size() > summonedAt.size()) summonedAt.push_back(ignition);
    }
    EXPECT_EQ(summonedAt, (std::vector<int>{5, 10, 15}));
    EXPECT_EQ(SummonCounts(), (std::vector<int>{2, 2, 2}));
    EXPECT_EQ(spy->summons[0].sources, std::vector<SummonSource>{SummonSource::PLAYER});
    EXPECT_EQ(spy->summons[0].delay, 0.0f);
    // No position is given, so the pact leaves the place to the generator.
    EXPECT_FALSE(spy->summons[0].pos.has_value());
    EXPECT_EQ(triggers, 3);

    // Four ignitions before the round's start and one after would make five. No fourth summon
    // follows, because the new round counts that last one as its first.
    for (int i = 0; i < 4; ++i) {
        IgniteArgs args;
        EventManager::PieceIgnited.Raise(args);
    }
    RaiseRoundStarted();
    IgniteArgs afterRoundStart;
    EventManager::PieceIgnited.Raise(afterRoundStart);
    EXPECT_EQ(spy->summons.size(), 3u) << "a round start begins the count again";
}

TEST_F(SummonPacts, AlmsGivesAlbedoOnEveryFourthSummonedPiece) {
    Add("AlmsPact");
    std::vector<PieceRef> four;
    for (int i = 0; i < 4; ++i) four.push_back(MakePiece(Spot(i)));
    // One record with four pieces has to be counted piece by piece: counted as a single summon it
    // would be far from the fourth.
    PostSummonArgs summon = PostRecord({SummonSource::RESTOCK}, four);
    EventManager::PostSummoned.Raise(summon);
    EXPECT_EQ(albedo, 1.0f) << "the fourth piece of a four-piece summon";
    EXPECT_EQ(triggers, 1);

    // The record holds one real piece and one empty reference, so it adds 2 to the count. Without
    // the restart, raising it twice would complete another four and pay too early.
    PostSummonArgs two = PostRecord({SummonSource::PLAYER}, {four[0], PieceRef()});
    EventManager::PostSummoned.Raise(two);
    RaiseRoundStarted();
    EventManager::PostSummoned.Raise(two);
    EXPECT_EQ(albedo, 1.0f) << "a round start between two summons restarts the count";
    // Two records since the round's start make 2 + 2 = 4, half of them empty references, and the
    // second Albedo is paid.
    EventManager::PostSummoned.Raise(two);
    EXPECT_EQ(albedo, 2.0f) << "a piece that found no room still counts";
}

TEST_F(SummonPacts, ChosenKindDesperatePleaAndFesteringTumorShareOneRestockRecord) {
    Add("ChosenKindPact");
    Add("DesperatePleaPact");
    Add("FesteringTumorPact");
    // The board is empty at this moment, and that is what arms the plea. The three pieces are made
    // afterwards, so that the tumor has something to count without disarming it.
    TurnArgs playerEnd = Turn(true);
    EventManager::TurnEnded.Raise(playerEnd);  // the enemy has no piece on the board
    for (int i = 0; i < 3; ++i) MakePiece(Spot(i));
    TurnArgs enemyEnd = Turn(false);
    EventManager::TurnEnded.Raise(enemyEnd);  // an enemy turn's end neither sets nor clears the plea

    // The listeners change the record they are handed, so the three pacts' additions meet in one
    // object: 5 + 10 + 3 = 18 pieces, two of them to be ordained.
    SummonArgs restock = Record({SummonSource::RESTOCK}, 5);
    EventManager::Summoned.Raise(restock);
    EXPECT_EQ(restock.Count, 5 + 10 + 3) << "ten for the plea, once, and one for each standing enemy piece";
    EXPECT_EQ(restock.OrdainCount, 2);
    EXPECT_EQ(triggers, 3);

    SummonArgs next = Record({SummonSource::RESTOCK}, 5);
    EventManager::Summoned.Raise(next);
    // The tumor's 3 come again because the pieces still stand, while the plea's 10 don't.
    EXPECT_EQ(next.Count, 5 + 3) << "the plea was spent on the first restock";
    SummonArgs notRestock = Record({SummonSource::PLAYER}, 5);
    EventManager::Summoned.Raise(notRestock);
    EXPECT_EQ(notRestock.Count, 5);
    EXPECT_EQ(notRestock.OrdainCount, 0);
}

TEST_F(SummonPacts, CongregationAnswersPlayerAndHordeSummonsButNeverItself) {
    Add("CongregationPact", 3);
    struct Case {
        SummonSource source;
        bool answered;
    };
    for (const Case& c : {Case{SummonSource::PLAYER, true}, Case{SummonSource::HORDE_BRINGER, true},
                          Case{SummonSource::ENEMY, false}, Case{SummonSource::RESTOCK, false},
                          Case{SummonSource::CONGREGATION, false}}) {
        // The calls are cleared for each case, so the size checked below is the answer to this one
        // source.
        spy->summons.clear();
        SummonArgs args = Record({c.source}, 2);
        EventManager::Summoned.Raise(args);
        ASSERT_EQ(spy->summons.size(), c.answered ? 1u : 0u) << int(c.source);
        if (c.answered) {
            EXPECT_EQ(spy->summons[0].count, 3);
            EXPECT_EQ(spy->summons[0].sources, std::vector<SummonSource>{SummonSource::CONGREGATION});
        }
    }

    // Through the real generator: the answer is announced too, and is not answered again.
    spy->summons.clear();
    // With forwarding on, the generator announces the answer as a summon of its own. If
    // Congregation answered its own source, each answer would call forth the next.
    spy->forward = true;
    spy->Summon(1, 2, {SummonSource::PLAYER}, 0.0f, std::nullopt, 0);
    driver_->RunFrames(5);
    EXPECT_EQ(SummonCounts(), (std::vector<int>{2, 3}));
    // The 2 pieces first asked for and the 3 of the answer make 5 on the board.
    EXPECT_EQ(LivePieces(), 5);
}

TEST_F(SummonPacts, FesteringTumorPaysForACrowdedBoardTwiceAPlayerTurn) {
    Add("FesteringTumorPact");
    // Fills the spots 0 to 79 of the 81, which leaves Spot(80) free for the piece that crosses the
    // limit.
    for (int i = 0; i < 80; ++i) MakePiece(Spot(i));
    // The record names no pieces: the pay depends on its source and on how many stand on the
    // board.
    PostSummonArgs restock = PostRecord({SummonSource::RESTOCK}, {});
    EventManager::PostSummoned.Raise(restock);
    EXPECT_EQ(rubedo, 0.0f) << "80 pieces are not more than 80";
    MakePiece(Spot(80));
    // The first two restocks pay 2 Rubedo each and use up the turn's allowance, so three raises
    // end at 4 and not 6.
    for (int i = 0; i < 3; ++i) EventManager::PostSummoned.Raise(restock);
    EXPECT_EQ(rubedo, 4.0f) << "the third crowded restock of the turn gives nothing";
    PostSummonArgs playerSummon = PostRecord({SummonSource::PLAYER}, {});
    TurnArgs enemyStart = Turn(false);
    EventManager::TurnStarted.Raise(enemyStart);
    EventManager::PostSummoned.Raise(playerSummon);
    EventManager::PostSummoned.Raise(restock);
    EXPECT_EQ(rubedo, 4.0f) << "only the player's turn start renews it, and only restocks pay";
    TurnArgs playerStart = Turn(true);
    EventManager::TurnStarted.Raise(playerStart);
    EventManager::PostSummoned.Raise(restock);
    // A single restock after the player's turn start adds 2 to the 4, so the allowance was
    // renewed.
    EXPECT_EQ(rubedo, 6.0f);
}

TEST_F(SummonPacts, AbyssWatcherSummonsOnlyForTheFiredOpusInAVoidAura) {
    Add("AbyssWatcherPact", 2);
    Piece* opus = MakePiece(glm::vec3(0.0f, 0.0f, -1.0f), true);
    Piece* other = MakePiece(glm::vec3(0.5f, 0.0f, -1.0f));
    engine::Handle<Aura> voidAura = generator->CreateAura(nullptr, 4.0f, AuraKind::VOID);
    engine::Handle<Aura> plainAura = generator->CreateAura(nullptr, 4.0f);
    // Raises the entry event directly, so a test can pair a piece with an aura without moving it
    // there; where the pieces stand plays no part.
    auto enter = [&](Piece* piece, const engine::Handle<Aura>& aura) {
        AuraArgs args;
        args.Aura = aura;
        args.EventPiece = piece;
        EventManager::AuraEntered.Raise(args);
    };
    enter(opus, voidAura);
    EXPECT_TRUE(spy->summons.empty()) << "before the shot";
    PieceFiredArgs fired;
    fired.Piece = opus;
    // The shot makes this Opus the piece whose entries count. The entry above, with the same piece
    // and the same aura, brought nothing because it came earlier.
    EventManager::PieceFired.Raise(fired);
    enter(other, voidAura);
    enter(opus, plainAura);
    EXPECT_TRUE(spy->summons.empty()) << "another piece, or an aura that is not void";
    enter(opus, voidAura);
    enter(opus, voidAura);
    EXPECT_EQ(SummonCounts(), (std::vector<int>{2, 2})) << "every entry counts";
    TurnArgs enemyEnd = Turn(false);
    // An enemy turn's end doesn't forget the shot: the next entry brings the third summon. The
    // player's turn end below does.
    EventManager::TurnEnded.Raise(enemyEnd);
    enter(opus, voidAura);
    EXPECT_EQ(spy->summons.size(), 3u);
    TurnArgs playerEnd = Turn(true);
    EventManager::TurnEnded.Raise(playerEnd);
    enter(opus, voidAura);
    EXPECT_EQ(spy->summons.size(), 3u) << "after the player's turn has ended";
}

TEST_F(SummonPacts, AlluringDanceSummonsEveryPeriodWhileTheShotMoves) {
    struct Case {
        int level;
        int firstFrame;  // the frame, counted from the start of the movement, of the first summon
        int pieces;
    };
    // The first summon comes five frames sooner with each level, which is 0.1 s at 0.02 s a frame:
    // about 1.0 s at level 1 and 0.7 s at level 4.
    for (const Case& c : {Case{1, 51, 2}, Case{2, 46, 3}, Case{3, 41, 3}, Case{4, 36, 4}}) {
        // The previous level's pact has to go first, or its own timer would summon alongside the
        // new one.
        manager->DestroyAllPacts();
        spy->summons.clear();
        Add("AlluringDancePact", c.level);
        run->GameStarted = true;
        game->TurnActive = true;
        motionBoard->moving = true;
        int frame = 0;
        // The limit of 200 frames is well past the slowest level's period, so a pact that doesn't
        // summon fails the checks below instead of keeping the loop running.
        while (spy->summons.empty() && frame < 200) {
            driver_->RunFrames(1);
            ++frame;
        }
        // The board reports its motion one frame after it starts.
        EXPECT_NEAR(frame, c.firstFrame + 1, 1) << "level " << c.level;
        ASSERT_EQ(spy->summons.size(), 1u);
        EXPECT_EQ(spy->summons[0].count, c.pieces) << "level " << c.level;

        motionBoard->moving = false;
        // Since the board reports its motion a frame late, the rest lasts two frames for the pact
        // to see it.
        driver_->RunFrames(2);
        motionBoard->moving = true;
        // The new stretch stops five frames short of a period: 46 frames at level 1 and 31 at
        // level 4.
        driver_->RunFrames(c.firstFrame - 5);
        EXPECT_EQ(spy->summons.size(), 1u) << "a stretch of rest starts the count from zero";
        // The board goes on moving here, so the inactive turn alone holds the dance back. 100
        // frames would be time for nearly two periods even at level 1.
        game->TurnActive = false;
        driver_->RunFrames(100);
        EXPECT_EQ(spy->summons.size(), 1u) << "no shot, no dance";
    }
}

TEST_F(SummonPacts, DemonicClergyRollsForEachSummonedPiece) {
    Add("DemonicClergyPact", 4);  // 50 %
    Piece* first = MakePiece(Spot(0));
    Piece* second = MakePiece(Spot(1));
    Piece* restocked = MakePiece(Spot(2));
    // The third piece keeps IsSummoned as it was made, so the pact has to look at the pieces and
    // not just at the record's source.
    first->Parameters->IsSummoned = second->Parameters->IsSummoned = true;
    random->PushValue(0.4f);  // passes
    random->PushValue(0.6f);  // fails
    // The rolls follow the order of this list: first takes 0.4, which is under 0.5, and second
    // takes 0.6. A roll spent on either entry between them would use up second's value.
    PostSummonArgs args = PostRecord({SummonSource::PLAYER}, {first, PieceRef(), restocked, second});
    EventManager::PostSummoned.Raise(args);
    EXPECT_EQ(random->Queued(), 0u) << "one roll for each summoned piece; none for the empty or restocked entries";
    EXPECT_TRUE(first->Parameters->IsOrdained());
    EXPECT_FALSE(second->Parameters->IsOrdained());
    EXPECT_FALSE(restocked->Parameters->IsOrdained());
    EXPECT_EQ(triggers, 1);
}

TEST_F(SummonPacts, DivineHeirMaySummonWhenAnOrdainedPieceGoes) {
    Add("DivineHeirPact");  // 25 %
    Piece* ordained = MakePiece(Spot(0));
    ordained->Parameters->AddStatusInstance(PieceStatus::ORDAINED, 1);
    Piece* plain = MakePiece(Spot(1));
    PostEliminatedArgs plainGone;
    plainGone.Piece = plain;
    // This piece isn't ordained, and its elimination comes before any roll is queued, so the two
    // values below are left to the ordained one.
    EventManager::PostEliminated.Raise(plainGone);
    random->PushValue(0.3f);  // fails
    random->PushValue(0.2f);  // passes
    PostEliminatedArgs gone;
    gone.Piece = ordained;
    // The same record is raised twice to get two rolls: 0.3 is over the 25 % and brings nothing,
    // 0.2 is under it and summons one piece.
    EventManager::PostEliminated.Raise(gone);
    EXPECT_TRUE(spy->summons.empty());
    EventManager::PostEliminated.Raise(gone);
    EXPECT_EQ(SummonCounts(), std::vector<int>{1});
    EXPECT_EQ(triggers, 1);
}

TEST_F(SummonPacts, HellspawnAndCallFromBeyondSummonForBurstsAndThePlayersBounces) {
    Add("HellspawnPact", 4);
    Add("CallFromBeyondPact", 2);
    BurstArgs burst;
    burst.Position = glm::vec3(0.3f, 0.0f, 0.2f);
    // The burst belongs to the enemy and is answered all the same, unlike the wall hits below,
    // where the owner of the piece decides.
    burst.Owner = enemy;
    EventManager::Burst.Raise(burst);
    ASSERT_EQ(spy->summons.size(), 1u);
    EXPECT_EQ(spy->summons[0].count, 4);
    EXPECT_FLOAT_EQ(spy->summons[0].delay, 0.1f);
    EXPECT_EQ(spy->summons[0].pos, std::optional<glm::vec3>(burst.Position));

    Piece* mine = MakePiece(Spot(0));
    mine->Parameters->Owner = player;
    Piece* theirs = MakePiece(Spot(1));
    WallHitArgs hit;
    // One record serves both hits. The enemy's piece goes first, so a summon for it would show as
    // an extra entry between the 4 and the 2.
    hit.Piece = theirs;
    EventManager::WallHit.Raise(hit);
    hit.Piece = mine;
    EventManager::WallHit.Raise(hit);
    EXPECT_EQ(SummonCounts(), (std::vector<int>{4, 2}));
    EXPECT_EQ(triggers, 2);
}

TEST_F(SummonPacts, HellspawnAndBonfirePutRealPiecesOnTheBoard) {
    Add("HellspawnPact", 4);
    Add("BonfirePact", 2);
    spy->forward = true;
    const glm::vec3 at(0.4f, 0.0f, 0.3f);
    // The burst is the player's, yet the pieces it calls forth are checked below to be the
    // enemy's: the owner isn't carried over from the burst.
    generator->CreateBurst(at, 1.0f, player, 0.0f, nullptr);
    // Ten frames of 0.02 s make 0.2 s, enough for the burst and the delay of 0.1 s after it.
    driver_->RunFrames(10);  // the burst, then the summon 0.1 s later
    ASSERT_EQ(LivePieces(), 4);
    for (const auto& piece : board->PiecesOnBoard) {
        // Made on the one spot, then pushed apart by their own contacts.
        EXPECT_LT(glm::length(piece->transform().Position() - at), 0.3f);
        // The cast gives both sides the same pointer type, since the piece stores its owner as the
        // base class.
        EXPECT_EQ(piece->Parameters->Owner.Get(), static_cast<Owner*>(enemy)) << "summoned pieces are targets";
        EXPECT_TRUE(piece->Parameters->IsSummoned);
    }
    // Five different pieces are lit once each, so the count of five runs across pieces. The 2 new
    // ones join the 4 from the burst and these 5.
    for (int i = 0; i < 5; ++i) MakePiece(Spot(i))->Parameters->Ignite(0.5f, 1.5f, 0.0f);
    driver_->RunFrames(5);
    EXPECT_EQ(LivePieces(), 4 + 5 + 2) << "the fifth ignition summoned two more";
}
