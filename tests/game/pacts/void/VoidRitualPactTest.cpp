// The void, ritual and resistance pacts' own cases: the Opus's void aura and what it pays, the strikes into the void
// and the Souls they give back, the flickering auras of a moving shot, the Opus's resistance factors, the ritual
// aura's void heart, and, on real bodies, a larger Opus and an Opus crossing the ritual aura.
#include <glm/geometric.hpp>

#include "tests/game/pacts/void/VoidPactBench.h"

class VoidRitualPacts : public VoidPactBench {};

TEST_F(VoidRitualPacts, BehemothRidesAVoidAuraOnTheOpusAndPaysForVoidEliminationsInsideIt) {
    Add("BehemothPact");
    Piece* opus = Opus(glm::vec3(0.3f, 0.0f, 0.0f));
    Fire(opus);
    Fire(opus);
    ASSERT_EQ(VoidAuras().size(), 1u) << "one aura, made at the first shot";
    VoidAura* aura = VoidAuras()[0];
    EXPECT_EQ(aura->attachedPiece.Get(), opus);
    EXPECT_FLOAT_EQ(aura->AuraRadius(), 4.0f);
    EXPECT_EQ(triggers, 1);

    struct Case {
        const char* label;
        float distance;  // units from the Opus
        PieceEliminationMethod method;
        float albedo;
    };
    const Case cases[] = {
        {"void, inside", 0.35f, PieceEliminationMethod::VOID, 1.0f},
        {"void, touching the trigger's edge", 0.44f, PieceEliminationMethod::VOID, 1.0f},
        {"void, just clear of it", 0.46f, PieceEliminationMethod::VOID, 0.0f},
        {"void, elsewhere on the board", 0.8f, PieceEliminationMethod::VOID, 0.0f},
        {"knocked off inside", 0.2f, PieceEliminationMethod::BASE_RULES, 0.0f},
        {"sacrificed inside", 0.2f, PieceEliminationMethod::SACRIFICE, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        albedo = 0.0f;
        Piece* piece = MakePiece(opus->transform().Position() + glm::vec3(0.0f, 0.0f, c.distance));
        PostEliminated(piece, c.method);
        EXPECT_FLOAT_EQ(albedo, c.albedo);
    }
    EXPECT_EQ(triggers, 1) << "paying raises no trigger";
    // On a grown Opus the aura is as much larger on the board.
    opus->transform().SetLocalScale(glm::vec3(1.5f));
    albedo = 0.0f;
    PostEliminated(MakePiece(opus->transform().Position() + glm::vec3(0.0f, 0.0f, 0.6f)), PieceEliminationMethod::VOID);
    EXPECT_FLOAT_EQ(albedo, 1.0f);

    // The round's clean-up takes the aura; the next shot makes a new one, and unregistering takes that one along.
    generator->Clear();
    driver_->RunFrames(1);
    Fire(opus);
    ASSERT_EQ(VoidAuras().size(), 1u);
    manager->DestroyAllPacts();
    driver_->RunFrames(1);
    EXPECT_TRUE(VoidAuras().empty());
}

TEST_F(VoidRitualPacts, BehemothsAuraSwallowsTheEnemyPiecesTheOpusPasses) {
    Add("BehemothPact");
    game->TurnActive = true;
    Piece* opus = Opus(glm::vec3(-0.6f, 0.0f, 0.0f));
    engine::Handle<Piece> inPath = MakePiece(glm::vec3(0.0f, 0.0f, 0.1f));
    engine::Handle<Piece> aside = MakePiece(glm::vec3(0.0f, 0.0f, 0.9f));
    Fire(opus);
    driver_->RunFrames(2);
    opus->RB->SetVelocity(glm::vec3(2.0f, 0.0f, 0.0f));
    driver_->RunFrames(30);
    EXPECT_FALSE(inPath) << "swallowed by the aura on the Opus";
    EXPECT_TRUE(aside);
    EXPECT_FLOAT_EQ(albedo, 1.0f);
    EXPECT_FLOAT_EQ(souls, 10.0f);
}

TEST_F(VoidRitualPacts, BladeOfWrathStrikesIntoTheVoidWhatThePlayersPiecesHit) {
    Add("BladeOfWrathPact");
    struct Case {
        const char* label;
        bool strikerIsPlayers;
        bool struckIsPlayers;
        bool struckGoes;
    };
    const Case cases[] = {
        {"the player's piece strikes the enemy's", true, false, true},
        {"the player's piece strikes the player's", true, true, true},
        {"the enemy's piece strikes the player's", false, true, false},
        {"the enemy's piece strikes the enemy's", false, false, false},
    };
    int row = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const glm::vec3 at(-0.6f + 0.3f * float(row++), 0.0f, 0.5f);
        Piece* striker = c.strikerIsPlayers ? PlayerPiece(at) : MakePiece(at);
        Piece* struck = c.struckIsPlayers ? PlayerPiece(at + glm::vec3(0, 0, 0.2f)) : MakePiece(at + glm::vec3(0, 0, 0.2f));
        std::vector<PieceEliminationMethod> methods;
        EventManager::PieceEliminated.Subscribe(engine::ListenerKey(this, 20),
                                                [&](PieceEliminatedArgs& a) { methods.push_back(a.Method); });
        PieceHitArgs hit;
        hit.Piece = striker;
        hit.PieceHit = struck;
        EventManager::PieceHit.Raise(hit);
        // The same contact reported again, as another striker in the same step would.
        EventManager::PieceHit.Raise(hit);
        EventManager::PieceEliminated.Unsubscribe(engine::ListenerKey(this, 20));
        EXPECT_EQ(struck->Eliminated(), c.struckGoes);
        EXPECT_EQ(methods, c.struckGoes ? std::vector{PieceEliminationMethod::VOID}
                                        : std::vector<PieceEliminationMethod>{})
            << "eliminated once";
        EXPECT_FALSE(striker->Eliminated());
        driver_->RunFrames(1);
    }
}

