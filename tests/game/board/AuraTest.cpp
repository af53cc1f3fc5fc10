/*
 * Covers the behaviour that auras share: listing and announcing pieces, riding on a piece, easing
 * the radius, drifting, the ritual aura, and leaving the event bus on destruction. The last tests
 * run whole rounds to see that pending generator work delays the end of the turn. The first
 * fixture records entry and exit events in one list, so order and number can be checked; the
 * second builds a playable Game, whose TurnLoop runs as a routine while the driver steps frames.
 * Some tests call trigger callbacks or raise events by hand, to reach cases that physics would not
 * give on demand.
 */
#include <cmath>

#include "GeneratorFixture.h"
#include "engine/core/Time.h"
#include "engine/render/Renderer.h"
#include "game/board/AuraOpusDetection.h"
#include "game/board/Bolt.h"
#include "game/core/Game.h"
#include "game/core/Player.h"
#include "tests/game/core/MatchFixture.h"

namespace {

float Length(const glm::vec3& v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }

// Counts every radius it is given.
class CountingAura : public Aura {
public:
    std::vector<float> radii;
    // Records first and then lets the base class work, so the collider and the sphere still
    // follow.
    void SetRadius(float r) override {
        radii.push_back(r);
        Aura::SetRadius(r);
    }
};

struct AuraEvent {
    bool entered;
    Aura* aura;
    Piece* piece;
};

}  // namespace

class AuraTest : public GeneratorFixture {
protected:
    void SetUp() override {
        GeneratorFixture::SetUp();
        EventManager::AuraEntered.Subscribe(engine::ListenerKey(&events, 1),
                                            [this](AuraArgs& a) { events.push_back({true, a.Aura.Get(), a.EventPiece.Get()}); });
        EventManager::AuraExited.Subscribe(engine::ListenerKey(&events, 2),
                                           [this](AuraArgs& a) { events.push_back({false, a.Aura.Get(), a.EventPiece.Get()}); });
    }
    Aura* AuraAt(const glm::vec3& pos, float radius) {
        // Radii are in tenths of a world unit: radius 3 reaches 0.3 around pos.
        Aura* aura = generator->CreateAura(nullptr, radius).Get();
        aura->transform().SetPosition(pos);
        engine::Physics::SyncTransforms();
        return aura;
    }
    engine::Collider* TriggerOf(Piece* piece) {
        // A piece has a solid collider and a trigger, and auras react to the trigger. Callers
        // dereference the result, so the piece has to have one.
        for (auto* c : piece->gameObject()->GetComponentsInChildren<engine::Collider>(true))
            if (c->IsTrigger()) return c;
        return nullptr;
    }
    std::vector<AuraEvent> events;
};

TEST_F(AuraTest, APieceCrossingAnAuraIsListedAndAnnouncedOnceEachWay) {
    Aura* aura = AuraAt({0.0f, 0.0f, 0.0f}, 3.0f);
    AuraArgs spawned;
    Piece* piece = MakePiece({-0.8f, 0.0f, 0.0f});
    // Without resistance the piece keeps its speed of 1 and covers the 1.6 units in about 1.6 s,
    // or 80 frames of 0.02 s, well below the cap of 200.
    piece->Parameters->Resistance = 0.0f;
    piece->RB->SetVelocity({1.0f, 0.0f, 0.0f});
    bool wasListed = false;
    ASSERT_TRUE(driver_->RunUntil(
        [&] {
            // Latched, because the piece is listed only while it is inside; by the time the run
            // ends the list is empty again.
            wasListed = wasListed || (aura->CurrentPieces.size() == 1 && aura->CurrentPieces[0] == piece);
            return piece->transform().Position().x > 0.8f;
        },
        200));
    EXPECT_TRUE(wasListed);
    EXPECT_TRUE(aura->CurrentPieces.empty());
    ASSERT_EQ(events.size(), 2u) << "the solid collider does not count, only the trigger";
    EXPECT_TRUE(events[0].entered);
    EXPECT_EQ(events[0].aura, aura);
    EXPECT_EQ(events[0].piece, piece);
    EXPECT_FALSE(events[1].entered);
}

