/*
 * Checks what the special kinds of aura do to the pieces that enter and leave them. The fixture
 * adds a player, a point counter and a fake pact list to the generator's board. A test spawns
 * auras through the generator, raises shot, wall hit and turn events itself on the EventManager,
 * and teleports pieces so that the physics triggers fire; then it reads points, pacts, resistance
 * and radius. The shot has to be announced before the piece enters, as an entry outside the
 * player's shot can go without effect.
 */
#include <algorithm>
#include <functional>
#include <string>

#include "GeneratorFixture.h"
#include "engine/core/Time.h"
#include "game/board/CensorablePacts.h"
#include "game/board/CensorshipAura.h"
#include "game/board/FeverishAura.h"
#include "game/board/GluttonAura.h"
#include "game/board/GluttonRepositionAura.h"
#include "game/board/PrideAura.h"
#include "game/board/ViscousAura.h"
#include "game/board/ZapAura.h"
#include "game/core/Player.h"
#include "game/core/PointManager.h"

namespace {

// Pacts that are only names; the censored one is out of the list until it is registered again.
class NamedPact : public engine::Object {
public:
    explicit NamedPact(std::string n) : name(std::move(n)) {}
    std::string name;
};

// Stands in for the game's pact list. What Add puts in is not logged, so the log holds only what
// is taken out (-) and put back (+) through the interface, in the order of the calls.
class FakePacts : public CensorablePacts {
public:
    // Keeps the pacts alive while they are out of the registered list. Pointers to them stay valid
    // as this vector grows, because it moves the unique_ptrs and not the pacts.
    std::vector<std::unique_ptr<NamedPact>> owned;
    std::vector<engine::Object*> registered;
    std::vector<std::string> log;

    void Add(const std::string& name) {
        owned.push_back(std::make_unique<NamedPact>(name));
        registered.push_back(owned.back().get());
    }
    std::vector<engine::Object*> RegisteredPacts() const override { return registered; }
    std::string PactName(const engine::Object& pact) const override {
        return static_cast<const NamedPact&>(pact).name;
    }
    void Unregister(engine::Object& pact) override {
        std::erase(registered, &pact);
        log.push_back("-" + PactName(pact));
    }
    void Register(engine::Object& pact) override {
        registered.push_back(&pact);
        log.push_back("+" + PactName(pact));
    }
};

enum class Who { ENEMY, PLAYER, OPUS };
const char* Name(Who w) { return w == Who::ENEMY ? "enemy piece" : w == Who::PLAYER ? "player piece" : "Opus"; }

}  // namespace

class AuraKindsTest : public GeneratorFixture {
protected:
    void SetUp() override {
        GeneratorFixture::SetUp();
        player = scene().CreateObject("Player")->AddComponent<Player>();
        points = scene().CreateObject("Points")->AddComponent<PointManager>();
        // The static points at a member of this fixture, so TearDown has to reset it before the
        // fixture goes.
        CensorablePacts::Instance = &pacts;
        driver_->RunFrames(1);
    }
    void TearDown() override {
        CensorablePacts::Instance = nullptr;
        GeneratorFixture::TearDown();
    }

    Piece* Make(Who who, const glm::vec3& pos) {
        Piece* piece = MakePiece(pos, who == Who::OPUS);
        if (who != Who::ENEMY) {
            piece->Parameters->Owner = player;
            piece->Parameters->DiesOffBoard = false;
        }
        // With a factor of 3 on it the tests expect 3, and 1 after the factor is gone, so the
        // resistance is rebuilt from the multipliers and not scaled up from this zero.
        piece->Parameters->Resistance = 0.0f;
        return piece;
    }
    template <class T>
    T* Spawn(AuraKind kind, const glm::vec3& pos, float radius = 3.0f) {
        // Radius 3 reaches 0.3 in world units, so a piece parked at x = -1 is outside an aura at
        // the origin. The result is null if the aura made is not a T.
        Aura* aura = generator->CreateAura(nullptr, radius, kind).Get();
        aura->transform().SetPosition(pos);
        engine::Physics::SyncTransforms();
        return dynamic_cast<T*>(aura);
    }
    void Fire(Piece* piece) {
        PieceFiredArgs fired;
        fired.Piece = piece;
        EventManager::PieceFired.Raise(fired);
    }
    void EndTurn(Owner* owner) {
        TurnArgs turn;
        turn.TurnOwner = owner;
        EventManager::TurnEnded.Raise(turn);
    }
    // Puts the piece at pos and lets the physics tell the auras.
    void MoveTo(Piece* piece, const glm::vec3& pos) {
        Place(piece, pos);
        driver_->RunFrames(2);
    }
    bool OnBoard(Piece* piece) const {
        // IsAlive is asked only once the pointers match. The piece must not be null, so a caller
        // whose piece may be gone checks its handle first.
        return std::any_of(board->PiecesOnBoard.begin(), board->PiecesOnBoard.end(),
                           [&](const engine::Handle<Piece>& p) { return p.Get() == piece && piece->IsAlive(); });
    }

