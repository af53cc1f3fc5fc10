// The ritual and feverish aura pacts' own cases: which entries, eliminations and summons pay, how much, and what a
// round without a ritual aura gives (nothing).
#include <string>
#include <vector>

#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/board/FeverishAura.h"
#include "game/core/PieceParameters.h"
#include "tests/game/pacts/ritual/AuraWallBench.h"

// Aura entries, eliminations and summons are mostly announced straight on the event bus, and the
// tallies kept by the bench (souls, albedo, rubedo, triggers, recorded summons) are then compared
// with worked amounts; the last test rolls a real body through the aura instead. A test adds its
// pacts, places auras and pieces, raises the event and reads the tallies at once. Tables of cases
// share one fixture, so tallies are zeroed before each case, and pieces, auras or pacts that would
// disturb the next case are removed after it.
class RitualPacts : public AuraWallBench {
protected:
    static constexpr glm::vec3 RitualAt{0.3f, 0.0f, 0.2f};  // the trigger reaches 0.4 around it at radius 4
    // Lies 0.2 from the centre. Tests shift it by up to 0.3 along z, which gives about 0.36 and
    // still falls within a reach of 0.4.
    static constexpr glm::vec3 Inside{0.5f, 0.0f, 0.2f};
    // Lies 0.8 and 0.7 away along the two axes, about 1.06 in all, so the small offsets tests add
    // to it do not bring a piece into the ritual.
    static constexpr glm::vec3 Outside{-0.5f, 0.0f, -0.5f};

    // The aura is moved after it is made, so the transforms are synced before it is handed back:
    // tests raise their events straight away, without running a frame first.
    Aura* MakeRitual(float radius = Game::RitualAuraRadius) {
        Aura* aura = generator->CreateRitualAura(nullptr, radius, false).Get();
        aura->transform().SetPosition(RitualAt);
        engine::Physics::SyncTransforms();
        return aura;
    }
    // Takes the same radius as the default ritual aura and differs in kind, which makes it the
    // control: a pact that answers it is not checking the kind.
    Aura* MakePlainAura(const glm::vec3& at) {
        Aura* aura = generator->CreateAura(nullptr, Game::RitualAuraRadius, AuraKind::PLAIN).Get();
        aura->transform().SetPosition(at);
        engine::Physics::SyncTransforms();
        return aura;
    }
    // Announces an entry without moving anything. The piece's position plays no part in the call,
    // and one piece can enter again and again without leaving in between.
    static void Enter(Aura* aura, Piece* piece) {
        AuraArgs args;
        args.Aura = aura;
        args.EventPiece = piece;
        EventManager::AuraEntered.Raise(args);
    }
};

// The pact has to be held before the aura is made, because the wider radius is expected as soon as
// creation returns.
TEST_F(RitualPacts, HomunculusSchemeWidensOnlyTheRitualAura) {
    struct Case {
        int level;
        float factor;
    };
    for (const Case& c : {Case{1, 1.4f}, Case{2, 1.7f}, Case{3, 2.0f}, Case{4, 2.5f}}) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        Pact* pact = Add("HomunculusSchemePact", c.level);
        // Zeroed after the pact is added, so the counts below belong to the making of the auras
        // alone.
        triggers = 0;
        Aura* plain = MakePlainAura(Outside);
        EXPECT_EQ(plain->DesiredRadius, Game::RitualAuraRadius);
        EXPECT_EQ(triggers, 0);
        Aura* ritual = MakeRitual();
        EXPECT_FLOAT_EQ(ritual->DesiredRadius, Game::RitualAuraRadius * c.factor);
        EXPECT_EQ(triggers, 1);
        // DesiredRadius jumps at once while auraRadius follows over time, so frames must pass
        // before the two agree. Level 4, at 2.5 times the base, has the farthest to go.
        driver_->RunFrames(100);  // 4 radius units a second
        EXPECT_FLOAT_EQ(ritual->auraRadius, Game::RitualAuraRadius * c.factor) << "eased there";
        generator->Clear();
        // A pact left held would widen the next level's aura as well, and the factors would no
        // longer be those of one level.
        manager->DestroyPact(pact);
    }
}