TEST_F(AuraTest, AnEliminatedPieceLeavesOnceAndATriggerWithoutAPieceIsIgnored) {
    Aura* aura = AuraAt({0.0f, 0.0f, 0.0f}, 3.0f);
    Piece* piece = MakePiece({0.05f, 0.0f, 0.0f});
    auto* stray = scene().CreateObject("Stray")->AddComponent<engine::SphereCollider>();
    stray->SetIsTrigger(true);
    driver_->RunFrames(2);
    ASSERT_EQ(aura->CurrentPieces.size(), 1u) << "the stray trigger has no piece";
    ASSERT_EQ(events.size(), 1u);
    aura->OnTriggerEnter(*TriggerOf(piece));  // a second entry without a leave
    EXPECT_EQ(aura->CurrentPieces.size(), 1u);

    // Raised by hand while the piece stays where it is, so for the physics it is still inside.
    // Moving it away afterwards brings the real trigger exit, which must not announce a second
    // leave.
    PieceEliminatedArgs eliminated;
    eliminated.Piece = piece;
    eliminated.Cancelled = true;  // not looked at
    EventManager::PieceEliminated.Raise(eliminated);
    EXPECT_TRUE(aura->CurrentPieces.empty());
    ASSERT_EQ(events.size(), 2u);
    EXPECT_FALSE(events[1].entered);

    Place(piece, {0.9f, 0.0f, 0.0f});
    driver_->RunFrames(3);
    EXPECT_EQ(events.size(), 2u) << "the later trigger exit finds it no longer listed";
}

TEST_F(AuraTest, AnAttachedAuraRidesItsPieceAndNeverAnnouncesIt) {
    Piece* piece = MakePiece({0.3f, 0.0f, -0.2f});
    Aura* aura = generator->CreateAura(piece, 2.0f).Get();
    EXPECT_EQ(aura->transform().Parent(), &piece->transform());
    EXPECT_LT(Length(aura->transform().Position() - piece->transform().Position()), 1e-5f);
    aura->OnTriggerEnter(*TriggerOf(piece));
    ASSERT_EQ(aura->CurrentPieces.size(), 1u) << "listed";
    aura->OnTriggerExit(*TriggerOf(piece));
    EXPECT_TRUE(aura->CurrentPieces.empty());
    EXPECT_TRUE(events.empty()) << "no entry or exit for the piece it rides on";
    Place(piece, {-0.4f, 0.0f, 0.1f});
    driver_->RunFrames(2);
    EXPECT_LT(Length(aura->transform().Position() - glm::vec3(-0.4f, 0.0f, 0.1f)), 1e-4f) << "follows the piece";
}

TEST_F(AuraTest, TheRadiusEasesAtFourUnitsASecondThroughSetRadius) {
    auto* go = scene().CreateObject("Eased");
    auto* col = go->AddComponent<engine::SphereCollider>();
    col->SetIsTrigger(true);
    auto* aura = go->AddComponent<CountingAura>();
    // Set before Init, which already sizes it: radius 2 gives a collider radius of 0.2 and a
    // sphere scale of 0.4, the diameter.
    aura->sphere = scene().CreateObject("Sphere", &go->transform());
    aura->Init(nullptr, 2.0f);
    EXPECT_NEAR(col->Radius(), 0.2f, 1e-6f);
    EXPECT_NEAR(aura->sphere->transform().LocalScale().x, 0.4f, 1e-6f);
    // Drops anything Init recorded, so that the count below equals the frames of easing.
    aura->radii.clear();
    aura->DesiredRadius = 3.0f;
    int frames = 0;
    // An exact comparison works because the last step stops on the goal: twelve steps of 0.08 make
    // 0.96 and the thirteenth is cut to 0.04. The limit of 50 ends the loop if the radius gets
    // stuck.
    while (aura->AuraRadius() != 3.0f && frames < 50) {
        driver_->RunFrames(1);
        ++frames;
        ASSERT_EQ(int(aura->radii.size()), frames) << "one call a frame";
    }
    EXPECT_EQ(frames, 13) << "0.08 a frame at 0.02 s frames: 0.25 s and the remainder";
    EXPECT_NEAR(aura->radii[0], 2.08f, 1e-5f);
    EXPECT_FLOAT_EQ(aura->radii.back(), 3.0f);
    EXPECT_NEAR(col->Radius(), 0.3f, 1e-6f);
    EXPECT_NEAR(aura->sphere->transform().LocalScale().y, 0.6f, 1e-6f);
    driver_->RunFrames(3);
    EXPECT_EQ(aura->radii.size(), 13u) << "at rest once there";
}

