/*
 * Plays debuffs by raising bus events by hand and reading what they leave on auras, bodies, the
 * roulette wall and event arguments. The fixture adds a player, a manager and a roulette with its
 * wall to the generator's scene. Add turns an identifier into a debuff through the manager, and
 * the small helpers raise the shots, turn ends and round changes that debuffs answer. A debuff has
 * to be added before the event it should hear, and some effects are read only after frames have
 * run. The manager's list of registered debuffs shows which are still in force.
 */
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "game/board/Aura.h"
#include "game/board/GluttonAura.h"
#include "game/board/ViscousAura.h"
#include "game/core/EventManager.h"
#include "game/core/Player.h"
#include "game/modifiers/Debuff.h"
#include "game/modifiers/DebuffManager.h"
#include "game/progression/Roulette.h"
#include "tests/game/board/GeneratorFixture.h"

// The six debuffs on a real board: each made by the manager from its asset, as a developer key does it.
class DebuffsTest : public GeneratorFixture {
protected:
    void AddServices(engine::Scene& s) override {
        player = s.CreateObject("Player")->AddComponent<Player>();
        manager = s.CreateObject("DebuffManager")->AddComponent<DebuffManager>();
        auto* roulette = s.CreateObject("Roulette")->AddComponent<Roulette>();
        roulette->wall = s.CreateObject("RouletteWall", &roulette->transform())->AddComponent<RouletteWall>();
        wall = roulette->wall.Get();
    }
    // A missing asset records a failure but does not stop the test, so a caller that goes on to
    // use the result must handle null, as the yawn test does with its assert.
    Debuff* Add(const std::string& identifier) {
        for (const DebuffAsset& asset : manager->AvailableDebuffs)
            if (asset.DebuffIdentifier == identifier) return manager->AddDebuff(asset);
        ADD_FAILURE() << "no asset for " << identifier;
        return nullptr;
    }
    // Compares pointers only and never follows d, so it can be asked about a debuff that has
    // already ended.
    bool Registered(const Debuff* d) const {
        return std::find(manager->RegisteredDebuffs.begin(), manager->RegisteredDebuffs.end(), d) !=
               manager->RegisteredDebuffs.end();
    }
    void Fire(Piece* piece) {
        PieceFiredArgs args;
        args.Piece = piece;
        EventManager::PieceFired.Raise(args);
    }
    void EndTurn(bool playersLast) {
        TurnArgs args;
        // The casts give both branches the type Owner*, which the conditional needs because Player
        // and the enemy have different types.
        args.TurnOwner = playersLast ? static_cast<Owner*>(player) : static_cast<Owner*>(enemy);
        args.LastTurn = true;
        EventManager::TurnEnded.Raise(args);
    }
    void EndRound() {
        RoundEndedArgs args;
        EventManager::RoundEnded.Raise(args);
    }
    void StartRound() {
        RoundStartedArgs args;
        EventManager::RoundStarted.Raise(args);
    }
    template <class Kind>
    int LiveAuras() const {
        int n = 0;
        // The cast gives null for an aura of another kind and for an entry whose Get is null, so
        // both count as zero.
        for (const auto& a : generator->BoardAuras) n += dynamic_cast<Kind*>(a.Get()) ? 1 : 0;
        return n;
    }
    Player* player = nullptr;
    DebuffManager* manager = nullptr;
    RouletteWall* wall = nullptr;
};

TEST_F(DebuffsTest, InfectiousYawnBringsTwoDriftingViscousAurasAtTheFirstOpusShotAndTakesThemAtTheLastTurnEnd) {
    Debuff* yawn = Add("InfectiousYawnDebuff");
    ASSERT_NE(yawn, nullptr);
    Piece* opus = MakePiece({0.0f, 0.0f, 0.0f}, true);
    Piece* plain = MakePiece({0.5f, 0.0f, 0.0f});
    Fire(plain);
    EXPECT_EQ(LiveAuras<ViscousAura>(), 0) << "only the Opus's shot counts";
    Fire(opus);
    EXPECT_EQ(LiveAuras<ViscousAura>(), 2);
    for (const auto& a : generator->BoardAuras) {
        EXPECT_TRUE(a->Moving);
        EXPECT_FLOAT_EQ(a->Speed, 0.1f);
        EXPECT_FLOAT_EQ(a->AuraRadius(), 4.0f);
    }
    Fire(opus);
    EXPECT_EQ(LiveAuras<ViscousAura>(), 2) << "later shots bring none";
    EndTurn(false);
    EXPECT_TRUE(Registered(yawn)) << "an enemy's turn end is not the player's last";
    EndTurn(true);
    // A frame passes between the turn end and the count, so the auras need not vanish inside the
    // event itself.
    driver_->RunFrames(1);
    EXPECT_EQ(LiveAuras<ViscousAura>(), 0);
    EXPECT_TRUE(manager->RegisteredDebuffs.empty());
}

