// The wall and status pacts' own cases: which wall hits and status changes pay, how the counts run across shots and
// turns, and what the viscous pacts would do if anything made a piece viscous.
#include <algorithm>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/board/FeverishAura.h"
#include "game/core/PieceParameters.h"
#include "tests/game/pacts/ritual/AuraWallBench.h"

// Wall hits, status changes and shots are fed to the pacts and the bench's tallies are compared
// with worked amounts. Counting pacts are driven through sequences of hits with turn or round
// events between them, which shows what clears a count and what leaves it running. Status pacts
// are driven through a piece's charges: writing StatusInstances directly sets up a starting state,
// while AddStatusInstance is the change under test. The last test lets real bodies and walls
// produce the hits, with several pacts held together.
class WallStatusPacts : public AuraWallBench {
protected:
    // Numbers a grid nine spots wide with 0.15 between neighbours, filled along x and then z. Spot
    // 40 gives column 4 and row 4, which is the origin; spot 50 gives (0.15, 0.15).
    static glm::vec3 Spot(int i) { return glm::vec3(-0.6f + 0.15f * float(i % 9), 0.0f, -0.6f + 0.15f * float(i / 9)); }

    // Declaring this name hides the base class's version, so the call has to be qualified;
    // unqualified it would not find the overload that takes a position.
    Piece* PlayerPiece(int spot, bool opus = false) { return AuraWallBench::PlayerPiece(Spot(spot), opus); }
    // Raises the event alone, so no wall or movement is needed. Zero times raises nothing, which
    // the Purification cases without enemy hits use.
    static void HitWall(Piece* piece, int times = 1) {
        for (int i = 0; i < times; ++i) {
            WallHitArgs args;
            args.Piece = piece;
            EventManager::WallHit.Raise(args);
        }
    }
};

TEST_F(WallStatusPacts, KineticHarvestPaysForEveryWallHitOfThePlayersPieces) {
    struct Case {
        const char* name;
        bool players, opus;
        // For the two hits together, at 15 Souls each.
        float souls;
    };
    Add("KineticHarvestPact");
    int spot = 0;
    for (const Case& c : {Case{"the Opus", true, true, 30}, Case{"a plain piece", true, false, 30},
                          Case{"an enemy piece", false, false, 0}}) {
        SCOPED_TRACE(c.name);
        souls = 0.0f;
        triggers = 0;
        // One branch runs, so the spot advances once a case and the pieces of earlier cases, which
        // stay on the board, are not stacked on.
        Piece* piece = c.players ? PlayerPiece(spot++, c.opus) : MakePiece(Spot(spot++));
        HitWall(piece, 2);
        EXPECT_EQ(souls, c.souls);
        EXPECT_EQ(triggers, c.souls > 0 ? 2 : 0);
    }
}

// The count of three runs on through turn ends and new rounds: at level 1, two hits in one shot
// and one in the next pay once. Five hits pay once with two left over, and 3 + 3 at level 4 pay 8
// twice.
TEST_F(WallStatusPacts, KineticImbuementPaysEveryThirdOpusWallHitWhateverLiesBetween) {
    struct Case {
        int level;
        std::vector<int> hitsPerShot;  // Opus wall hits per shot, a turn and a round ending between shots
        float albedo;
    };
    for (const Case& c : {Case{1, {2, 1}, 1}, Case{2, {1, 1, 1}, 2}, Case{3, {5}, 3}, Case{4, {3, 3}, 16},
                          Case{4, {2}, 0}}) {
        SCOPED_TRACE("level " + std::to_string(c.level) + ", " + std::to_string(c.hitsPerShot.size()) + " shots");
        Pact* pact = Add("KineticImbuementPact", c.level);
        albedo = 0.0f;
        Piece* opus = PlayerPiece(0, true);
        Piece* plain = PlayerPiece(1);
        for (int hits : c.hitsPerShot) {
            // If these counted, the last case would reach four hits and pay 8 Albedo where none is
            // expected.
            HitWall(plain, 2);  // only the Opus counts
            HitWall(opus, hits);
            EndTurn(true);
            RaiseRoundStarted();
        }
        EXPECT_EQ(albedo, c.albedo);
        // The levels are tried on separate pacts; one left held would pay alongside the next and
        // spoil its total.
        manager->DestroyPact(pact);
        board->EmptyBoard();
        driver_->RunFrames(1);
    }
}