    Player* player = nullptr;
    PointManager* points = nullptr;
    FakePacts pacts;
};

TEST_F(AuraKindsTest, EachKindIsMadeFromItsOwnTemplateAsItsOwnClass) {
    const std::pair<AuraKind, std::function<bool(Aura*)>> kinds[] = {
        {AuraKind::CENSORSHIP, [](Aura* a) { return dynamic_cast<CensorshipAura*>(a) != nullptr; }},
        {AuraKind::PRIDE, [](Aura* a) { return dynamic_cast<PrideAura*>(a) != nullptr; }},
        {AuraKind::GLUTTON, [](Aura* a) { return dynamic_cast<GluttonAura*>(a) != nullptr; }},
        {AuraKind::GLUTTON_REPOSITION, [](Aura* a) { return dynamic_cast<GluttonRepositionAura*>(a) != nullptr; }},
        {AuraKind::VISCOUS, [](Aura* a) { return dynamic_cast<ViscousAura*>(a) != nullptr; }},
        {AuraKind::ZAP, [](Aura* a) { return dynamic_cast<ZapAura*>(a) != nullptr; }},
    };
    for (const auto& [kind, is] : kinds) {
        Aura* aura = generator->CreateAura(nullptr, 2.0f, kind).Get();
        // AuraKinds is indexed by the enum value, so its rows have to stay in the enum's order.
        ASSERT_NE(aura, nullptr) << AuraKinds[std::size_t(kind)].Template;
        EXPECT_TRUE(is(aura)) << AuraKinds[std::size_t(kind)].Template;
        EXPECT_EQ(aura->gameObject()->name, AuraKinds[std::size_t(kind)].Template);
    }
    // The spinning kinds spin at 100 / r degrees per second.
    auto* pride = Spawn<PrideAura>(AuraKind::PRIDE, {0.5f, 0.0f, 0.5f}, 4.0f);
    // Radius 4 gives 100 / 4 = 25 degrees per second.
    ASSERT_TRUE(pride->rotate);
    EXPECT_FLOAT_EQ(pride->rotate->Rotation().y, 25.0f);
    generator->Clear();
    EXPECT_TRUE(generator->BoardAuras.empty());
}

