/*
 * Brings the tutorial imps up from their templates and plays their lessons on the match board,
 * checking scripts, stored keys, spawned objects, Souls and the moment a round ends. A lesson test
 * usually takes its imp from AppearedImp, raises TurnStarted through StartPlayerTurn, launches a
 * piece with Shoot and raises TurnEnded through EndTurn. No game loop advances the turns, so the
 * calls must come in that order: the centre piece, the rack and the bottle are looked for only
 * after TurnStarted. Results are read from the fixture's shared state, namely points->SoulCount,
 * the pieces on the board and the two PiecesLeft counters, which a finished lesson leaves at zero.
 */
#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/Templates.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/services/Settings.h"
#include "game/board/Aura.h"
#include "engine/platform/ContentReader.h"
#include "game/content/ModeLists.h"
#include "game/content/RunContent.h"
#include "game/core/GamemodeAsset.h"
#include "game/enemies/TutorialImpEnvyEnemy.h"
#include "game/enemies/TutorialImpGluttonyEnemy.h"
#include "game/enemies/TutorialImpGreedEnemy.h"
#include "game/enemies/TutorialImpLesson.h"
#include "game/enemies/TutorialImpLustEnemy.h"
#include "game/enemies/TutorialImpPrideEnemy.h"
#include "game/enemies/TutorialImpSlothEnemy.h"
#include "game/enemies/TutorialImpWrathEnemy.h"
#include "game/pacts/PactManager.h"
#include "tests/game/enemies/EnemyFixture.h"

namespace {

// The order counts: the gamemode test compares entry i with campaign level i and takes the array's
// length as the number of levels. Each string also completes a template path, as in
// Prefabs/Enemies/TutorialImpSloth, and is the argument to MetKey.
const char* const kSins[] = {"Sloth", "Gluttony", "Greed", "Lust", "Envy", "Wrath", "Pride"};

}  // namespace

// The imps from their authored templates, on the match board with real bodies; the tests play the turns by hand.
class TutorialImpTest : public EnemyFixture {
protected:
    void SetUp() override {
        // The base goes first because resources and game are used further down.
        EnemyFixture::SetUp();
        RunContent::RegisterTemplates();
        // A stored 1 makes an imp play its return script instead of the introduction, so keys left
        // by an earlier test would change what Appear does.
        for (const char* sin : kSins) engine::Settings::DeleteKey(TutorialImpLesson::MetKey(sin));
        // The two paths must differ, since the script test tells resting lines from talking ones
        // by comparing each line's sprite with these strings.
        resources->TutorialImpDefault = "Portraits/Resting";
        resources->TutorialImpTalking = "Portraits/Talking";
        // Both counters start above zero so that RoundEnded is false until a lesson clears them.
        game->PlayerPiecesLeft = 3;
        game->EnemyPiecesLeft = 3;
    }

    // Stops after Init, for tests that need to look at the imp while Appear is still running.
    // Returns null when the template or the component T is missing.
    template <class T>
    T* Imp(const std::string& sin) {
        engine::GameObject* go = engine::Templates::Instantiate("Prefabs/Enemies/TutorialImp" + sin);
        T* imp = go ? go->GetComponent<T>() : nullptr;
        if (imp) imp->Init();
        return imp;
    }
    // Init and Appear, as the run loop does before the first round.
    template <class T>
    T* AppearedImp(const std::string& sin) {
        T* imp = Imp<T>(sin);
        if (imp) EXPECT_TRUE(RunToEnd(imp->Appear()));
        return imp;
    }