// The sixth hit pays 1 Rubedo and further hits that turn add nothing, so ten still pay once. Six
// in each of two turns pay twice.
TEST_F(WallStatusPacts, PurificationPaysTheSixthWallHitOfAPlayerTurnOnce) {
    struct Case {
        const char* name;
        std::vector<int> hitsPerTurn;  // the player's wall hits, one player turn after another
        int enemyHits;                 // the enemy's pieces' hits in each turn, which do not count
        float rubedo;
    };
    const Case cases[] = {
        {"ten in one turn", {10}, 0, 1},
        {"five, then one", {5, 1}, 0, 0},
        {"five, with the enemy's", {5}, 3, 0},
        {"six in each of two turns", {6, 6}, 0, 2},
    };
    Add("PurificationPact");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rubedo = 0.0f;
        triggers = 0;
        Piece* mine = PlayerPiece(0);
        Piece* opus = PlayerPiece(1, true);
        Piece* theirs = MakePiece(Spot(2));
        for (int hits : c.hitsPerTurn) {
            // The enemy's hits come first: were they counted, three of them and the player's five
            // would pass six.
            HitWall(theirs, c.enemyHits);
            // Even hits go to the Opus and odd ones to the plain piece, so six hits are three
            // each. The payment shows that the count is shared by the player's pieces and not kept
            // by piece.
            for (int i = 0; i < hits; ++i) HitWall(i % 2 ? mine : opus);
            EndTurn(false);  // the enemy's turn end clears nothing
            // The player's turn end is what clears the count: five and then one never reach six.
            // It also leaves a fresh count for the next case.
            EndTurn(true);
        }
        EXPECT_EQ(rubedo, c.rubedo);
        EXPECT_EQ(float(triggers), c.rubedo);
        board->EmptyBoard();
        driver_->RunFrames(1);
    }
}

// A won roll adds a charge. If the Opus had none before, the bounce also gains 2.5, from 2 to 4.5,
// and Yellow Eyes pays 50; with a charge already there, the charge is the whole effect.
TEST_F(WallStatusPacts, VomitousStumbleMayTurnTheOpusFeverishAtAWall) {
    struct Case {
        const char* name;
        bool opus;
        int chargesBefore;
        bool win;
        int chargesAfter;
        float speedAfter;  // of the bounce, from 2 units a second
        float souls;       // Yellow Eyes, held as well
    };
    const Case cases[] = {
        {"won, not feverish", true, 0, true, 1, 4.5f, 50},
        {"won, already feverish", true, 1, true, 2, 2.0f, 0},
        {"lost", true, 0, false, 0, 2.0f, 0},
        {"not the Opus", false, 0, true, 0, 2.0f, 0},
    };
    Add("VomitousStumblePact");
    Add("YellowEyesPact");
    int spot = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Piece* piece = PlayerPiece(spot++, c.opus);
        piece->Parameters->StatusInstances[PieceStatus::FEVERISH] = c.chargesBefore;
        piece->RB->SetVelocity({2.0f, 0.0f, 0.0f});
        // The plain piece is given a winning script too, so an empty record of rolls shows that
        // the pact turned it away before asking for a chance.
        chances.Script({c.win});
        souls = 0.0f;
        WallHitArgs args;
        args.Piece = piece;
        args.NewVelocity = {-2.0f, 0.0f, 0.0f};
        // Listeners may rewrite NewVelocity in the arguments, so the speed is read back from them
        // afterwards and not from the body.
        EventManager::WallHit.Raise(args);
        EXPECT_EQ(piece->Parameters->Charges(PieceStatus::FEVERISH), c.chargesAfter);
        EXPECT_NEAR(glm::length(args.NewVelocity), c.speedAfter, 1e-4f);
        EXPECT_LT(args.NewVelocity.x, 0.0f) << "the bounce keeps its heading";
        EXPECT_EQ(souls, c.souls) << "the second status event changes no charge";
        EXPECT_EQ(chances.Asked, c.opus ? std::vector<float>{0.25f} : std::vector<float>{});
    }
}