// At level 3 an elimination is worth 5 Albedo. Where the eliminated piece lay and whose it was
// make no difference; the place of the player's first Opus decides.
TEST_F(RitualPacts, PromisedLandPaysForAnyEliminationWhileTheFirstOpusLiesInTheRitual) {
    struct Case {
        const char* name;
        bool ritual;
        // Order matters here: with Outside before Inside the second Opus lies in the ritual, yet
        // the case pays 0.
        std::vector<glm::vec3> opuses;  // the player's Opus pieces, in board order
        bool ownPieceGoes;              // the eliminated piece is the player's
        float albedo;
    };
    const Case cases[] = {
        {"inside", true, {Inside}, false, 5},
        {"the player's own piece", true, {Inside}, true, 5},
        {"outside", true, {Outside}, false, 0},
        {"no Opus", true, {}, false, 0},
        {"only the first Opus", true, {Outside, Inside}, false, 0},
        {"no ritual aura", false, {Inside}, false, 0},
    };
    Add("PromisedLandPact", 3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        albedo = 0.0f;
        triggers = 0;
        if (c.ritual) MakeRitual();
        PlayerPiece(Outside + glm::vec3(0.0f, 0.0f, 0.15f));  // a plain piece of the player's comes first
        for (const glm::vec3& at : c.opuses) PlayerPiece(at, true);
        // Either way the piece that goes stands outside the ritual, so a payment cannot come from
        // its own position.
        Piece* gone = c.ownPieceGoes ? PlayerPiece(Outside + glm::vec3(0.15f, 0.0f, 0.0f))
                                     : MakePiece(Outside + glm::vec3(0.3f, 0.0f, 0.0f));
        PostEliminatedArgs args;
        args.Piece = gone;
        EventManager::PostEliminated.Raise(args);
        EXPECT_EQ(albedo, c.albedo);
        EXPECT_EQ(triggers, c.albedo > 0 ? 1 : 0);
        // Board order carries over between cases: an Opus left behind would be the first one found
        // in the next case and decide its result.
        board->EmptyBoard();
        generator->Clear();
        driver_->RunFrames(1);
    }
}

TEST_F(RitualPacts, ShallowValleyGrowsAnOpusPerEntryUntilTwiceItsSize) {
    // The auras exist before the pact is held, which is fine here because the pact answers entries
    // and not the making of an aura.
    Aura* ritual = MakeRitual();
    Aura* plain = MakePlainAura(Outside);
    Pact* pact = Add("ShallowValleyPact");
    Piece* opus = PlayerPiece(Inside, true);  // need not have been shot
    Piece* plainPiece = PlayerPiece(Outside);
    Enter(ritual, plainPiece);
    Enter(plain, opus);
    EXPECT_EQ(opus->transform().LocalScale().x, 1.0f) << "neither a plain piece nor another aura";
    EXPECT_EQ(plainPiece->transform().LocalScale().x, 1.0f);
    // Level 1 adds 0.03 an entry. After 33 entries the scale is 1.99, still below 2, so the 34th
    // is allowed and ends at 1 + 34 * 0.03 = 2.02; from there the pact neither grows the piece nor
    // triggers.
    for (int i = 0; i < 34; ++i) Enter(ritual, opus);
    EXPECT_NEAR(opus->transform().LocalScale().x, 2.02f, 1e-4f);
    EXPECT_NEAR(opus->transform().LocalScale().z, 2.02f, 1e-4f);
    EXPECT_EQ(triggers, 34);
    Enter(ritual, opus);
    EXPECT_NEAR(opus->transform().LocalScale().x, 2.02f, 1e-4f) << "the 35th changes nothing";
    EXPECT_EQ(triggers, 34);

    // Three upgrades take the held pact from level 1 to level 4, where an entry adds 0.1. A scale
    // of 1.95 is still under 2 and so goes to 2.05.
    for (int i = 1; i < 4; ++i) pact->Upgrade();
    Piece* nearlyFull = PlayerPiece(Inside + glm::vec3(0.0f, 0.0f, 0.15f), true);
    nearlyFull->transform().SetLocalScale(glm::vec3(1.95f));
    Enter(ritual, nearlyFull);
    EXPECT_NEAR(nearlyFull->transform().LocalScale().y, 2.05f, 1e-4f) << "the cap is tested before the growth";
}

