/*
 * Checks when the lockbox opens and closes, how a slot attaches its sigil to the player's current
 * piece, and what each sigil does while registered. The fixture hands the box's own slots to the
 * SigilManager, so a sigil added to the manager turns up in the box. Tests move the game on by
 * raising turn, shot, summon and round events, or by scripting a shot for the player's routine to
 * carry out. The tests of single effects call RegisterSigil on a carrier piece directly and leave
 * the slots out.
 */
#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "game/content/LockboxTemplate.h"
#include "game/core/EventManager.h"
#include "game/core/Player.h"
#include "game/core/PointManager.h"
#include "game/modifiers/Lockbox.h"
#include "game/modifiers/Sigil.h"
#include "game/modifiers/SigilManager.h"
#include "game/modifiers/SigilSlot.h"
#include "tests/game/board/GeneratorFixture.h"

// The lockbox from its template and the four sigils, on a real board with the player's real turn.
class SigilsTest : public GeneratorFixture {
protected:
    void AddServices(engine::Scene& s) override {
        player = s.CreateObject("Player")->AddComponent<Player>();
        player->PiecePrefab = TestPiece;
        points = s.CreateObject("Points")->AddComponent<PointManager>();
        // The template must be registered before Instantiate can find it by its path.
        LockboxTemplate::Register();
        box = engine::Templates::Instantiate(LockboxTemplate::Path)->GetComponent<Lockbox>();
        sigils = s.CreateObject("SigilManager")->AddComponent<SigilManager>();
        sigils->sigilSlots = box->sigilSlots;
    }
    // Null has two sources: an unknown identifier, which also fails the test, and AddSigil's own
    // refusal, which does not. The test of the bursts relies on the second.
    Sigil* Add(const std::string& identifier) {
        for (const SigilAsset& asset : SigilAsset::LoadAll())
            if (asset.SigilIdentifier == identifier) return sigils->AddSigil(asset);
        ADD_FAILURE() << "no asset for " << identifier;
        return nullptr;
    }
    SigilSlot* Slot(int i) { return box->sigilSlots.at(std::size_t(i)).Get(); }
    // Raises the event first, then starts the player's routine. The single frame lets the routine
    // bring up the piece that tests read from CurrentPiece straight afterwards.
    void StartTurn() {
        TurnArgs args;
        args.TurnOwner = player;
        EventManager::TurnStarted.Raise(args);
        player->StartRoutine(player->PlayerTurn());
        driver_->RunFrames(1);
    }
    // Only announces the end of the turn. The player's routine is neither stopped nor waited for
    // here.
    void EndTurn() {
        TurnArgs args;
        args.TurnOwner = player;
        EventManager::TurnEnded.Raise(args);
    }
    // Announces a shot without moving anything. It takes whatever piece it is given, and the box
    // test passes an enemy's to show that the box ignores it.
    void FirePlayersPiece(Piece* piece) {
        PieceFiredArgs args;
        args.Piece = piece;
        EventManager::PieceFired.Raise(args);
    }
    Player* player = nullptr;
    PointManager* points = nullptr;
    Lockbox* box = nullptr;
    SigilManager* sigils = nullptr;
};