TEST_F(DebuffsTest, MidnightSnackBitesOnlyWhilePiecesMoveOnceASecondAndEachBiteIsGoneSoon) {
    Add("MidnightSnackDebuff");
    // Watch the glutton auras appear: a bite lives 0.3 s, so count each new one as it comes.
    auto countBites = [&](double seconds) {
        // Starting from the auras already alive keeps them out of the tally. Counts of 0, 1, 1, 0,
        // 1 over successive frames give two bites.
        int bites = 0, before = LiveAuras<GluttonAura>();
        const double end = engine::Time::TimeSinceStart() + seconds;
        while (engine::Time::TimeSinceStart() < end) {
            driver_->RunFrames(1);
            const int now = LiveAuras<GluttonAura>();
            // Only rises count. A bite that came in the very frame another went would be missed,
            // but bites of 0.3 s that come a second apart do not overlap.
            if (now > before) bites += now - before;
            before = now;
        }
        return bites;
    };
    // One of the player's pieces (the bites eat only the enemy's), at rest and then sliding without slowing.
    Piece* piece = MakePiece({-0.6f, 0.0f, 0.0f});
    piece->Parameters->Owner = player;
    piece->Parameters->Resistance = 0.0f;
    EXPECT_EQ(countBites(1.5), 0);
    // At 0.3 units a second for 2.5 seconds the piece slides from x = -0.6 to about 0.15, and that
    // time holds two whole seconds, hence two bites.
    piece->RB->SetVelocity({0.3f, 0.0f, 0.0f});
    EXPECT_EQ(countBites(2.5), 2);
    piece->RB->SetVelocity({0.0f, 0.0f, 0.0f});
    // With the piece stopped no new bite is due, so these frames only let the last one run out.
    driver_->RunFrames(30);
    EXPECT_EQ(LiveAuras<GluttonAura>(), 0) << "each bite is gone a moment after it snapped";
    EndTurn(true);
    EXPECT_TRUE(manager->RegisteredDebuffs.empty());
}

TEST_F(DebuffsTest, UnfetteredRagePoundsAtEveryFourthOpusWallHitAndThrowsOnlyRestingEnemyPieces) {
    Add("UnfetteredRageDebuff");
    Piece* opus = MakePiece({0.0f, 0.0f, 0.0f}, true);
    Piece* resting = MakePiece({0.5f, 0.0f, 0.0f});
    Piece* rising = MakePiece({-0.5f, 0.0f, 0.0f});
    // Unheld, so the throw's upward speed and spin show on the bodies as they are given.
    for (Piece* p : {resting, rising}) p->RB->SetConstraints(engine::RigidbodyConstraints::NONE);
    auto hit = [&](Piece* piece) {
        WallHitArgs args;
        args.Piece = piece;
        EventManager::WallHit.Raise(args);
    };
    // Three hits leave the count one short of four, so if the resting piece's own hit counted, the
    // throw would come too early and the next check would catch it.
    for (int i = 0; i < 3; ++i) hit(opus);
    hit(resting);  // another piece's wall hit does not count
    EXPECT_NEAR(resting->RB->Velocity().y, 0.0f, 1e-4f);
    rising->RB->SetVelocity({0.0f, 0.05f, 0.0f});
    hit(opus);
    EXPECT_NEAR(resting->RB->Velocity().y, 7.0f, 1e-3f);
    // Only the length of the spin is checked, so the throw may pick any axis.
    EXPECT_NEAR(glm::length(resting->RB->AngularVelocity()), 6.2831855f, 1e-3f);
    EXPECT_NEAR(rising->RB->Velocity().y, 0.05f, 1e-4f) << "already rising: not thrown again";
    EXPECT_NEAR(opus->RB->Velocity().y, 0.0f, 1e-4f) << "the player's pieces stay";
}