// Souls are paid by the piece, 30 at level 1 and 50 at level 4, but OnTriggered is raised once for
// the whole summon. Without a ritual aura the summon still triggers while paying nothing.
TEST_F(RitualPacts, SoulboundCirclePaysForEachSummonedPieceInsideTheRitual) {
    struct Case {
        const char* name;
        int level;
        // A summon can carry several sources, and RESTOCK among them is enough to silence the
        // pact: no Souls, no rolls and no trigger, even with ENEMY listed first.
        std::vector<SummonSource> sources;
        bool ritual;
        std::vector<bool> rolls;  // the level-4 Rubedo chances, won or lost
        float souls, rubedo;
        int triggers, rollsAsked;
    };
    const Case cases[] = {
        {"level 1, the enemy's summon", 1, {SummonSource::ENEMY}, true, {}, 60, 0, 1, 0},
        {"level 4, one roll won", 4, {SummonSource::PLAYER}, true, {false, true}, 100, 1, 1, 2},
        {"a restock", 4, {SummonSource::ENEMY, SummonSource::RESTOCK}, true, {}, 0, 0, 0, 0},
        {"no ritual aura", 4, {SummonSource::PLAYER}, false, {}, 0, 0, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Pact* pact = Add("SoulboundCirclePact", c.level);
        souls = rubedo = 0.0f;
        triggers = 0;
        // Scripting also empties the record of earlier rolls. With {false, true} the first piece
        // inside loses its roll and the second wins, which gives 1 Rubedo from two rolls; an empty
        // script would lose a roll but still record it.
        chances.Script(c.rolls);
        if (c.ritual) MakeRitual();
        PostSummonArgs args;
        args.Sources = c.sources;
        // Three asked for, one of them found no room; of the two made, one landed outside.
        args.Pieces = {MakePiece(Inside), PieceRef(), MakePiece(Outside), MakePiece(RitualAt)};
        // The count takes in the empty reference, so the pact has to skip it while walking the
        // pieces. The pieces at Inside and RitualAt are the two that pay.
        args.Count = int(args.Pieces.size());
        EventManager::PostSummoned.Raise(args);
        EXPECT_EQ(souls, c.souls);
        EXPECT_EQ(rubedo, c.rubedo);
        EXPECT_EQ(triggers, c.triggers);
        EXPECT_EQ(int(chances.Asked.size()), c.rollsAsked);
        for (float chance : chances.Asked) EXPECT_FLOAT_EQ(chance, 0.05f);
        chances.Stop();
        manager->DestroyPact(pact);
        board->EmptyBoard();
        generator->Clear();
        driver_->RunFrames(1);
    }
}

// The three pacts that answer the shot Opus entering the ritual aura, against who enters which aura.
TEST_F(RitualPacts, SummoningAndTransmutationCirclesPayEveryEntryOfTheShotOpus) {
    struct Case {
        const char* name;
        bool opus, fired, ritualAura;
        int summons;
    };
    // Each losing row changes one condition of the winning row, so a failure points to the check
    // that broke.
    const Case cases[] = {
        {"the shot Opus", true, true, true, 1},
        {"an Opus not yet shot", true, false, true, 0},
        {"a plain piece of the player's", false, true, true, 0},
        {"the shot Opus in another aura", true, true, false, 0},
    };
    Add("SummoningCirclePact", 4);
    Add("TransmutationCirclePact", 4);
    Aura* ritual = MakeRitual();
    Aura* plain = MakePlainAura(Outside);
    int i = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        spy->summons.clear();
        albedo = 0.0f;
        triggers = 0;
        // Pieces of earlier cases stay on the board, so each new one is set 0.1 further along z;
        // the fourth is still about 0.36 from the centre.
        Piece* piece = PlayerPiece(Inside + glm::vec3(0.0f, 0.0f, 0.1f * float(i++)), c.opus, c.fired);
        for (int entry = 0; entry < 2; ++entry) Enter(c.ritualAura ? ritual : plain, piece);
        // Asserted, not merely expected, because the first recorded summon is read below and an
        // empty list would be read out of range.
        ASSERT_EQ(int(spy->summons.size()), 2 * c.summons) << "every entry";
        EXPECT_EQ(albedo, 2 * c.summons * 8.0f);
        // Both pacts raise OnTriggered on an entry, so two entries of the shot Opus give 4
        // triggers, next to 2 * 8 = 16 Albedo.
        EXPECT_EQ(triggers, 2 * c.summons * 2);
        if (c.summons == 0) continue;
        EXPECT_EQ(spy->summons[0].count, 5);
        EXPECT_EQ(spy->summons[0].sources, std::vector<SummonSource>{SummonSource::PLAYER});
        EXPECT_EQ(spy->summons[0].delay, 0.0f);
        EXPECT_FALSE(spy->summons[0].pos.has_value());
        EXPECT_EQ(spy->summons[0].ordainCount, 0);
    }
    EndTurn(true);
    StartTurn(true);
    spy->summons.clear();
    // No shot is raised in this turn; the piece carries its FiredEver flag alone, and that is
    // enough for the entry to pay.
    Piece* shotLastTurn = PlayerPiece(Inside, true, true);
    Enter(ritual, shotLastTurn);
    EXPECT_EQ(spy->summons.size(), 1u) << "a shot Opus stays shot in later turns";
}