TEST_F(VoidRitualPacts, BladeOfWrathGivesBackHalfOfATurnsSoulsAfterFewerStrikesThanTheTurnBefore) {
    Add("BladeOfWrathPact");
    struct Turn {
        int strikes;
        int cancelled;      // of those, cancelled by another listener: they count all the same
        float otherSouls;   // Souls the turn gains otherwise
        float turnSouls;    // what the turn's Souls come to once it has ended
    };
    const Turn turns[] = {
        {2, 0, 0.0f, 20.0f},   // the first turn never costs
        {1, 0, 0.0f, 5.0f},    // fewer: half of the 10 given back
        {1, 1, 30.0f, 30.0f},  // as many, though the one was cancelled
        {0, 0, 20.0f, 10.0f},  // fewer
        {0, 0, 20.0f, 20.0f},  // as many
        {0, 0, -10.0f, -10.0f},
    };
    int i = 0;
    for (const Turn& t : turns) {
        SCOPED_TRACE("turn " + std::to_string(i + 1));
        const float before = points->SoulCount;
        RaiseTurn(true, true);
        int toCancel = t.cancelled;
        EventManager::PieceEliminated.Subscribe(engine::ListenerKey(this, 21), [&](PieceEliminatedArgs& a) {
            if (toCancel > 0) {
                a.Cancelled = true;
                --toCancel;
            }
        });
        Piece* striker = Opus(glm::vec3(0.0f, 0.0f, -0.6f));
        for (int s = 0; s < t.strikes; ++s) {
            PieceHitArgs hit;
            hit.Piece = striker;
            hit.PieceHit = MakePiece(glm::vec3(-0.6f + 0.2f * float(s), 0.0f, 0.2f * float(i)));
            EventManager::PieceHit.Raise(hit);
        }
        EventManager::PieceEliminated.Unsubscribe(engine::ListenerKey(this, 21));
        if (t.otherSouls != 0.0f) points->AddSouls(t.otherSouls);
        // An enemy turn in between changes nothing.
        RaiseTurn(true, false);
        RaiseTurn(false, false);
        RaiseTurn(false, true);
        EXPECT_FLOAT_EQ(points->SoulCount - before, t.turnSouls);
        scene().Destroy(striker->gameObject());
        driver_->RunFrames(1);
        ++i;
    }
    EXPECT_EQ(triggers, 0);
}