    // The turn number goes into the event and into game->TurnNumber before the raise, so a handler
    // finds the same number in both places.
    void StartPlayerTurn(int count) {
        TurnArgs args = PlayerTurn(count);
        game->TurnNumber = count;
        EventManager::TurnStarted.Raise(args);
        driver_->RunFrames(2);  // the summons' routines
    }
    // Only raises the event: no frame runs and game->TurnNumber stays as it is, so whatever a test
    // reads straight afterwards was done inside the handlers. The owner may be the player or the
    // imp, which lessons treat differently.
    void EndTurn(Owner* owner, int count) {
        TurnArgs args;
        args.TurnOwner = owner;
        args.TurnCount = count;
        EventManager::TurnEnded.Raise(args);
    }
    // The Opus launched from (x, z) towards (x, z) at that speed, the turn active until the board has settled.
    Piece* Shoot(glm::vec2 from, glm::vec2 towards, float speed) {
        Piece* opus = MakePiece(player, from, glm::vec3(0.0f), false, true);
        // Released as the shooter releases it.
        opus->RB->SetIsKinematic(false);
        if (opus->Collider) opus->Collider->SetEnabled(true);
        // Normalising makes the speed independent of how far away the target is: from (0, -0.6)
        // towards (0, 0.9) at 2.5 gives d = (0, 2.5). The two points must differ, as a zero vector
        // has no direction.
        const glm::vec2 d = glm::normalize(towards - from) * speed;
        // The board lies in the x-z plane, so the second component of the 2D vector becomes z and
        // the shot starts with no vertical speed.
        opus->RB->SetVelocity(glm::vec3(d.x, 0.0f, d.y));
        game->TurnActive = true;
        player->ActiveTurnTime = 0.0f;  // a fresh turn's: no mist slows the shot yet
        // Waits for all the pieces on the board, not just the Opus, for at most 600 frames, so
        // knocked pieces have also come to rest or left before the caller looks.
        driver_->RunUntil([this] { return !AnythingMoving(); }, 600);
        game->TurnActive = false;
        return opus;
    }
    // Handles that have gone empty and pieces without a body are passed over. Speeds up to 0.01
    // count as rest, because waiting for exactly zero could use up the whole frame limit.
    bool AnythingMoving() const {
        for (const auto& handle : board->PiecesOnBoard)
            if (Piece* p = handle.Get(); p && p->RB && glm::length(p->RB->Velocity()) > 0.01f) return true;
        return false;
    }
    // Both counters have to be zero. A test that plays a second round must first raise one of them
    // again, or this would still be true from the round before.
    bool RoundEnded() const { return game->PlayerPiecesLeft == 0 && game->EnemyPiecesLeft == 0; }
    std::size_t ImpPieces(const Enemy* imp) const { return board->GetPieces(imp).size(); }
};

TEST_F(TutorialImpTest, EachImpSpeaksAsTheTutorialImpWithItsAuthoredScripts) {
    // Portraits in order: D the resting one, T the talking one.
    struct Case {
        const char* sin;
        const char* description;
        const char* intro;
        const char* back;
        const char* won;
    };
    // The letters give number and order at once: "DTTTT" means five lines, the first with the
    // resting portrait and four with the talking one. A line added to a script or taken from it
    // therefore fails the comparison too.
    const Case cases[] = {{"Sloth", "Hit the piece off the board.", "DTTTT", "D", "DTT"},
                          {"Gluttony", "Score the piece into the goal.", "DTTT", "DDD", "DDDD"},
                          {"Greed", "Knock all the pieces off the board.", "DTTTT", "DDD", "DDD"},
                          {"Lust", "Spin the bottle.", "DTTT", "D", "DDD"},
                          {"Envy", "Play some tennis!", "DTTTT", "DD", "D"},
                          {"Wrath", "End your turn inside the aura.", "DTTTT", "DDD", "DTT"},
                          {"Pride", "Hit the piece off the board.", "DTTTTTT", "DDD", "DT"}};
    // Turns a script into one letter per line and checks on the way that each line waits for a
    // click. An unexpected sprite becomes "?", which matches none of the expected strings and
    // shows its place in the failure text.
    auto portraits = [](const std::vector<EnemyMessage>& lines) {
        std::string out;
        for (const EnemyMessage& line : lines) {
            EXPECT_EQ(line.ExpireTime, 9999.0f);
            EXPECT_TRUE(line.ClickToContinue);
            out += line.Sprite == "Portraits/Resting" ? "D" : line.Sprite == "Portraits/Talking" ? "T" : "?";
        }
        return out;
    };
    const std::string folder = TutorialImpLesson::ScriptFolder;
    for (const Case& c : cases) {
        // This enemy is used as the template holds it, with neither Init nor Appear run, so name,
        // description and boss flag have to be right in the authored data.
        Enemy* imp = RunContent::TemplateEnemy(std::string("Prefabs/Enemies/TutorialImp") + c.sin);
        ASSERT_TRUE(imp) << c.sin;
        EXPECT_EQ(imp->GetEnemyName(), "Tutorial Imp");
        EXPECT_EQ(imp->GetEnemyDescription(1), c.description) << c.sin;
        EXPECT_EQ(imp->GetEnemyDescription(7), c.description) << "whatever the phase";
        EXPECT_TRUE(imp->IsBoss) << c.sin;
        EXPECT_EQ(portraits(TutorialImpLesson::Lines(folder + c.sin + "Intro")), c.intro) << c.sin;
        EXPECT_EQ(portraits(TutorialImpLesson::Lines(folder + c.sin + "Return")), c.back) << c.sin;
        EXPECT_EQ(portraits(TutorialImpLesson::Lines(folder + c.sin + "Won")), c.won) << c.sin;
    }
    EXPECT_EQ(portraits(TutorialImpLesson::Lines(TutorialImpLesson::LostScript)), "DTTT");
    EXPECT_EQ(portraits(TutorialImpLesson::Lines(TutorialImpLustEnemy::RemarkScript)), "D");
}