TEST_F(SigilsTest, ASlotAttachesItsSigilForOneShotAndStaysSpentUntilTheRoundIsOver) {
    Sigil* sigil = Add("HordeBringerSigil");
    ASSERT_NE(sigil, nullptr);
    ASSERT_EQ(Slot(0)->GetSigil(), sigil);
    EXPECT_TRUE(Slot(0)->sigilObj->ActiveSelf());
    EXPECT_TRUE(Slot(1)->IsEmpty());
    EXPECT_EQ(sigils->AddedSigils, std::vector<Sigil*>{sigil});
    // A sigil that is held leaves the available ones, so it cannot be offered a second time.
    for (const SigilAsset& a : sigils->AvailableSigils()) EXPECT_NE(a.SigilIdentifier, "HordeBringerSigil");

    int detached = 0;
    EventManager::SigilUnregistered.Subscribe(engine::ListenerKey(&detached), [&](SigilUnregisteredArgs&) { ++detached; });
    Slot(0)->Interacted();
    EXPECT_FALSE(Slot(0)->selected) << "no piece to attach it to outside the player's turn";

    StartTurn();
    EXPECT_TRUE(box->Open());
    Piece* opus = player->CurrentPiece();
    ASSERT_NE(opus, nullptr);
    // Until the shot, each click during the turn toggles the sigil: attached here, detached by the
    // next click, attached again by the third.
    Slot(0)->Interacted();
    EXPECT_TRUE(Slot(0)->selected);
    EXPECT_EQ(sigils->GetPieceSigils(*opus), std::vector<Sigil*>{sigil});
    Slot(0)->Interacted();
    EXPECT_FALSE(sigil->IsRegistered) << "clicked again before the shot: detached";
    EXPECT_EQ(detached, 1);
    // Attached once more, so that the shot below has a sigil to lock in.
    Slot(0)->Interacted();
    driver_->RunFrames(20);
    EXPECT_NEAR(Slot(0)->sigilObj->transform().LocalPosition().y, -0.16f, 1e-4f) << "sunk into the open box";
    // glm::angle gives the size of the rotation in radians whatever its axis, hence the conversion
    // before comparing with OpenAngle.
    EXPECT_NEAR(glm::degrees(glm::angle(box->lid->transform().LocalRotation())), Lockbox::OpenAngle, 0.1f);
    EXPECT_GT(box->lid->GetComponentInChildren<engine::MeshRenderer>()->transform().Position().y, 0.15f)
        << "the lid stands up off the box";

    player->ScriptPlacement(glm::vec3(0.0f, 0.0f, -0.8f));
    player->ScriptShot(glm::vec3(0.0f, 0.0f, 1.0f), 50.0f);
    // The shot is carried out by the running routine, so the test waits for the slot to lock
    // instead of counting frames.
    ASSERT_TRUE(driver_->RunUntil([&] { return Slot(0)->lockedIn; }, 100));
    EXPECT_FALSE(box->Open()) << "the shot closes the box";
    EXPECT_TRUE(sigil->IsRegistered) << "it acts for the rest of the turn";
    Slot(0)->Interacted();
    EXPECT_TRUE(sigil->IsRegistered) << "a spent slot ignores clicks";

    EndTurn();
    EXPECT_FALSE(sigil->IsRegistered);
    // One detachment came from the second click and one from the end of the turn. The shot itself
    // added none.
    EXPECT_EQ(detached, 2);
    driver_->RunFrames(20);
    const glm::quat turned = Slot(0)->sigilObj->transform().LocalRotation();
    // A quaternion and its negative describe the same rotation, so the absolute value of the dot
    // product is compared: 1 means that the sigil has turned by -90 degrees about y.
    EXPECT_NEAR(std::abs(glm::dot(turned, glm::angleAxis(glm::radians(-90.0f), glm::vec3(0, 1, 0)))), 1.0f, 1e-5f);
    EXPECT_NEAR(Slot(0)->sigilObj->transform().LocalPosition().y, 0.0f, 1e-4f);

    RoundEndedArgs ended;
    EventManager::RoundEnded.Raise(ended);
    // The end of the turn detached the sigil, but it takes the end of the round to make the slot
    // usable again.
    EXPECT_FALSE(Slot(0)->selected || Slot(0)->lockedIn);
    EventManager::SigilUnregistered.Unsubscribe(engine::ListenerKey(&detached));
}

TEST_F(SigilsTest, TheBoxCountsItsOpeningsAndNeverBelowNothing) {
    EXPECT_FALSE(box->Open());
    box->Entered();  // outside a round: no opening
    EXPECT_EQ(box->openInstances, 0);
    StartTurn();
    EXPECT_EQ(box->openInstances, 1);
    box->Exited();  // the pointer that came in outside the round leaves during the turn
    EXPECT_FALSE(box->Open());
    // The count is already 0 here. If the shot took it to -1, the next turn would only bring it
    // back to 0 and the box would stay shut.
    FirePlayersPiece(player->CurrentPiece());
    EXPECT_EQ(box->openInstances, 0) << "the shot does not take it below nothing";
    StartTurn();
    EXPECT_TRUE(box->Open()) << "so the next turn opens it again";
    // MakePiece does not make the player the owner, so this piece counts as an enemy's.
    Piece* enemyPiece = MakePiece({0.5f, 0.0f, 0.0f});
    FirePlayersPiece(enemyPiece);
    EXPECT_TRUE(box->Open()) << "only the player's shot closes it";
}