TEST_F(AuraTest, ADriftingAuraStartsAtRandomAndTurnsBackAtTheEdge) {
    Aura* aura = AuraAt({0.0f, 0.0f, 0.0f}, 2.0f);
    aura->Moving = true;
    aura->Speed = 0.5f;
    // The first frame picks a heading in the board's plane and already moves by it: 0.5 * 0.02 =
    // 0.01.
    driver_->RunFrames(1);
    EXPECT_NEAR(Length(aura->direction), 1.0f, 1e-5f);
    EXPECT_EQ(aura->direction.y, 0.0f);
    EXPECT_NEAR(Length(aura->transform().Position()), 0.5f * 0.02f, 1e-5f);

    // Beyond the bound (1.4 - 0.2): heading at the centre is kept, any other heading is turned back.
    aura->transform().SetPosition({1.3f, 0.0f, 0.0f});
    // Past the bound of 1.2 on the x axis, this heading points straight at the centre, so it is to
    // be left alone.
    aura->direction = {-1.0f, 0.0f, 0.0f};
    driver_->RunFrames(1);
    EXPECT_EQ(aura->direction, glm::vec3(-1.0f, 0.0f, 0.0f));
    aura->transform().SetPosition({1.3f, 0.0f, 0.0f});
    // Runs along the edge, neither in nor out, which is enough to be turned back.
    aura->direction = {0.0f, 0.0f, 1.0f};
    driver_->RunFrames(1);
    const glm::vec3 d = aura->direction;
    EXPECT_NEAR(Length(d), 1.0f, 1e-5f);
    // The centre lies in the direction (-1, 0, 0) and d has length 1, so -d.x is the cosine of the
    // angle between them; 45 degrees or less means at least 0.707.
    EXPECT_GE(-d.x, std::cos(glm::radians(45.0f)) - 1e-5f) << "within 45 degrees of the way to the centre";
}

TEST_F(AuraTest, TheRitualAuraIsPublishedPlacedAndClearedOnlyByItsOwnDestruction) {
    bool sawRitual = false;
    glm::vec3 seenAt(0.0f);
    EventManager::AuraSpawned.Subscribe(engine::ListenerKey(&sawRitual), [&](AuraArgs& a) {
        // Runs while the generator is still creating the aura. It yields true only if Aura::Ritual
        // was set before the event was raised, so the order inside the generator is tested here.
        sawRitual = a.Aura == Aura::Ritual.Get();
        seenAt = a.Aura->transform().Position();
    });
    Aura* other = generator->CreateAura(nullptr, 1.0f).Get();
    EXPECT_FALSE(Aura::Ritual);
    Aura* ritual = generator->CreateRitualAura(nullptr, 4.0f, true).Get();
    EXPECT_TRUE(sawRitual) << "listeners see the published aura";
    EXPECT_NE(seenAt, glm::vec3(0.0f)) << "already moved off the template's spot";
    EXPECT_LT(Length(seenAt), BoardRadius);
    EXPECT_EQ(seenAt, ritual->transform().Position());
    EXPECT_EQ(Aura::Ritual.Get(), ritual);
    EXPECT_EQ(generator->BoardAuras.size(), 2u);
    other->Destroy();
    EXPECT_EQ(Aura::Ritual.Get(), ritual);
    ritual->Destroy();
    EXPECT_FALSE(Aura::Ritual);
    EXPECT_TRUE(generator->BoardAuras.empty());
}