TEST_F(TutorialImpTest, EveryImpSetsThePactsAsideForTheEncounterAndWritesOnlyItsOwnMetKey) {
    auto* pacts = scene().CreateObject("Pacts")->AddComponent<PactManager>();
    driver_->RunFrames(1);
    ASSERT_GE(pacts->availablePacts.size(), 3u);
    std::vector<Pact*> held;
    for (int i = 0; i < 3; ++i) held.push_back(pacts->AddPact(*pacts->availablePacts[i]));
    // Counted with the three pacts already added, so their handlers are part of the number. Each
    // imp has to bring the count back to exactly this: a higher one means a handler was left
    // behind, a lower one that a pact did not get its own back.
    const std::size_t baseline = BusListeners();
    for (const char* sin : kSins) {
        engine::GameObject* go = engine::Templates::Instantiate(std::string("Prefabs/Enemies/TutorialImp") + sin);
        ASSERT_TRUE(go) << sin;
        // Fetched as the base Enemy because the loop covers seven different imp classes, which the
        // typed Imp helper cannot do with a name chosen at run time.
        auto* imp = go->GetComponent<Enemy>();
        // The handle goes empty once the imp is destroyed, which a raw pointer would not show. It
        // is what the check after the clean-up reads.
        const engine::Handle<Enemy> alive(imp);
        imp->Init();
        ASSERT_TRUE(RunToEnd(imp->Appear())) << sin;
        EXPECT_TRUE(pacts->RegisteredPacts.empty()) << sin << ": no pact from the end of the introduction on";
        for (const char* other : kSins)
            EXPECT_EQ(engine::Settings::HasKey(TutorialImpLesson::MetKey(other)),
                      std::string(other) == sin || engine::Settings::HasKey(TutorialImpLesson::MetKey(other)))
                << "only " << sin << "'s own key is written";
        EXPECT_EQ(engine::Settings::GetInt(TutorialImpLesson::MetKey(sin)), 1) << sin;
        // The farewell has to finish before Destroy, since the next check is that the pacts are
        // still set aside after it. They come back only with the imp's destruction.
        ASSERT_TRUE(RunToEnd(imp->Disappear(false))) << sin;
        EXPECT_TRUE(pacts->RegisteredPacts.empty()) << sin << ": the pacts sit out the farewell too";
        imp->Destroy();
        // The round's clean-up takes the pieces a lesson object brought (the net's balls).
        driver_->RunFrames(3);
        board->EmptyBoard();
        driver_->RunFrames(1);
        EXPECT_FALSE(alive);
        // Compares the pointers themselves, so pacts recreated with equal contents, or returned in
        // another order, would fail.
        EXPECT_EQ(pacts->RegisteredPacts, held) << sin << ": the same pacts back, in their order";
        for (Pact* pact : held) EXPECT_EQ(pact->PactOwner.Get(), static_cast<Owner*>(player));
        EXPECT_EQ(BusListeners(), baseline) << sin << ": the imp's handlers are gone and the pacts' are back";
    }
    // Only the seven keys, each with 1.
    int written = 0;
    for (const char* sin : kSins) written += engine::Settings::GetInt(TutorialImpLesson::MetKey(sin));
    EXPECT_EQ(written, 7);
}