// Payment hangs on the step from no feverish charges to some, not on the number added: 0 to 2 pays
// 50 once, while 1 to 2 pays nothing.
TEST_F(WallStatusPacts, YellowEyesPaysWhenAPlayersPieceTurnsFeverish) {
    struct Case {
        const char* name;
        bool players;
        PieceStatus status;
        int before, change;
        float souls;
    };
    const Case cases[] = {
        {"turns feverish", true, PieceStatus::FEVERISH, 0, 1, 50},
        {"two charges at once", true, PieceStatus::FEVERISH, 0, 2, 50},
        {"already feverish", true, PieceStatus::FEVERISH, 1, 1, 0},
        {"an empty change", true, PieceStatus::FEVERISH, 0, 0, 0},
        {"another status", true, PieceStatus::VISCOUS, 0, 1, 0},
        {"an enemy piece", false, PieceStatus::FEVERISH, 0, 1, 0},
    };
    Add("YellowEyesPact");
    int spot = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        souls = 0.0f;
        Piece* piece = c.players ? PlayerPiece(spot++) : MakePiece(Spot(spot++));
        // Written straight into the map, which raises no status event, so the starting charge
        // earns nothing by itself.
        piece->Parameters->StatusInstances[c.status] = c.before;
        piece->Parameters->AddStatusInstance(c.status, c.change);
        EXPECT_EQ(souls, c.souls);
    }

    // Through a feverish aura, authored content built here by hand: the first entry pays, a charged piece does not.
    auto* go = scene().CreateObject("Feverish");
    go->AddComponent<engine::SphereCollider>()->SetIsTrigger(true);
    auto* feverish = go->AddComponent<FeverishAura>();
    feverish->Init(nullptr, 1.0f);
    go->transform().SetPosition({0.9f, 0.0f, 0.9f});
    Aura* plain = generator->CreateAura(nullptr, 3.0f, AuraKind::PLAIN).Get();
    plain->transform().SetPosition({0.0f, 0.0f, 0.0f});
    engine::Physics::SyncTransforms();
    Piece* opus = PlayerPiece(40, true);
    Piece* charged = PlayerPiece(50);
    charged->Parameters->StatusInstances[PieceStatus::FEVERISH] = 1;
    souls = 0.0f;
    triggers = 0;
    for (Piece* piece : {opus, charged}) {
        // The Opus goes to the origin and the charged piece 0.02 beside it, both inside the plain
        // aura and well away from the feverish one. Each still gains a charge, but the step from 1
        // to 2 is not paid.
        Place(piece, {0.02f * float(piece == charged), 0.0f, 0.0f});
        driver_->RunFrames(2);
    }
    EXPECT_EQ(opus->Parameters->Charges(PieceStatus::FEVERISH), 1);
    EXPECT_EQ(charged->Parameters->Charges(PieceStatus::FEVERISH), 2);
    EXPECT_EQ(souls, 50.0f);
    EXPECT_EQ(triggers, 1);
    feverish->Destroy();
}

// Nothing in the game gives viscous charges; these cases give them by hand to show what the two pacts would do.
TEST_F(WallStatusPacts, OptimisticNihilistEasesAViscousPlayersPiece) {
    struct Case {
        const char* name;
        bool players;
        std::vector<int> changes;  // viscous charge changes, in order
        float resistance;          // from a base of 1
    };
    const Case cases[] = {
        {"turns viscous", true, {1}, 1.5f * 0.8333f},
        {"two charges, one taken", true, {2, -1}, 1.5f * 0.8333f},
        {"and the other", true, {2, -1, -1}, 1.0f},
        {"all at once", true, {1, -3}, 1.0f},
        {"an enemy piece", false, {1}, 1.5f},
    };
    Add("OptimisticNihilistPact");
    int spot = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Piece* piece = c.players ? PlayerPiece(spot++) : MakePiece(Spot(spot++));
        for (int change : c.changes) piece->Parameters->AddStatusInstance(PieceStatus::VISCOUS, change);
        EXPECT_NEAR(piece->Parameters->Resistance, c.resistance, 1e-5f);
    }
    EXPECT_EQ(triggers, 0) << "it never raises OnTriggered";
}