TEST_F(DebuffsTest, TrueEqualityShowsFiveSoulsToLaterListenersAndEndsAtThePlayersLastTurn) {
    Add("TrueEqualityDebuff");
    float seen = -1.0f;
    // Subscribed after the debuff was added, so this listener stands for those that come later and
    // reads the count as the debuff left it.
    EventManager::PostEliminated.Subscribe(engine::ListenerKey(&seen), [&](PostEliminatedArgs& a) { seen = a.SoulCount; });
    PostEliminatedArgs args;
    args.SoulCount = 20.0f;
    EventManager::PostEliminated.Raise(args);
    EXPECT_FLOAT_EQ(seen, 5.0f);
    EndTurn(true);
    // Handlers take the arguments by reference, so a 5 written during the first raise could still
    // be here and would fail the last check even with the debuff gone.
    args.SoulCount = 20.0f;
    EventManager::PostEliminated.Raise(args);
    EXPECT_FLOAT_EQ(seen, 20.0f);
    // The key is the address of a local and the lambda refers to it, so the listener must go
    // before the test returns.
    EventManager::PostEliminated.Unsubscribe(engine::ListenerKey(&seen));
}

TEST_F(DebuffsTest, RoundBoundDebuffsHoldFromTheRoundsEndToTheNextStart) {
    // Intervention: the roulette shut from the round's end until the next round starts.
    Debuff* intervention = Add("InterventionDebuff");
    StartRound();
    EXPECT_TRUE(Registered(intervention)) << "no round has ended yet";
    EXPECT_TRUE(wall->RuravOpen);
    EndRound();
    EXPECT_FALSE(wall->RuravOpen);
    StartRound();
    EXPECT_TRUE(wall->RuravOpen);
    EXPECT_FALSE(Registered(intervention));

    // Brick of Babel: the crystal's pact types hidden over the same span, a shop visit between included.
    Debuff* brick = Add("BrickOfBabelDebuff");
    PactTypesDisplayedArgs shown;
    EventManager::PactTypesDisplayed.Raise(shown);
    EXPECT_FALSE(shown.Display);
    // The earlier round end came before this debuff was added, so this start must not remove it:
    // it has to live through an end of its own first.
    StartRound();
    EXPECT_TRUE(Registered(brick));
    EndRound();
    PactTypesDisplayedArgs inShop;
    EventManager::PactTypesDisplayed.Raise(inShop);
    EXPECT_FALSE(inShop.Display);
    StartRound();
    EXPECT_FALSE(Registered(brick));
    PactTypesDisplayedArgs after;
    EventManager::PactTypesDisplayed.Raise(after);
    EXPECT_TRUE(after.Display);
}

TEST_F(DebuffsTest, TheManagerEndsEveryDebuffFirstToLastAndRefusesAnUnknownClass) {
    // Braced lists are evaluated left to right, so this vector holds the order of adding, which
    // the manager's list must match.
    std::vector<Debuff*> added = {Add("TrueEqualityDebuff"), Add("BrickOfBabelDebuff"), Add("UnfetteredRageDebuff")};
    ASSERT_EQ(manager->RegisteredDebuffs, added);
    manager->DestroyAllDebuffs();
    EXPECT_TRUE(manager->RegisteredDebuffs.empty());
    // No frame has run since the debuffs were destroyed, and these pointers are still followed, so
    // ending a debuff must not free it on the spot.
    for (Debuff* d : added) EXPECT_FALSE(d->Registered());

    Add("TrueEqualityDebuff");
    manager->gameObject()->SetActive(false);
    EXPECT_TRUE(manager->RegisteredDebuffs.empty()) << "a disabled manager ends its debuffs";
    manager->gameObject()->SetActive(true);

    DebuffAsset unknown;
    unknown.DisplayName = "Nothing";
    unknown.DebuffIdentifier = "HubrisDebuff";
    std::vector<std::string> errors;
    const int id = engine::Log::AddCallback([&](engine::LogLevel level, const std::string& m, const std::string&) {
        if (level == engine::LogLevel::Error) errors.push_back(m);
    });
    EXPECT_EQ(manager->AddDebuff(unknown), nullptr);
    // The callback writes to a local vector, so it is removed before that vector goes out of
    // scope.
    engine::Log::RemoveCallback(id);
    EXPECT_FALSE(errors.empty());
    EXPECT_TRUE(manager->RegisteredDebuffs.empty());
}