// A miss and then a hit: the first shot shows that ending a turn is not enough while the piece is
// still on the board, the second that the round ends once it has gone.
TEST_F(TutorialImpTest, AirHockeyEndsTheRoundWhenTheCentrePieceIsKnockedThroughTheFarGoal) {
    auto* imp = AppearedImp<TutorialImpSlothEnemy>("Sloth");
    ASSERT_TRUE(imp->wall && imp->bumper);
    EXPECT_EQ(imp->wall->transform().Parent(), &board->transform());
    EXPECT_NEAR(glm::distance(imp->bumper->transform().Position(), glm::vec3(0.0f, 0.0f, 0.9f)), 0.0f, 1e-4f);
    StartPlayerTurn(1);
    ASSERT_EQ(ImpPieces(imp), 1u);
    EXPECT_LT(glm::length(board->GetPieces(imp)[0]->transform().Position()), 0.07f) << "at the centre";

    // A shot past the piece leaves it on the board, and the round goes on.
    Shoot({-0.6f, -0.9f}, {-0.9f, 0.4f}, 2.0f);
    EndTurn(player, 1);
    EXPECT_EQ(ImpPieces(imp), 1u);
    EXPECT_FALSE(RoundEnded());

    // Straight through the piece towards the far goal's mouth, beside the bumper.
    const glm::vec2 line = glm::normalize(glm::vec2(0.4f, 1.2f));
    // Looked up only now, because the aim has to follow from where the piece stands after the
    // first shot.
    Piece* puck = board->GetPieces(imp)[0];
    const glm::vec3 at = puck->transform().Position();
    // Starts half a unit behind the piece on the same line, so the contact is head-on. With the
    // piece at (0, 0), line is about (0.316, 0.949) and the Opus starts near (-0.158, -0.474).
    Shoot(glm::vec2(at.x, at.z) - 0.5f * line, glm::vec2(at.x, at.z), 4.0f);
    EXPECT_EQ(ImpPieces(imp), 0u) << "the piece went off the board";
    EXPECT_GE(points->SoulCount, 10.0f) << "with its usual Souls";
    EndTurn(player, 2);
    EXPECT_TRUE(RoundEnded());
    // Copied out because the imp's own member cannot be read once the imp is destroyed.
    const auto bumper = imp->bumper;
    imp->Destroy();
    driver_->RunFrames(1);
    EXPECT_FALSE(bumper);
}

TEST_F(TutorialImpTest, SoccerPaysAHundredSoulsAndStopsThePieceInTheGoal) {
    auto* imp = AppearedImp<TutorialImpGluttonyEnemy>("Gluttony");
    ASSERT_TRUE(imp->wall);
    EXPECT_NEAR(glm::distance(imp->wall->transform().Position(), glm::vec3(0.0f, 0.0f, 0.9f)), 0.0f, 1e-4f);
    EXPECT_NEAR(glm::dot(imp->wall->transform().Forward(), glm::vec3(0.0f, 0.0f, -1.0f)), 1.0f, 1e-4f)
        << "turned half about to face the player";
    StartPlayerTurn(1);
    ASSERT_TRUE(imp->scoreAura);
    EXPECT_NEAR(glm::distance(imp->scoreAura->transform().Position(), imp->wall->transform().Position()), 0.0f, 1e-4f);

    // Runs along z = -0.6 while the goal stands at z = 0.9, so the piece stays well clear of the
    // scoring aura.
    Shoot({0.9f, -0.6f}, {-0.9f, -0.6f}, 2.0f);
    EXPECT_EQ(points->SoulCount, 0.0f) << "a miss pays nothing";
    EXPECT_FALSE(RoundEnded());

    Piece* opus = Shoot({0.0f, -0.6f}, {0.0f, 0.9f}, 2.5f);
    EXPECT_EQ(points->SoulCount, 100.0f);
    // No TurnEnded has been raised in this test, so the round was ended by the goal itself during
    // the shot.
    EXPECT_TRUE(RoundEnded());
    const float rest = glm::distance(opus->transform().Position(), imp->scoreAura->transform().Position());
    EXPECT_LT(rest, 0.3f + board->PieceRadius) << "it stopped dead in the goal";
    imp->Destroy();
}