// Each kind against each side's entering piece, through the real triggers, during the player's shot.
TEST_F(AuraKindsTest, AnEnteringPieceMeetsItsKindsEffect) {
    struct Case {
        AuraKind kind;
        Who who;
        // Takes handles and not raw pointers, because the effect may destroy the piece or the aura
        // before the check runs.
        std::function<void(engine::Handle<Piece>, engine::Handle<Aura>)> check;
    };
    auto untouched = [this](engine::Handle<Piece> p, engine::Handle<Aura> a) {
        // A failure here leaves this lambda only, which is enough to keep the lines below from
        // using a dead piece. The 8 Souls further down are the amount the loop sets up for each
        // case.
        ASSERT_TRUE(p);
        EXPECT_TRUE(OnBoard(p.Get()));
        EXPECT_TRUE(a);
        EXPECT_TRUE(p->Parameters->ResistanceMultipliers.empty());
        EXPECT_EQ(points->SoulCount, 8.0f);
        EXPECT_TRUE(pacts.log.empty());
    };
    auto slowed = [this](engine::Handle<Piece> p, engine::Handle<Aura>) {
        EXPECT_EQ(p->Parameters->ResistanceMultipliers, std::vector<float>{3.0f});
        EXPECT_FLOAT_EQ(p->Parameters->Resistance, 3.0f);
        // x = 1 is outside the reach of 0.3, so this is the exit that has to take the factor off
        // again.
        MoveTo(p.Get(), {1.0f, 0.0f, 0.0f});
        EXPECT_TRUE(p->Parameters->ResistanceMultipliers.empty()) << "restored on exit";
        EXPECT_FLOAT_EQ(p->Parameters->Resistance, 1.0f);
    };
    const Case cases[] = {
        {AuraKind::GLUTTON, Who::ENEMY, [this](engine::Handle<Piece> p, engine::Handle<Aura>) { EXPECT_FALSE(p && OnBoard(p.Get())); EXPECT_EQ(points->SoulCount, 8.0f) << "eaten: no Souls"; }},
        {AuraKind::GLUTTON, Who::PLAYER, untouched},
        {AuraKind::GLUTTON, Who::OPUS, untouched},
        {AuraKind::GLUTTON_REPOSITION, Who::ENEMY, untouched},
        {AuraKind::GLUTTON_REPOSITION, Who::PLAYER, untouched},
        {AuraKind::GLUTTON_REPOSITION, Who::OPUS,
         [](engine::Handle<Piece> p, engine::Handle<Aura>) {
             // Not eaten like an enemy in a GLUTTON aura but moved away: put at the origin, the
             // Opus ends up at z = -1.137, standing still.
             const glm::vec3 at = p->transform().Position();
             EXPECT_NEAR(at.x, 0.0f, 1e-3f);
             EXPECT_NEAR(at.z, -1.137f, 1e-3f);
             EXPECT_NEAR(glm::length(p->RB->Velocity()), 0.0f, 1e-4f);
         }},
        {AuraKind::VISCOUS, Who::ENEMY, untouched},
        {AuraKind::VISCOUS, Who::PLAYER, slowed},
        {AuraKind::VISCOUS, Who::OPUS, slowed},
        {AuraKind::ZAP, Who::ENEMY, untouched},
        {AuraKind::ZAP, Who::OPUS, untouched},
        {AuraKind::PRIDE, Who::ENEMY, untouched},
        {AuraKind::PRIDE, Who::PLAYER, untouched},
        {AuraKind::PRIDE, Who::OPUS,
         [this](engine::Handle<Piece>, engine::Handle<Aura> a) {
             // The counts are halved with a half rounded up: 8 gives 4, 3 gives 2 and 1 stays 1.
             EXPECT_EQ(points->SoulCount, 4.0f);
             EXPECT_EQ(points->AlbedoCount, 2.0f);
             EXPECT_EQ(points->RubedoCount, 1.0f);
             EXPECT_FALSE(a) << "the aura ends with it";
         }},
        {AuraKind::CENSORSHIP, Who::ENEMY, untouched},
        {AuraKind::CENSORSHIP, Who::PLAYER, untouched},
        {AuraKind::CENSORSHIP, Who::OPUS,
         [this](engine::Handle<Piece>, engine::Handle<Aura> a) {
             ASSERT_EQ(pacts.log.size(), 1u);
             EXPECT_EQ(pacts.registered.size(), 1u);
             EXPECT_FLOAT_EQ(a->DesiredRadius, CensorshipAura::HeldRadius);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(AuraKinds[std::size_t(c.kind)].Template) + " / " + Name(c.who));
        points->SoulCount = 7.0f;
        points->AddSouls(1.0f);  // 8, through the rounding
        points->AlbedoCount = 3.0f;
        points->RubedoCount = 1.0f;
        pacts.owned.clear();
        pacts.registered.clear();
        pacts.log.clear();
        pacts.Add("Stardust");
        pacts.Add("Goliath");
        engine::Handle<Piece> piece = Make(c.who, {-1.0f, 0.0f, 0.0f});
        engine::Handle<Aura> aura = Spawn<Aura>(c.kind, {0.0f, 0.0f, 0.0f});
        driver_->RunFrames(1);
        // Comes before the move, because the entry has to fall within the shot to count.
        Fire(piece.Get());
        MoveTo(piece.Get(), {0.0f, 0.0f, 0.0f});
        c.check(piece, aura);
        // Ending the player's turn gives a held pact back while its object still exists; the next
        // case destroys the pacts.
        EndTurn(player);
        generator->Clear();
        board->EmptyBoard();
        driver_->RunFrames(2);
    }
}

TEST_F(AuraKindsTest, APrideAuraShrinksWithEachOpusWallHitAndEndsInABurst) {
    struct Case {
        bool threeBounces;
        std::vector<float> wanted;  // DesiredRadius after each hit that leaves it standing
    };
    // From radius 3 a hit takes off a half, or with ThreeBounces a third, of the starting radius:
    // 3, 1.5, gone, or 3, 2, 1, gone.
    const Case cases[] = {{false, {1.5f}}, {true, {2.0f, 1.0f}}};
    Piece* opus = Make(Who::OPUS, {-1.0f, 0.0f, 0.0f});
    Piece* other = Make(Who::PLAYER, {-1.0f, 0.0f, 0.5f});
    for (const Case& c : cases) {
        auto* pride = Spawn<PrideAura>(AuraKind::PRIDE, {0.0f, 0.0f, 0.0f});
        pride->ThreeBounces = c.threeBounces;
        WallHitArgs byOther;
        byOther.Piece = other;
        EventManager::WallHit.Raise(byOther);
        EXPECT_FLOAT_EQ(pride->DesiredRadius, 3.0f) << "only the Opus shrinks it";
        for (float want : c.wanted) {
            WallHitArgs hit;
            hit.Piece = opus;
            EventManager::WallHit.Raise(hit);
            ASSERT_TRUE(pride->IsAlive());
            EXPECT_NEAR(pride->DesiredRadius, want, 1e-5f) << c.threeBounces;
        }
        WallHitArgs last;
        last.Piece = opus;
        EventManager::WallHit.Raise(last);
        // The end comes within the raise itself: no frame is run before this check.
        EXPECT_FALSE(pride->IsAlive()) << c.threeBounces;
        EXPECT_TRUE(generator->BoardAuras.empty());
    }
}

TEST_F(AuraKindsTest, ACensoredPactComesBackAfterTwoSecondsOrAtTheTurnsEnd) {
    pacts.Add("Stardust");
    Piece* opus = Make(Who::OPUS, {-1.0f, 0.0f, 0.0f});
    // The first pass waits for the timer, the second ends the turn. They share the Opus and the
    // pact, so the last lines of the loop have to undo the shot and the position.
    for (bool endTurnEarly : {false, true}) {
        SCOPED_TRACE(endTurnEarly ? "turn end" : "two seconds");
        pacts.log.clear();
        auto* aura = Spawn<CensorshipAura>(AuraKind::CENSORSHIP, {0.0f, 0.0f, 0.0f});
        // Outside the player's shot nothing happens.
        MoveTo(opus, {0.0f, 0.0f, 0.0f});
        EXPECT_TRUE(pacts.log.empty());
        MoveTo(opus, {-1.0f, 0.0f, 0.0f});
        Fire(opus);
        MoveTo(opus, {0.0f, 0.0f, 0.0f});
        ASSERT_EQ(pacts.log, std::vector<std::string>{"-Stardust"});
        EXPECT_TRUE(pacts.registered.empty());
        // A second entry while it holds a pact changes nothing.
        MoveTo(opus, {-1.0f, 0.0f, 0.0f});
        MoveTo(opus, {0.0f, 0.0f, 0.0f});
        EXPECT_EQ(pacts.log.size(), 1u);
        // Read some frames after the pact was taken, which the tolerance of 0.1 below has to
        // cover.
        const double censoredAt = engine::Time::TimeSinceStart();
        if (endTurnEarly) {
            EndTurn(enemy);
            EXPECT_EQ(pacts.log.size(), 1u) << "only the player's turn end releases it";
            EndTurn(player);
            EXPECT_EQ(pacts.log.back(), "+Stardust");
        } else {
            ASSERT_TRUE(driver_->RunUntil([&] { return pacts.log.size() == 2; }, 400));
            EXPECT_NEAR(engine::Time::TimeSinceStart() - censoredAt, CensorshipAura::CensorTime, 0.1);
            EXPECT_EQ(pacts.log.back(), "+Stardust") << "back even with the Opus still inside";
        }
        EXPECT_EQ(pacts.registered.size(), 1u);
        EXPECT_FLOAT_EQ(aura->DesiredRadius, 3.0f) << "its starting radius again";
        // In the timed pass the shot is still on; unless it ends here, the first entry of the next
        // pass would count.
        EndTurn(player);
        generator->Clear();
        MoveTo(opus, {-1.0f, 0.0f, 0.0f});
    }
    // With no pact in play there is nothing to censor, and the aura does not shrink.
    pacts.registered.clear();
    auto* aura = Spawn<CensorshipAura>(AuraKind::CENSORSHIP, {0.0f, 0.0f, 0.0f});
    // The shot is announced again because the loop ended the last one; otherwise the entry would
    // prove nothing about the empty list.
    Fire(opus);
    MoveTo(opus, {0.0f, 0.0f, 0.0f});
    EXPECT_FLOAT_EQ(aura->DesiredRadius, 3.0f);
}

TEST_F(AuraKindsTest, TwoViscousAurasStackAndEachExitShedsOneFactor) {
    Piece* piece = Make(Who::PLAYER, {-1.0f, 0.0f, 0.0f});
    // With a reach of 0.3 this aura covers x from -0.4 to 0.2 and the next from -0.2 to 0.4, so
    // the origin is in both and x = 0.3 in the second alone.
    Spawn<ViscousAura>(AuraKind::VISCOUS, {-0.1f, 0.0f, 0.0f});
    Spawn<ViscousAura>(AuraKind::VISCOUS, {0.1f, 0.0f, 0.0f});
    MoveTo(piece, {0.0f, 0.0f, 0.0f});
    EXPECT_EQ(piece->Parameters->ResistanceMultipliers.size(), 2u);
    EXPECT_FLOAT_EQ(piece->Parameters->Resistance, 9.0f);
    MoveTo(piece, {0.3f, 0.0f, 0.0f});  // out of the first only
    EXPECT_EQ(piece->Parameters->ResistanceMultipliers.size(), 1u);
    MoveTo(piece, {1.0f, 0.0f, 0.0f});
    EXPECT_TRUE(piece->Parameters->ResistanceMultipliers.empty());
}

TEST_F(AuraKindsTest, AFeverishAuraGivesOneChargeAnEntryAndDisarmsAtTheFirstExit) {
    // It has no factory: an authored object carries it.
    auto* go = scene().CreateObject("Feverish");
    go->AddComponent<engine::SphereCollider>()->SetIsTrigger(true);
    auto* feverish = go->AddComponent<FeverishAura>();
    feverish->Init(nullptr, 1.0f);
    // Placed at z = 1, away from where the pieces go: they enter the plain aura at the origin, and
    // the feverish one acts on that entry without being touched.
    go->transform().SetPosition({0.0f, 0.0f, 1.0f});
    AuraArgs deactivated;
    // Keeps a copy of the last event for the checks. The listener refers to a local, which is why
    // it is unsubscribed before the test ends.
    EventManager::AuraDeactivated.Subscribe(engine::ListenerKey(&deactivated), [&](AuraArgs& a) { deactivated = a; });
    Spawn<Aura>(AuraKind::PLAIN, {0.0f, 0.0f, 0.0f});
    Piece* opus = Make(Who::OPUS, {-1.0f, 0.0f, 0.0f});
    Piece* enemyPiece = Make(Who::ENEMY, {-1.0f, 0.0f, -0.5f});
    MoveTo(enemyPiece, {0.0f, 0.0f, 0.0f});
    EXPECT_EQ(enemyPiece->Parameters->Charges(PieceStatus::FEVERISH), 0);
    MoveTo(opus, {0.0f, 0.0f, 0.05f});
    EXPECT_EQ(opus->Parameters->Charges(PieceStatus::FEVERISH), 1);
    // Leaving does two things: the charge is taken back, and the feverish aura switches itself
    // off. It announces that with itself and the piece, not with the plain aura that was left.
    MoveTo(opus, {-1.0f, 0.0f, 0.0f});
    EXPECT_EQ(opus->Parameters->Charges(PieceStatus::FEVERISH), 0);
    EXPECT_FALSE(feverish->Activated);
    EXPECT_EQ(deactivated.Aura.Get(), feverish);
    EXPECT_EQ(deactivated.EventPiece.Get(), opus);
    MoveTo(opus, {0.0f, 0.0f, 0.05f});
    EXPECT_EQ(opus->Parameters->Charges(PieceStatus::FEVERISH), 0) << "disarmed for the rest of the turn";
    TurnArgs turn;
    turn.TurnOwner = player;
    EventManager::TurnStarted.Raise(turn);
    EXPECT_TRUE(feverish->Activated);
    EventManager::AuraDeactivated.Unsubscribe(engine::ListenerKey(&deactivated));
    feverish->Destroy();
}

// Destroys the aura first and then raises a shot, a wall hit and an entry. A listener left on the
// bus would run on the destroyed aura, so getting through the raises is part of the test, besides
// the unchanged Souls.
TEST_F(AuraKindsTest, AKindsListenersLeaveWithIt) {
    Piece* opus = Make(Who::OPUS, {-1.0f, 0.0f, 0.0f});
    auto* pride = Spawn<PrideAura>(AuraKind::PRIDE, {0.0f, 0.0f, 0.0f});
    pride->Destroy();
    const int before = points->SoulCount;
    Fire(opus);
    WallHitArgs hit;
    hit.Piece = opus;
    EventManager::WallHit.Raise(hit);  // would reach a dead listener
    AuraArgs entered;
    entered.Aura = pride;
    entered.EventPiece = opus;
    EventManager::AuraEntered.Raise(entered);
    EXPECT_EQ(points->SoulCount, before);
}