TEST_F(VoidRitualPacts, ChaosTheoryFlickersVoidAurasOfItsRadiusWhileTheOpusShotMoves) {
    struct Case {
        int level;
        float radius;
        std::size_t perOpening;
    };
    for (const Case& c : {Case{1, 3.0f, 1}, Case{2, 3.5f, 1}, Case{3, 4.0f, 1}, Case{4, 4.0f, 2}}) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        NextRow();
        Add("ChaosTheoryPact", c.level);
        Piece* opus = Opus();
        Moving(true);
        RunSeconds(0.6f);
        EXPECT_TRUE(VoidAuras().empty()) << "nothing before the Opus is fired";

        Fire(opus);
        driver_->RunFrames(24);
        EXPECT_TRUE(VoidAuras().empty());
        driver_->RunFrames(1);  // half a second of motion
        ASSERT_EQ(VoidAuras().size(), c.perOpening);
        EXPECT_EQ(triggers, 1);
        for (VoidAura* aura : VoidAuras()) {
            EXPECT_FLOAT_EQ(aura->AuraRadius(), c.radius);
            EXPECT_EQ(aura->attachedPiece.Get(), nullptr);
            EXPECT_LE(glm::length(aura->transform().Position()), board->ThirdCircleRadius + 1e-5f);
        }
        // While the board rests the clock holds; the open auras still close after their half second.
        driver_->RunFrames(1);
        Moving(false);
        RunSeconds(0.5f);
        EXPECT_TRUE(VoidAuras().empty()) << "closed after half a second";
        Moving(true);
        driver_->RunFrames(23);
        EXPECT_TRUE(VoidAuras().empty());
        driver_->RunFrames(1);
        EXPECT_EQ(VoidAuras().size(), c.perOpening) << "the clock went on from 0.02 s";
        EXPECT_EQ(triggers, 2);

        // A turn's end closes them at once; the enemy's turn opens none without motion.
        RaiseTurn(false, true);
        EXPECT_TRUE(VoidAuras().empty());
        Moving(false);
        RaiseTurn(true, false);
        RunSeconds(0.6f);
        EXPECT_TRUE(VoidAuras().empty());
    }
}

TEST_F(VoidRitualPacts, DarkHarvestLowersTheOpusFactorPerVoidEliminationDownToFourTenths) {
    struct Case {
        int level;
        int voidEliminations;
        float factor;
    };
    const Case cases[] = {{1, 1, 0.98f}, {2, 2, 0.94f}, {3, 5, 0.8f}, {4, 11, 0.45f}, {4, 12, 0.4f}, {4, 20, 0.4f}};
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + ", " + std::to_string(c.voidEliminations));
        NextRow();
        Add("DarkHarvestPact", c.level);
        Piece* opus = Opus();
        Piece* other = MakePiece(glm::vec3(0.5f, 0.0f, 0.0f));
        Fire(opus);
        EXPECT_EQ(Multipliers(opus), std::vector<float>{1.0f});
        PostEliminated(other, PieceEliminationMethod::BASE_RULES);
        for (int i = 0; i < c.voidEliminations; ++i) PostEliminated(other, PieceEliminationMethod::VOID);
        ASSERT_EQ(Multipliers(opus).size(), 1u) << "its factor is replaced, not stacked";
        EXPECT_NEAR(Multipliers(opus)[0], c.factor, 1e-5f);
        EXPECT_NEAR(opus->Parameters->Resistance, c.factor, 1e-5f);
        EXPECT_EQ(triggers, c.voidEliminations);
        // Any turn start sets it back.
        RaiseTurn(true, false);
        EXPECT_EQ(Multipliers(opus), std::vector<float>{1.0f});
        EXPECT_FLOAT_EQ(opus->Parameters->Resistance, 1.0f);
    }
}

TEST_F(VoidRitualPacts, DarkHarvestWaitsForAnOpusAndCarriesAFactorToTheNextOne) {
    Pact* pact = Add("DarkHarvestPact", 4);
    Piece* other = MakePiece(glm::vec3(0.5f, 0.0f, 0.0f));
    PostEliminated(other, PieceEliminationMethod::VOID);
    EXPECT_EQ(triggers, 0) << "no Opus fired since the pact was made: nothing changes";

    Piece* opus = Opus();
    Fire(opus);
    EXPECT_EQ(Multipliers(opus), std::vector<float>{1.0f});
    // The Opus is gone (the round is over) and a void elimination lowers the factor for the next one.
    scene().Destroy(opus->gameObject());
    driver_->RunFrames(1);
    PostEliminated(other, PieceEliminationMethod::VOID);
    RaiseTurn(true, true);
    Piece* next = Opus(glm::vec3(0.0f, 0.0f, 0.3f));
    Fire(next);
    EXPECT_EQ(Multipliers(next), std::vector<float>{0.95f}) << "the turn-start reset needs a live Opus";
    // Unregistered, it leaves its factor on the Opus; registered again, it takes it back at the next turn start.
    pact->UnregisterPact();
    RaiseTurn(true, false);
    EXPECT_EQ(Multipliers(next), std::vector<float>{0.95f});
    pact->RegisterPact(player);
    RaiseTurn(true, false);
    EXPECT_EQ(Multipliers(next), std::vector<float>{1.0f});
}