TEST_F(AuraTest, AnAuraDestroyedDuringARaiseIsNeitherCalledNorLeftSubscribed) {
    Aura* first = AuraAt({0.0f, 0.0f, 0.0f}, 3.0f);
    // Overlaps the first, so the piece is listed by both. It is also created second and so hears
    // the elimination after the first, which the test depends on.
    Aura* second = AuraAt({0.05f, 0.0f, 0.0f}, 3.0f);
    Piece* piece = MakePiece({0.02f, 0.0f, 0.0f});
    driver_->RunFrames(2);
    ASSERT_EQ(second->CurrentPieces.size(), 1u);
    // Includes one listener for each of the two auras, hence the minus 1 and minus 2 below.
    const std::size_t listeners = EventManager::PieceEliminated.ListenerCount();
    // The first aura's exit ends the second one before the second hears the elimination.
    EventManager::AuraExited.Subscribe(engine::ListenerKey(&listeners), [&](AuraArgs& a) {
        // The PieceEliminated raise is still going through its listeners here, so the bus has to
        // skip one that has just been removed.
        if (a.Aura == first) second->Destroy();
    });
    events.clear();
    PieceEliminatedArgs eliminated;
    eliminated.Piece = piece;
    EventManager::PieceEliminated.Raise(eliminated);
    ASSERT_EQ(events.size(), 1u) << "only the live aura reports the piece leaving";
    EXPECT_EQ(events[0].aura, first);
    EXPECT_EQ(EventManager::PieceEliminated.ListenerCount(), listeners - 1);
    EXPECT_EQ(generator->BoardAuras.size(), 1u);

    // An aura whose object is destroyed directly also leaves the bus and the list.
    scene().Destroy(first->gameObject());
    EXPECT_EQ(EventManager::PieceEliminated.ListenerCount(), listeners - 2);
    EXPECT_TRUE(generator->BoardAuras.empty());
}

TEST_F(AuraTest, TheOpusLightsTheCircleOfTheAuraItIsIn) {
    Aura* aura = AuraAt({0.0f, 0.0f, 0.0f}, 3.0f);
    auto* detection = aura->GetComponent<AuraOpusDetection>();
    ASSERT_NE(detection, nullptr) << "the template carries one";
    driver_->RunFrames(1);  // it listens from its start
    // Serves as the wrong aura, as the plain piece serves as the wrong piece: neither pairing may
    // light the circle.
    Aura* elsewhere = AuraAt({0.9f, 0.0f, 0.0f}, 1.0f);
    Piece* opus = MakePiece({-0.8f, 0.0f, 0.0f}, true);
    Piece* plain = MakePiece({0.0f, 0.0f, 0.8f});
    auto raise = [&](bool entered, Aura* a, Piece* p) {
        AuraArgs args;
        args.Aura = a;
        args.EventPiece = p;
        (entered ? EventManager::AuraEntered : EventManager::AuraExited).Raise(args);
    };
    raise(true, aura, plain);
    raise(true, elsewhere, opus);
    EXPECT_FALSE(detection->inCircle);
    raise(true, aura, opus);
    EXPECT_TRUE(detection->inCircle);
    const double quarter = 3.14159265358979 / 4.0;  // sin(2t) = 1
    // At a quarter sin(2t) is 1 and at three quarters -1, so these are the ends of the pulse:
    // 0.275 to 0.35 with the Opus inside, 0.075 to 0.15 without.
    EXPECT_NEAR(detection->AlphaAt(quarter), 0.35f, 1e-5f);
    EXPECT_NEAR(detection->AlphaAt(3.0 * quarter), 0.275f, 1e-5f);
    raise(false, aura, opus);
    EXPECT_FALSE(detection->inCircle);
    EXPECT_NEAR(detection->AlphaAt(quarter), 0.15f, 1e-5f);
    driver_->RunFrames(1);
    // The phase of the clock is not known here, so the drawn alpha is checked against the range
    // alone.
    const float alpha = detection->circle->material->Color().a;
    EXPECT_GE(alpha, 0.075f - 1e-6f);
    EXPECT_LE(alpha, 0.15f + 1e-6f);
}

// The turn waits for the generator's pending work and live bolts before it ends.
class GeneratorTurnTest : public GeneratorFixture {
protected:
    void SetUp() override {
        GeneratorFixture::SetUp();
        player = scene().CreateObject("Player")->AddComponent<Player>();
        player->CurrentState = PlayerState::FREE;
        scene().CreateObject("Shooter")->AddComponent<AutoShooter>();
        content = scene().CreateObject("Content");
        game = scene().CreateObject("Game")->AddComponent<Game>();
        game->Player = player;
        game->gameContent = content;
        game->PlayerPiecesPerRound = 1;
        game->EnemyPiecesPerRound = 0;
        driver_->RunFrames(1);
    }
    Player* player = nullptr;
    engine::GameObject* content = nullptr;
    Game* game = nullptr;
};