// Every fourth entry within a turn pays 1 Rubedo: seven entries pay once, eight pay twice. The
// count starts over with each turn, so three and then one pay nothing.
TEST_F(RitualPacts, UmbralCirclePaysTheFourthEntryOfOneTurn) {
    struct Case {
        const char* name;
        std::vector<int> entriesPerTurn;  // entries of the shot Opus, turn after turn (player and enemy alike)
        float rubedo;
    };
    const Case cases[] = {
        {"three, then one in the next turn", {3, 1}, 0},
        {"four in one turn", {4}, 1},
        {"seven", {7}, 1},
        {"eight", {8}, 2},
        {"three, then four", {3, 4}, 1},
    };
    Add("UmbralCirclePact");
    Aura* ritual = MakeRitual();
    Aura* plain = MakePlainAura(Outside);
    Piece* opus = PlayerPiece(Inside, true, true);
    Piece* unshot = PlayerPiece(Inside + glm::vec3(0.0f, 0.0f, 0.1f), true);
    bool playerTurn = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rubedo = 0.0f;
        for (int entries : c.entriesPerTurn) {
            // Sides alternate, so the reset is tried at both kinds of turn start: the first case
            // relies on the enemy's start to drop its three entries. It also clears what the
            // previous case left behind.
            StartTurn(playerTurn);
            playerTurn = !playerTurn;
            // Two entries that must not count. If either did, the three real ones of the first
            // case would already make four.
            Enter(plain, opus);
            Enter(ritual, unshot);
            for (int i = 0; i < entries; ++i) Enter(ritual, opus);
        }
        EXPECT_EQ(rubedo, c.rubedo);
    }
}

TEST_F(RitualPacts, NoRitualAuraMeansNoRitualPactActs) {
    for (const char* id : {"HomunculusSchemePact", "PromisedLandPact", "ShallowValleyPact", "SummoningCirclePact",
                           "TransmutationCirclePact", "UmbralCirclePact"})
        Add(id);
    Aura* plain = MakePlainAura(Inside);
    // A shot Opus inside an aura meets what the entry pacts ask for, apart from the aura's kind.
    Piece* opus = PlayerPiece(Inside, true, true);
    // Four entries, as many as UmbralCirclePact needs for a payment in a ritual aura.
    for (int i = 0; i < 4; ++i) Enter(plain, opus);
    PostEliminatedArgs gone;
    gone.Piece = MakePiece(Outside);
    EventManager::PostEliminated.Raise(gone);
    EXPECT_EQ(souls + albedo + rubedo, 0.0f);
    EXPECT_TRUE(spy->summons.empty());
    EXPECT_EQ(opus->transform().LocalScale().x, 1.0f);
    EXPECT_EQ(triggers, 0);
}