TEST_F(WallStatusPacts, PitLordPaysAViscousOpusForEachStretchItTravels) {
    Add("PitLordPact");
    Piece* opus = PlayerPiece(0, true);
    Piece* second = PlayerPiece(1, true);
    auto fire = [](Piece* piece) {
        PieceFiredArgs args;
        args.Piece = piece;
        EventManager::PieceFired.Raise(args);
    };
    auto moveBy = [&](Piece* piece, float dx) {
        Place(piece, piece->transform().Position() + glm::vec3(dx, 0.0f, 0.0f));
        // One frame for each move, so the whole distance is seen as a single stretch.
        driver_->RunFrames(1);
    };
    fire(opus);
    fire(second);  // the first fired piece is the one followed
    struct Step {
        const char* name;
        Piece* piece;
        bool viscous;
        float dx;
        float albedo;  // in all, so far
    };
    // Running sums: the first 0.3 is not kept, 0.1 is not yet more than a tenth, 0.12 pays, and
    // 0.5 pays once where five stretches would fit. The 0.05 after it stays short because nothing
    // was carried over.
    const Step steps[] = {
        {"not viscous", opus, false, 0.3f, 0},
        {"viscous, a tenth exactly", opus, true, 0.1f, 0},
        {"and a little more", opus, true, 0.02f, 4},
        {"a long stretch pays once", opus, true, 0.5f, 8},
        {"the excess was dropped", opus, true, 0.05f, 8},
        {"another fired piece is not followed", second, true, 0.3f, 8},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        s.piece->Parameters->StatusInstances[PieceStatus::VISCOUS] = s.viscous ? 1 : 0;
        moveBy(s.piece, s.dx);
        EXPECT_EQ(albedo, s.albedo);
    }
    EXPECT_EQ(triggers, 2);

    // Once the followed piece is gone, the next fired piece is followed.
    scene().Destroy(opus->gameObject());
    // The frame lets the removal take effect before the next shot; while the old piece is still
    // there, a newly fired one is passed over.
    driver_->RunFrames(1);
    fire(second);
    // The second piece is still viscous from the last step. Its earlier 0.3 was not counted, so it
    // is this 0.11 that pays the last 4.
    moveBy(second, 0.11f);
    EXPECT_EQ(albedo, 12.0f);
}

// An Opus bouncing between two walls on real bodies during the player's shot.
TEST_F(WallStatusPacts, AnOpusBouncingBetweenWallsPaysEachWallPact) {
    Add("KineticHarvestPact");
    Add("KineticImbuementPact", 4);
    Add("PurificationPact");
    Add("VomitousStumblePact");
    Add("YellowEyesPact");
    for (float x : {-0.5f, 0.5f}) {
        auto* wall = scene().CreateObject("Wall");
        wall->tag = "Wall";
        wall->AddComponent<engine::BoxCollider>()->SetSize({0.05f, 0.5f, 2.0f});
        wall->transform().SetPosition({x, 0.0f, 0.0f});
    }
    engine::Physics::SyncTransforms();
    std::vector<float> bounceSpeeds;
    // The listener writes into a local vector, so it is taken off under the same key once the
    // bounces have been gathered.
    EventManager::WallHit.Subscribe(engine::ListenerKey(&bounceSpeeds), [&](WallHitArgs& a) {
        bounceSpeeds.push_back(glm::length(a.NewVelocity));
    });
    // The script runs out after the third roll and later ones are lost, so the fourth to sixth
    // hits add no further charge.
    chances.Script({false, false, true});  // the third hit turns it feverish
    game->TurnActive = true;
    Piece* opus = MakePiece({0.0f, 0.0f, 0.0f}, true);
    opus->Parameters->Owner = player;
    opus->Parameters->DiesOffBoard = false;
    // With no resistance the speed stays at 1.5 between the walls, and a change in it can be put
    // down to the fever.
    opus->Parameters->Resistance = 0.0f;
    opus->RB->SetVelocity({1.5f, 0.0f, 0.0f});
    // Stops at the sixth hit, which is both the second multiple of three for KineticImbuementPact
    // and the hit that PurificationPact pays. No turn end is raised on the way, so all six fall in
    // one turn.
    ASSERT_TRUE(driver_->RunUntil([&] { return bounceSpeeds.size() >= 6; }, 400));
    EventManager::WallHit.Unsubscribe(engine::ListenerKey(&bounceSpeeds));
    EXPECT_EQ(souls, 6 * 15.0f + 50.0f) << "each hit, and the fever once";
    EXPECT_EQ(albedo, 16.0f) << "at the third and the sixth";
    EXPECT_EQ(rubedo, 1.0f) << "at the sixth";
    EXPECT_EQ(opus->Parameters->Charges(PieceStatus::FEVERISH), 1);
    // A seventh hit would have added Souls, so the totals hold for exactly six.
    ASSERT_EQ(bounceSpeeds.size(), 6u);
    // Index 1 is the second bounce, the last one before the winning roll, and still has the
    // starting speed.
    EXPECT_NEAR(bounceSpeeds[1], 1.5f, 0.05f);
    EXPECT_NEAR(glm::length(opus->RB->Velocity()), 1.5f + 2.5f, 0.05f) << "the fever's push rides on the bounce";
}