TEST_F(VoidRitualPacts, DesecratedGroundGrowsTheRitualAuraAndPutsAVoidAuraOfItsSizeInIt) {
    struct Case {
        int level;
        float ritualRadius;  // what the ritual aura of radius 4 eases towards
    };
    for (const Case& c : {Case{1, 4.0f}, Case{2, 4.2f}, Case{3, 4.4f}, Case{4, 4.6f}}) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        NextRow();
        Add("DesecratedGroundPact", c.level);
        generator->CreateAura(nullptr, 3.0f, AuraKind::PLAIN);
        EXPECT_TRUE(VoidAuras().empty()) << "only the ritual aura";
        engine::Handle<Aura> ritual = generator->CreateRitualAura(nullptr, 4.0f, true);
        ASSERT_TRUE(ritual);
        EXPECT_FLOAT_EQ(ritual->DesiredRadius, c.ritualRadius);
        ASSERT_EQ(VoidAuras().size(), 1u);
        VoidAura* heart = VoidAuras()[0];
        EXPECT_FLOAT_EQ(heart->AuraRadius(), 0.95f * c.ritualRadius);
        EXPECT_EQ(heart->transform().Position(), ritual->transform().Position());
        EXPECT_EQ(triggers, 1);
        RunSeconds(0.5f);
        EXPECT_FLOAT_EQ(ritual->AuraRadius(), c.ritualRadius);
        EXPECT_FLOAT_EQ(heart->AuraRadius(), c.ritualRadius) << "eased up to the ritual aura";
        // It follows later changes of the ritual aura.
        ritual->DesiredRadius = 2.0f;
        RunSeconds(1.0f);
        EXPECT_FLOAT_EQ(heart->AuraRadius(), 2.0f);
    }
}

TEST_F(VoidRitualPacts, GodsBlindSpotCutsTheOpusResistanceOnlyInsideTheRitualAura) {
    struct Case {
        int level;
        float factor;
    };
    for (const Case& c : {Case{1, 0.3f}, Case{2, 0.25f}, Case{3, 0.2f}, Case{4, 0.01f}}) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        NextRow();
        Add("GodsBlindSpotPact", c.level);
        engine::Handle<Aura> ritual = generator->CreateRitualAura(nullptr, 4.0f, true);
        engine::Handle<Aura> plain = generator->CreateAura(nullptr, 4.0f, AuraKind::VOID);
        Piece* opus = Opus();
        Piece* plainPiece = PlayerPiece(glm::vec3(0.4f, 0.0f, 0.0f));
        Enter(plainPiece, ritual.Get());
        Enter(opus, plain.Get());
        EXPECT_TRUE(Multipliers(plainPiece).empty());
        EXPECT_TRUE(Multipliers(opus).empty()) << "another aura";
        EXPECT_EQ(triggers, 0);

        Enter(opus, ritual.Get());
        ASSERT_EQ(Multipliers(opus).size(), 1u);
        EXPECT_NEAR(opus->Parameters->Resistance, c.factor, 1e-5f);
        EXPECT_EQ(triggers, 1);
        Exit(opus, plain.Get());
        EXPECT_EQ(Multipliers(opus).size(), 1u);
        Exit(opus, ritual.Get());
        EXPECT_TRUE(Multipliers(opus).empty());
        EXPECT_FLOAT_EQ(opus->Parameters->Resistance, 1.0f);
        // Leaving again takes nothing more, even an equal factor another pact might have set.
        opus->Parameters->ResistanceMultipliers.push_back(0.5f);
        Exit(opus, ritual.Get());
        EXPECT_EQ(Multipliers(opus), std::vector<float>{0.5f});
    }
}

TEST_F(VoidRitualPacts, GodsBlindSpotLetsTheOpusCrossingTheRitualAuraSlideAndItsVoidHeartSwallow) {
    // On real bodies with Desecrated Ground: the Opus rolls through the ritual aura, sliding with a hundredth of its
    // resistance inside and all of it again once out, while the void heart swallows the enemy piece standing in it.
    Add("GodsBlindSpotPact", 4);
    Add("DesecratedGroundPact", 1);
    game->TurnActive = true;
    engine::Handle<Aura> ritual = generator->CreateRitualAura(nullptr, 4.0f, false);
    ritual->transform().SetPosition(glm::vec3(0.0f));
    ASSERT_EQ(VoidAuras().size(), 1u);
    engine::Handle<Piece> swallowed = MakePiece(glm::vec3(0.2f, 0.0f, 0.25f));
    Piece* opus = Opus(glm::vec3(-0.9f, 0.0f, 0.0f));
    Fire(opus);
    driver_->RunFrames(2);
    opus->RB->SetVelocity(glm::vec3(1.5f, 0.0f, 0.0f));
    float lowest = 1.0f;
    bool back = false;
    for (int frame = 0; frame < 80; ++frame) {
        driver_->RunFrames(1);
        const float r = opus->Parameters->Resistance;
        const float x = opus->transform().Position().x;
        if (std::abs(x) < 0.3f) lowest = std::min(lowest, r);
        if (x > 0.5f) back = r == 1.0f;
    }
    EXPECT_NEAR(lowest, 0.01f, 1e-5f);
    EXPECT_TRUE(back) << "its resistance is whole again outside";
    EXPECT_FALSE(swallowed);
    EXPECT_TRUE(Multipliers(opus).empty());
}