// A feverish aura is authored content only: built here by hand, as a scene would carry it.
TEST_F(RitualPacts, SecondWindReArmsEachFeverishAuraOncePerPlayerTurn) {
    auto* go = scene().CreateObject("Feverish");
    go->AddComponent<engine::SphereCollider>()->SetIsTrigger(true);
    auto* feverish = go->AddComponent<FeverishAura>();
    feverish->Init(nullptr, 1.0f);
    go->transform().SetPosition(Outside);
    Aura* plain = MakePlainAura(Inside);
    Pact* pact = Add("SecondWindPact");
    Piece* opus = PlayerPiece(Inside, true, true);
    // The Opus leaves an aura: the feverish aura takes its charge back and disarms.
    auto leave = [&] {
        AuraArgs args;
        args.Aura = plain;
        args.EventPiece = opus;
        EventManager::AuraExited.Raise(args);
    };
    struct Step {
        const char* name;
        std::function<void()> act;
        bool armedAfter;
    };
    // The steps form one sequence, each starting from the state the last one left, so they cannot
    // be reordered. The player's turn end empties the list without arming the aura; the turn start
    // arms it, and the next disarm is undone again.
    const Step steps[] = {
        {"first disarm of the turn", leave, true},
        {"second disarm of the turn", leave, false},
        {"the enemy's turn ends", [&] { EndTurn(false); }, false},
        {"still disarmed", leave, false},
        {"the player's turn ends", [&] { EndTurn(true); }, false},
        {"armed again by the player's turn start", [&] { StartTurn(true); }, true},
        {"the list was emptied: re-armed", leave, true},
        {"and only once", leave, false},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        s.act();
        EXPECT_EQ(feverish->Activated, s.armedAfter);
    }
    AuraArgs notFeverish;
    notFeverish.Aura = plain;
    EventManager::AuraDeactivated.Raise(notFeverish);  // any other aura is not its business
    EXPECT_EQ(triggers, 0) << "it never raises OnTriggered";

    // Set aside and taken back, it keeps the list.
    EndTurn(true);
    StartTurn(true);
    // Uses up this turn's re-arming, so the list holds the aura when the pact is set aside.
    leave();
    pact->UnregisterPact();
    pact->RegisterPact(player);
    // Disarmed by hand and then announced, which leaves the pact as the one thing that could arm
    // it again. A list lost on unregistering would show here as true.
    feverish->Activated = false;
    AuraArgs again;
    again.Aura = feverish;
    EventManager::AuraDeactivated.Raise(again);
    EXPECT_FALSE(feverish->Activated) << "already re-armed this turn before it was set aside";
    feverish->Destroy();
}

// The shot Opus rolling through the ritual aura on real bodies and triggers.
TEST_F(RitualPacts, AShotOpusRollingThroughTheRitualPaysOnEntry) {
    Add("TransmutationCirclePact", 2);
    Add("SummoningCirclePact");
    Add("ShallowValleyPact", 4);
    Add("UmbralCirclePact");
    Aura* ritual = MakeRitual();
    Piece* opus = PlayerPiece(RitualAt - glm::vec3(0.8f, 0.0f, 0.0f), true, true);
    // Without resistance the Opus holds its 2 units a second and covers the 1.3 units to the far
    // side in about 0.65 seconds.
    opus->Parameters->Resistance = 0.0f;
    driver_->RunFrames(2);
    EXPECT_EQ(albedo, 0.0f);
    opus->RB->SetVelocity({2.0f, 0.0f, 0.0f});
    // Waiting until 0.5 past the centre, beyond the 0.4 reach, lets the exit happen before
    // CurrentPieces is checked.
    ASSERT_TRUE(driver_->RunUntil([&] { return opus->transform().Position().x > RitualAt.x + 0.5f; }, 60));
    EXPECT_EQ(albedo, 2.0f) << "one entry";
    EXPECT_EQ(spy->summons.size(), 1u);
    EXPECT_NEAR(opus->transform().LocalScale().x, 1.1f, 1e-4f);
    EXPECT_EQ(rubedo, 0.0f);
    EXPECT_TRUE(ritual->CurrentPieces.empty()) << "and out again";

    // Back and forth through it: the fourth entry of the turn pays the Rubedo.
    for (int pass = 0; pass < 3; ++pass) {
        opus->RB->SetVelocity({pass % 2 == 0 ? -2.0f : 2.0f, 0.0f, 0.0f});
        const bool left = pass % 2 == 0;
        ASSERT_TRUE(driver_->RunUntil(
            [&] {
                const float x = opus->transform().Position().x;
                return left ? x < RitualAt.x - 0.5f : x > RitualAt.x + 0.5f;
            },
            60));
    }
    EXPECT_EQ(albedo, 8.0f);
    EXPECT_EQ(rubedo, 1.0f);
}