TEST_F(TutorialImpTest, PoolRacksFifteenPiecesAndEndsOnlyWhenTheLastIsGone) {
    auto* imp = AppearedImp<TutorialImpGreedEnemy>("Greed");
    StartPlayerTurn(1);
    const std::vector<Piece*> rack = board->GetPieces(imp);
    ASSERT_EQ(rack.size(), 15u);
    for (std::size_t i = 0; i < rack.size(); ++i) {
        const glm::vec3 p = rack[i]->transform().Position();
        // Relies on the board returning the pieces in the order of the Rack table: piece i is
        // compared with entry i times RackScale. Height is left out of the distance, as only the
        // place on the board matters.
        const glm::vec3 want = TutorialImpGreedEnemy::RackScale * TutorialImpGreedEnemy::Rack[i];
        EXPECT_LT(glm::distance(glm::vec2(p.x, p.z), glm::vec2(want.x, want.z)), 0.005f)
            << "piece " << i + 1 << " stands where it came, clear of its neighbours";
    }
    // The bound i + 1 < size spares the last piece, so 14 of the 15 go and one remains to hold the
    // round open.
    for (std::size_t i = 0; i + 1 < rack.size(); ++i)
        rack[i]->Destroy(PieceEliminationMethod::BASE_RULES, PieceEliminationFX::BASE);
    driver_->RunFrames(2);
    EndTurn(player, 1);
    EXPECT_FALSE(RoundEnded()) << "one piece left";
    // A rack laid out again at this turn would bring the count to 16 instead of 1.
    StartPlayerTurn(2);
    EXPECT_EQ(ImpPieces(imp), 1u) << "the rack comes only at the round's first turn";
    board->GetPieces(imp)[0]->Destroy(PieceEliminationMethod::BASE_RULES, PieceEliminationFX::BASE);
    driver_->RunFrames(2);
    // The board holds no imp piece by now, so only the owner of the ending turn keeps the round
    // going.
    EndTurn(imp, 1);
    EXPECT_FALSE(RoundEnded()) << "the imp's own turn ends nothing";
    EndTurn(player, 2);
    EXPECT_TRUE(RoundEnded());
    imp->Destroy();
}

// The strike and the payment are separate steps: the contact sets hit and switches the collider
// off, while the Souls and the end of the round wait for TurnEnded. The test reads the Souls on
// both sides of that event.
TEST_F(TutorialImpTest, TheBottleSpinsAwayAtItsFirstStrikeInTheFirstTurnAndPaysTenAtTheTurnsEnd) {
    auto* imp = AppearedImp<TutorialImpLustEnemy>("Lust");
    EXPECT_FALSE(imp->bottle) << "the bottle comes with the first player turn";
    StartPlayerTurn(1);
    ASSERT_TRUE(imp->bottle && imp->bottleAnim && imp->bottleCollider);
    EXPECT_NEAR(glm::length(imp->bottle->transform().Position()), 0.0f, 1e-5f);
    EXPECT_NEAR(glm::dot(imp->bottle->transform().Forward(), glm::vec3(0.0f, 0.0f, -1.0f)), 1.0f, 1e-4f);
    engine::Transform* look = imp->bottle->transform().GetChild(0);  // the bottle's look
    ASSERT_TRUE(look);

    Piece* opus = Shoot({0.0f, -0.7f}, {0.0f, 0.0f}, 2.0f);
    EXPECT_TRUE(imp->hit);
    EXPECT_FALSE(imp->bottleCollider->Enabled()) << "pieces pass through it from now on";
    driver_->RunFrames(10);
    EXPECT_TRUE(imp->bottleAnim->IsInState("Away"));
    // The w of a rotation is the cosine of half its angle and is 1 for no rotation, so below
    // 0.9999 means a turn of more than about 1.6 degrees. The absolute value is needed because a
    // quaternion and its negative are the same rotation.
    EXPECT_LT(std::abs(look->LocalRotation().w), 0.9999f) << "it spins";
    EXPECT_EQ(points->SoulCount, 0.0f);
    EndTurn(player, 1);
    EXPECT_EQ(points->SoulCount, 10.0f);
    EXPECT_TRUE(RoundEnded());

    // A second contact adds nothing.
    WallHitArgs again;
    // Raised by hand, since the bottle's collider is off and a real shot would pass through. The
    // total of 20 at the end of the test, 10 from each bottle, shows that this contact paid
    // nothing.
    again.Wall = imp->bottle.Get();
    again.Piece = opus;
    EventManager::WallHit.Raise(again);
    EXPECT_TRUE(imp->hit);
    imp->Destroy();
    driver_->RunFrames(1);

    // A first strike in a later turn counts the same, but the bottle stays put.
    auto* later = AppearedImp<TutorialImpLustEnemy>("Lust");
    StartPlayerTurn(1);
    ASSERT_TRUE(later->bottle);
    // Only the game's number moves on, with no new TurnStarted, so the bottle from turn 1 is still
    // standing when it is first struck in turn 3.
    game->TurnNumber = 3;
    Shoot({0.0f, -0.7f}, {0.0f, 0.0f}, 2.0f);
    EXPECT_TRUE(later->hit);
    driver_->RunFrames(10);
    EXPECT_FALSE(later->bottleAnim->IsInState("Away"));
    // The first bottle's round left the counters at zero. Without a value above zero here
    // RoundEnded would be true before this turn ends and the check would prove nothing.
    game->PlayerPiecesLeft = 2;
    EndTurn(player, 3);
    EXPECT_TRUE(RoundEnded());
    EXPECT_EQ(points->SoulCount, 20.0f);
    const engine::Handle<engine::GameObject> bottle = later->bottle;
    later->Destroy();
    driver_->RunFrames(1);
    EXPECT_FALSE(bottle) << "the bottle goes with the imp";
}