TEST_F(GeneratorTurnTest, EachPendingKindHoldsTheTurnUntilItIsDone) {
    struct Case {
        const char* name;
        // Called from the TurnStarted listener, so the work is already pending while the turn is
        // under way.
        std::function<void()> start;
        float atLeast;  // seconds after the release before the turn may end
    };
    const Case cases[] = {
        {"burst", [&] { generator->CreateBurst(glm::vec3(0.0f), 1.0f, nullptr, 0.5f, nullptr); }, 0.5f},
        {"summon", [&] { generator->Summon(1, 1, {SummonSource::PLAYER}, 0.5f, std::nullopt, 0); }, 0.5f},
        {"bolt", [&] { generator->CreateBolt(1, {glm::vec3(0.0f)}, {glm::vec3(0.0f, 0.0f, 0.01f)}, {}, 1.0f, 1.0f, nullptr); },
         Bolt::SafetyTime},
        {"pulse", [&] {
             MakePiece({0.6f, 0.0f, 0.0f});
             MakePiece({0.7f, 0.0f, 0.0f});
             generator->CreatePulse({0.6f, 0.0f, 0.0f}, 0.15f, nullptr, 1.0f);
         }, 0.1f},
    };
    for (const auto& c : cases) {
        // -1 means not raised yet; the check for endedAt >= 0 further down catches a turn that did
        // not end.
        double startedAt = -1.0, endedAt = -1.0;
        // Started as the turn begins, as the pacts and enemies do.
        EventManager::TurnStarted.Subscribe(engine::ListenerKey(&c, 1), [&](TurnArgs&) {
            startedAt = engine::Time::TimeSinceStart();
            c.start();
        });
        EventManager::TurnEnded.Subscribe(engine::ListenerKey(&c, 2),
                                          [&](TurnArgs&) { endedAt = engine::Time::TimeSinceStart(); });
        // The driver's frames carry the routine forward, so RunUntil both plays the round and
        // waits for it.
        auto round = game->StartRoutine(game->TurnLoop());
        ASSERT_TRUE(driver_->RunUntil([&] { return !round.IsRunning(); }, 1000)) << c.name;
        // Both listeners capture locals of this pass, so they have to go before the next one.
        EventManager::TurnEnded.Unsubscribe(engine::ListenerKey(&c, 2));
        EventManager::TurnStarted.Unsubscribe(engine::ListenerKey(&c, 1));
        ASSERT_GE(endedAt, 0.0) << c.name;
        EXPECT_GE(endedAt - startedAt, c.atLeast - 1e-6) << c.name;
        EXPECT_EQ(generator->ImpendingBursts + generator->ImpendingSummons + generator->ImpendingPulses, 0) << c.name;
        EXPECT_FALSE(generator->AnyBoltAlive()) << c.name;
    }
}

TEST_F(GeneratorTurnTest, TheRoundHasARitualAuraOnlyWithARitualSource) {
    for (bool ritualSource : {false, true}) {
        game->SetRitualSourceTest([ritualSource] { return ritualSource; });
        // Gets one entry per turn start, so the comparison below also proves that the round had a
        // single turn.
        std::vector<bool> seen;
        EventManager::TurnStarted.Subscribe(engine::ListenerKey(&seen),
                                            [&](TurnArgs&) { seen.push_back(bool(Aura::Ritual)); });
        auto round = game->StartRoutine(game->TurnLoop());
        ASSERT_TRUE(driver_->RunUntil([&] { return !round.IsRunning(); }, 500));
        EventManager::TurnStarted.Unsubscribe(engine::ListenerKey(&seen));
        EXPECT_EQ(seen, std::vector<bool>{ritualSource}) << ritualSource;
        EXPECT_FALSE(Aura::Ritual) << "the clean-up clears it";
        EXPECT_TRUE(generator->BoardAuras.empty());
    }
}