TEST_F(VoidRitualPacts, GoliathMakesEveryOpusLargerAtItsSpawn) {
    struct Case {
        int level;
        float scale;
    };
    for (const Case& c : {Case{1, 1.3f}, Case{2, 1.35f}, Case{3, 1.4f}, Case{4, 1.5f}}) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        NextRow();
        Add("GoliathPact", c.level);
        Piece* plain = MakePiece(glm::vec3(0.5f, 0.0f, 0.0f));
        Piece* opus = Opus();
        EXPECT_EQ(plain->transform().LocalScale(), glm::vec3(1.0f));
        EXPECT_NEAR(opus->transform().LocalScale().x, c.scale, 1e-5f);
        EXPECT_NEAR(opus->transform().LocalScale().y, c.scale, 1e-5f);
        EXPECT_NEAR(opus->transform().LocalScale().z, c.scale, 1e-5f);
        EXPECT_EQ(triggers, 1);
    }
}

TEST_F(VoidRitualPacts, GoliathsOpusStrikesWhatAPlainOpusMisses) {
    // A piece slides past the still Opus with 0.11 between centres: the plain Opus (radius 0.05) misses it, the
    // Opus at 1.5 times its size does not.
    game->TurnActive = true;
    for (bool goliath : {false, true}) {
        SCOPED_TRACE(goliath ? "Goliath" : "plain");
        if (goliath) Add("GoliathPact", 4);
        Piece* opus = Opus();
        Piece* passer = MakePiece(glm::vec3(-0.6f, 0.0f, 0.11f));
        int contacts = 0;
        EventManager::PieceHit.Subscribe(engine::ListenerKey(this, 22), [&](PieceHitArgs& a) {
            if (a.Piece.Get() == passer && a.PieceHit.Get() == opus) ++contacts;
        });
        passer->RB->SetVelocity(glm::vec3(1.5f, 0.0f, 0.0f));
        driver_->RunFrames(60);
        EventManager::PieceHit.Unsubscribe(engine::ListenerKey(this, 22));
        EXPECT_EQ(contacts > 0, goliath);
        scene().Destroy(opus->gameObject());
        scene().Destroy(passer->gameObject());
        driver_->RunFrames(1);
    }
}

TEST_F(VoidRitualPacts, GraverobberEasesTheFirstShotAndPaysForAnEmptyEnemySide) {
    Add("GraverobberPact");
    Piece* opus = Opus();
    Piece* plain = PlayerPiece(glm::vec3(0.4f, 0.0f, 0.0f));
    Fire(plain);
    Fire(opus);
    Fire(opus);
    EXPECT_TRUE(Multipliers(plain).empty()) << "the Opus only";
    EXPECT_EQ(Multipliers(opus), std::vector<float>{0.9f}) << "its first shot only";
    EXPECT_FLOAT_EQ(opus->Parameters->Resistance, 0.9f);

    struct Case {
        const char* label;
        bool playerTurn;
        bool enemyPiece;
        float rubedo;
    };
    const Case cases[] = {
        {"the player's turn leaves the enemy a piece", true, true, 0.0f},
        {"the player's turn leaves the enemy none", true, false, 1.0f},
        {"the enemy's turn ends with none", false, false, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        rubedo = 0.0f;
        Piece* piece = c.enemyPiece ? MakePiece(glm::vec3(-0.5f, 0.0f, 0.0f)) : nullptr;
        RaiseTurn(false, c.playerTurn);
        EXPECT_FLOAT_EQ(rubedo, c.rubedo);
        if (piece) {
            scene().Destroy(piece->gameObject());
            driver_->RunFrames(1);
        }
    }
    EXPECT_EQ(triggers, 0);
}