// The shot itself is what ends this lesson, so the test raises the imp's turn end first to show
// that it leaves the round open, and only then the player's.
TEST_F(TutorialImpTest, TennisEndsTheRoundAfterThePlayersFirstShotWhateverItHits) {
    auto* imp = AppearedImp<TutorialImpEnvyEnemy>("Envy");
    ASSERT_TRUE(imp->wall);
    EXPECT_NEAR(glm::length(imp->wall->transform().Position()), 0.0f, 1e-5f);
    driver_->RunFrames(3);
    EXPECT_EQ(ImpPieces(imp), 3u) << "the net brings its balls";
    EndTurn(imp, 1);
    EXPECT_FALSE(RoundEnded()) << "an enemy turn ends nothing";
    StartPlayerTurn(1);
    // Through the middle gap of the net into a ball, which leaves the far side.
    Shoot({0.0f, -0.8f}, {0.0f, 0.62f}, 6.0f);
    EndTurn(player, 1);
    EXPECT_TRUE(RoundEnded());
    EXPECT_EQ(ImpPieces(imp), 2u) << "one ball knocked out";
    // The 10 belong to the ball that left the board, so any reward from the lesson would push the
    // total above that.
    EXPECT_EQ(points->SoulCount, 10.0f) << "the lesson pays nothing of its own";
    imp->Destroy();
}

TEST_F(TutorialImpTest, CurlingPaysOnlyForAPieceRestingInTheHouseAtATurnsEnd) {
    auto* imp = AppearedImp<TutorialImpWrathEnemy>("Wrath");
    StartPlayerTurn(1);
    ASSERT_TRUE(imp->scoreAura);
    // The house is read from the aura rather than assumed, and the shot below is worked out from
    // it so that it crosses the house wherever it lies.
    const glm::vec3 house = imp->scoreAura->transform().Position();

    // Straight through the house and out the other side.
    const glm::vec2 h(house.x, house.z);
    // Swapping the components and negating one gives a direction at right angles to h: (0.3, 0.4)
    // becomes (-0.8, 0.6). A house within 0.01 of the centre has no usable direction to normalise,
    // so the x axis is taken instead.
    const glm::vec2 across = glm::length(h) > 0.01f ? glm::normalize(glm::vec2(-h.y, h.x)) : glm::vec2(1.0f, 0.0f);
    Piece* opus = Shoot(h - 0.5f * across, h + across, 1.5f);
    EXPECT_GT(glm::distance(glm::vec2(opus->transform().Position().x, opus->transform().Position().z), h), 0.35f);
    // The piece went through the aura, so this shows that leaving it clears the flag again.
    EXPECT_FALSE(imp->inAura);
    EndTurn(player, 1);
    EXPECT_EQ(points->SoulCount, 0.0f);
    EXPECT_FALSE(RoundEnded());

    // Left at rest inside: even the imp's turn end pays.
    opus->RB->SetPosition(glm::vec3(house.x, Height(), house.z));
    opus->RB->SetVelocity(glm::vec3(0.0f));
    driver_->RunFrames(3);
    EXPECT_TRUE(imp->inAura);
    EndTurn(imp, 1);
    EXPECT_EQ(points->SoulCount, 100.0f);
    EXPECT_TRUE(RoundEnded());
    imp->Destroy();
}