TEST_F(SigilsTest, EachSigilActsWhileAttached) {
    Piece* carrier = MakePiece({0.0f, 0.0f, -0.9f});

    // Blessed Reincarnation: two eliminations ordain the first two pieces of the next summon, counted afresh.
    Sigil* blessed = Add("BlessedReincarnationSigil");
    blessed->RegisterSigil(*carrier);
    MakePiece({0.3f, 0.0f, 0.3f})->Destroy(PieceEliminationMethod::VOID, PieceEliminationFX::VOID);
    MakePiece({-0.3f, 0.0f, 0.3f})->Destroy(PieceEliminationMethod::VOID, PieceEliminationFX::VOID);
    PostSummonArgs summon;
    // Three pieces against two eliminations: the first two are ordained and the third shows where
    // the effect stops.
    for (float x : {-0.6f, 0.0f, 0.6f}) summon.Pieces.emplace_back(MakePiece({x, 0.0f, 0.6f}));
    EventManager::PostSummoned.Raise(summon);
    EXPECT_TRUE(summon.Pieces[0]->Parameters->IsOrdained());
    EXPECT_TRUE(summon.Pieces[1]->Parameters->IsOrdained());
    EXPECT_FALSE(summon.Pieces[2]->Parameters->IsOrdained());
    blessed->UnregisterSigil();
    blessed->RegisterSigil(*carrier);
    PostSummonArgs again;
    again.Pieces.emplace_back(MakePiece({0.0f, 0.0f, 0.2f}));
    EventManager::PostSummoned.Raise(again);
    EXPECT_FALSE(again.Pieces[0]->Parameters->IsOrdained());
    blessed->UnregisterSigil();
    // Cleared while no sigil is registered, so these removals feed no sigil's count. The old
    // carrier goes with the board, which is why a new one is made below.
    board->EmptyBoard();
    driver_->RunFrames(2);

    // Iscariot's Hand: a Rubedo for an ordained piece only.
    carrier = MakePiece({0.0f, 0.0f, -0.9f});
    Sigil* hand = Add("IscariotsHandSigil");
    hand->RegisterSigil(*carrier);
    const float before = points->RubedoCount;
    // An ordinary piece goes first as the control: its elimination must leave the count where it
    // was.
    MakePiece({0.3f, 0.0f, 0.0f})->Destroy(PieceEliminationMethod::VOID, PieceEliminationFX::VOID);
    EXPECT_FLOAT_EQ(points->RubedoCount, before);
    Piece* ordained = MakePiece({-0.3f, 0.0f, 0.0f});
    // The status has to be on the piece before Destroy, since the sigil judges the piece as it is
    // eliminated.
    ordained->Parameters->AddStatusInstance(PieceStatus::ORDAINED, 1);
    ordained->Destroy(PieceEliminationMethod::VOID, PieceEliminationFX::VOID);
    EXPECT_FLOAT_EQ(points->RubedoCount, before + 1.0f);
    hand->UnregisterSigil();
}

TEST_F(SigilsTest, HordeBringerRepeatsEverySummonOnceKeepingCongregation) {
    Piece* carrier = MakePiece({0.0f, 0.0f, -0.9f});
    Sigil* horde = Add("HordeBringerSigil");
    horde->RegisterSigil(*carrier);
    std::vector<std::vector<SummonSource>> seen;
    // Keeps the sources of each summon in the order they were raised, so entry 0 is the original
    // and entry 1 the repeat.
    EventManager::Summoned.Subscribe(engine::ListenerKey(&seen), [&](SummonArgs& a) {
        seen.emplace_back(a.Sources.begin(), a.Sources.end());
    });
    generator->Summon(7, 1, {SummonSource::CONGREGATION}, 0.0f, std::nullopt, 0);
    driver_->RunFrames(10);
    // Removed before the assertions, because a failing ASSERT returns at once and would leave a
    // listener that refers to a dead local.
    EventManager::Summoned.Unsubscribe(engine::ListenerKey(&seen));
    ASSERT_EQ(seen.size(), 2u) << "the summon and one repeat, not a repeat of the repeat";
    // The repeat adds its own source and keeps the one it was given. The vectors are compared in
    // order, so HORDE_BRINGER must come first.
    EXPECT_EQ(seen[1], (std::vector<SummonSource>{SummonSource::HORDE_BRINGER, SummonSource::CONGREGATION}));
    horde->UnregisterSigil();
}

TEST_F(SigilsTest, OverwhelmingOddsSetsOffTwoBurstsOrSixAgainstACrowd) {
    struct Case {
        int enemyPieces;
        int bursts;
    };
    // The two cases sit on either side of the limit: 10 enemy pieces are not yet a crowd, 11 are.
    for (const Case c : {Case{10, 2}, Case{11, 6}}) {
        SCOPED_TRACE(c.enemyPieces);
        for (int i = 0; i < c.enemyPieces; ++i)
            MakePiece({-1.0f + 0.18f * float(i), 0.0f, 0.9f});
        Piece* carrier = MakePiece({0.0f, 0.0f, -0.9f});
        // Set by hand, so that the shot counts as the player's and the carrier is not one of the
        // enemy pieces.
        carrier->Parameters->Owner = player;
        Sigil* odds = Add("OverwhelmingOddsSigil");
        if (!odds) {  // added once: its asset left the available ones, the sigil stays in the box
            odds = sigils->AddedSigils.back();
        }
        odds->RegisterSigil(*carrier);
        int bursts = 0;
        EventManager::Burst.Subscribe(engine::ListenerKey(&bursts), [&](BurstArgs&) { ++bursts; });
        FirePlayersPiece(carrier);
        driver_->RunFrames(20);
        EventManager::Burst.Unsubscribe(engine::ListenerKey(&bursts));
        EXPECT_EQ(bursts, c.bursts);
        odds->UnregisterSigil();
        // Leftover pieces would spoil the next count: 10 from the first case and 11 from the
        // second would stand there together.
        board->EmptyBoard();
        driver_->RunFrames(2);
    }
}