TEST_F(TutorialImpTest, CrokinolesWallsStandBeforeTheImpSpeaksAtHalfTheCirclesSizeAndGoWithIt) {
    auto* imp = Imp<TutorialImpPrideEnemy>("Pride");
    // Started as a routine instead of run to its end, because the next checks look at the imp
    // before another frame passes. The wall and circle must therefore be made before Appear first
    // waits.
    engine::RoutineHandle appear = host->StartRoutine(imp->Appear());
    ASSERT_TRUE(imp->wall && imp->circle) << "up in the frame Appear starts";
    EXPECT_NEAR(imp->circle->transform().LocalScale().x, 0.5f, 1e-6f);
    EXPECT_NEAR(imp->circle->transform().LocalScale().y, 0.5f, 1e-6f);
    EXPECT_EQ(imp->circle->transform().Parent(), &board->transform());
    ASSERT_TRUE(driver_->RunUntil([&appear] { return !appear.IsRunning(); }, 500));

    StartPlayerTurn(1);
    ASSERT_EQ(ImpPieces(imp), 1u);
    const glm::vec3 p = board->GetPieces(imp)[0]->transform().Position();
    EXPECT_LT(glm::distance(glm::vec2(p.x, p.z), glm::vec2(0.285f, 0.388f)), 0.01f);
    EndTurn(player, 1);
    EXPECT_FALSE(RoundEnded());
    // From beside the circle, up and across the board clear of the circle and between the posts.
    const glm::vec2 out(std::cos(glm::radians(145.0f)), std::sin(glm::radians(145.0f)));
    // From a piece at (0.285, 0.388) the Opus starts 0.2 behind it, near (0.449, 0.273), and
    // drives straight through its centre.
    Shoot(glm::vec2(p.x, p.z) - 0.2f * out, glm::vec2(p.x, p.z) + out, 4.0f);
    EXPECT_EQ(ImpPieces(imp), 0u);
    EndTurn(player, 2);
    EXPECT_TRUE(RoundEnded());

    const engine::Handle<engine::GameObject> crokinole = imp->wall, circle = imp->circle;
    // The checks for the wall and circle come before imp->Destroy, so it is Disappear that has to
    // remove them.
    ASSERT_TRUE(RunToEnd(imp->Disappear(true)));
    driver_->RunFrames(1);
    EXPECT_FALSE(crokinole);
    EXPECT_FALSE(circle);
    imp->Destroy();
}

TEST_F(TutorialImpTest, TheTutorialGamemodeBringsTheSevenLessonsInOrderEachItsOwnLevel) {
    const ModeLists lists = ModeLists::Read(engine::ContentReader::Open(ModeLists::Resource));
    EXPECT_NE(std::find(lists.CampaignGamemodes.begin(), lists.CampaignGamemodes.end(), "Tutorial"),
              lists.CampaignGamemodes.end())
        << "the campaign picker offers it";
    const GamemodeAsset* mode = GamemodeAsset::Find("Tutorial");
    ASSERT_TRUE(mode);
    // The campaign template is found through the mode's GamemodeIdentifier, not through the name
    // the mode was looked up by, so a wrong identifier in the asset fails here.
    const auto* campaign =
        engine::Templates::Fields<CampaignTemplateFields>("Prefabs/CampaignLevels/" + mode->GamemodeIdentifier);
    ASSERT_TRUE(campaign);
    // One level each: a won imp outside the last level is followed by the map (and a boss's pact offers), and only
    // the last lesson ends the campaign.
    ASSERT_EQ(campaign->Levels.size(), std::size(kSins));
    for (std::size_t i = 0; i < campaign->Levels.size(); ++i) {
        const Level& level = campaign->Levels[i];
        EXPECT_EQ(level.LevelType, GameLevel::IMP);
        ASSERT_EQ(level.Encounters.size(), 1u);
        EXPECT_EQ(level.Encounters[0].Enemy, std::string("Prefabs/Enemies/TutorialImp") + kSins[i]);
    }
}
