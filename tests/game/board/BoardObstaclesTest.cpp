/*
 * Checks what sets off the board's obstacles and what their reactions do to nearby pieces. SetUp
 * registers the board object templates after the base fixture is up, and the tests then ask the
 * generator for objects by template name. The blast formula is tested by calling the collision
 * handler directly, while the strike test sends moving bodies and lets physics find the contact.
 * The pentagram test moves pieces in and out of a lit section and reads the answer after a few
 * frames.
 */
#include <cmath>

#include "GeneratorFixture.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "game/board/BrimstoneFragmentObj.h"
#include "game/board/Pentagram.h"
#include "game/board/PentagramSection.h"
#include "game/board/PustuleObj.h"
#include "game/board/SaltPillarObj.h"
#include "game/content/BoardObjectTemplates.h"

class BoardObstaclesTest : public GeneratorFixture {
protected:
    void SetUp() override {
        GeneratorFixture::SetUp();
        BoardObjectTemplates::Register();
    }
    // The object is placed unrotated. Callers keep the result in a Handle, because a struck
    // obstacle may be destroyed and the handle then reads as false where a raw pointer would
    // dangle.
    engine::GameObject* Obstacle(const char* name, const glm::vec3& at) {
        return generator->CreateBoardObject(name, at, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    }
    // A piece sent at speed straight at a point, with nothing slowing it.
    Piece* Striker(const glm::vec3& from, const glm::vec3& towards, float speed = 1.5f) {
        Piece* piece = MakePiece(from);
        piece->Parameters->Resistance = 0.0f;
        // Normalizing leaves speed alone to set the pace. The two points must differ, since a zero
        // vector cannot be normalized.
        piece->RB->SetVelocity(glm::normalize(towards - from) * speed);
        return piece;
    }
    // A body that is no piece, sent the same way.
    engine::Rigidbody* Stone(const glm::vec3& from, const glm::vec3& towards) {
        auto* go = scene().CreateObject("Stone");
        go->transform().SetPosition(from);
        auto* body = go->AddComponent<engine::Rigidbody>();
        body->SetUseGravity(false);
        // With height and rotation frozen the stone slides flat along the board, so it meets an
        // obstacle at y = 0 as a piece would.
        body->SetConstraints(engine::RigidbodyConstraints::FREEZE_POSITION_Y | engine::RigidbodyConstraints::FREEZE_ROTATION);
        // The stone has a piece's radius, so its size cannot explain a different outcome.
        go->AddComponent<engine::SphereCollider>()->SetRadius(PieceRadius);
        body->SetVelocity(glm::normalize(towards - from) * 1.5f);
        return body;
    }
};

TEST_F(BoardObstaclesTest, TheBrimstoneFragmentBlastsEveryPieceAwayAtStrengthOverDistance) {
    // Pieces are pushed from where they stand when it is struck: the formula by itself, with the piece sitting on it.
    engine::Handle<engine::GameObject> fragmentObject = Obstacle("BrimstoneFragment", glm::vec3(0.0f));
    ASSERT_TRUE(fragmentObject);
    auto* fragment = fragmentObject->GetComponent<BrimstoneFragmentObj>();
    ASSERT_NE(fragment, nullptr);
    EXPECT_FLOAT_EQ(fragment->strength, 0.9f);
    struct Case {
        const char* name;
        glm::vec3 at;
        glm::vec3 want;
    };
    // The wanted speed is the strength of 0.9 divided by the distance: 0.9 / 0.3 = 3 and 0.9 / 0.9
    // = 1, directed away from the fragment. At distance zero the wanted velocity is zero rather
    // than a division by zero.
    const Case cases[] = {{"near, fast", {0.3f, 0.0f, 0.0f}, {3.0f, 0.0f, 0.0f}},
                          {"far, slowly", {0.0f, 0.0f, -0.9f}, {0.0f, 0.0f, -1.0f}},
                          {"on it: no way to go, and no endless speed", {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}}};
    std::vector<Piece*> pieces;
    for (const Case& c : cases) pieces.push_back(MakePiece(c.at));
    pieces[0]->RB->SetVelocity({0.0f, 0.0f, 2.0f});  // its speed before is replaced
    // The handler is called by hand with the far piece as the striker, yet all three pieces must
    // get their new velocity, not just the one that struck.
    engine::Collision struck;
    struck.gameObject = pieces[1]->gameObject();
    fragment->OnCollisionEnter(struck);
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        const glm::vec3 v = pieces[i]->RB->Velocity();
        EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.z));
        EXPECT_NEAR(v.x, cases[i].want.x, 1e-4f);
        EXPECT_NEAR(v.z, cases[i].want.z, 1e-4f);
    }
    driver_->RunFrames(1);
    EXPECT_FALSE(fragmentObject);
}

TEST_F(BoardObstaclesTest, ObstaclesReactToAPieceStrikingThemAndToNothingElse) {
    struct Case {
        const char* name;
        bool piece;  // a piece strikes it, or a body that is no piece
        bool gone;
    };
    const Case cases[] = {{"piece", true, true}, {"stone", false, false}};
    for (const char* name : {"BrimstoneFragment", "Pustule", "SaltPillar"}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(name) + " struck by a " + c.name);
            engine::Handle<engine::GameObject> obstacle = Obstacle(name, glm::vec3(0.0f));
            int bursts = 0;
            // The other two obstacles lack this component, so their burst count stays at 0 and is
            // not checked below.
            if (auto* pustule = obstacle->GetComponent<PustuleObj>())
                pustule->Exploded.Subscribe(engine::ListenerKey(&bursts), [&] { ++bursts; });
            // At 0.6 from the fragment the blast gives 0.9 / 0.6 = 1.5 along +z, which leaves room
            // for slowing above the 0.5 asked for below.
            Piece* bystander = MakePiece({0.0f, 0.0f, 0.6f});
            engine::Handle<engine::GameObject> striker =
                c.piece ? Striker({-0.5f, 0.0f, 0.0f}, glm::vec3(0.0f))->gameObject()
                        : Stone({-0.5f, 0.0f, 0.0f}, glm::vec3(0.0f))->gameObject();
            // A piece ends the wait as soon as the obstacle is gone. For the stone the condition
            // must stay false, so a passing case runs all 60 frames.
            driver_->RunUntil([&] { return !obstacle; }, 60);
            EXPECT_EQ(!obstacle, c.gone);
            if (std::string(name) == "Pustule") EXPECT_EQ(bursts, c.gone ? 1 : 0);
            // Only the fragment throws the pieces about: the bystander moves off it, away from it.
            if (std::string(name) == "BrimstoneFragment" && c.gone)
                EXPECT_GT(bystander->RB->Velocity().z, 0.5f);
            // The next case puts its obstacle on the same spot, so a survivor has to go first. The
            // striker is removed separately because a stone is not one of the board's pieces.
            if (obstacle) scene().Destroy(obstacle.Get());
            if (striker) scene().Destroy(striker.Get());
            board->EmptyBoard();
            driver_->RunFrames(2);
        }
    }
}

TEST_F(BoardObstaclesTest, ThePentagramLightsTwoSectionsAndAnswersForTheOpusInALitOne) {
    auto* pentagram = generator->CreateBoardObject<Pentagram>("Pentagram", glm::vec3(0.0f), glm::quat(1, 0, 0, 0));
    ASSERT_NE(pentagram, nullptr);
    EXPECT_EQ(Pentagram::Instance.Get(), pentagram);
    ASSERT_EQ(pentagram->pentagonSections.size(), 5u);
    // The flags are set beforehand so that the clearing done by ActivateRandomSections can be
    // seen.
    for (auto& s : pentagram->pentagonSections) s->PieceInside = true;
    pentagram->ActivateRandomSections();
    std::vector<PentagramSection*> lit, dark;
    for (auto& s : pentagram->pentagonSections) {
        EXPECT_FALSE(s->PieceInside) << "every flag starts cleared";
        (s->gameObject()->ActiveSelf() ? lit : dark).push_back(s.Get());
    }
    ASSERT_EQ(lit.size(), 2u);
    EXPECT_FALSE(pentagram->PieceInside());

    // A hidden section's flag left set is not an answer.
    dark[0]->PieceInside = true;
    EXPECT_FALSE(pentagram->PieceInside());
    dark[0]->PieceInside = false;

    // Another piece in a lit section is not the Opus; the Opus is.
    const glm::vec3 spot = lit[0]->transform().Position();
    Piece* other = MakePiece(spot);
    // The section learns of the piece through physics, so a few frames must run before its flag
    // means anything.
    driver_->RunFrames(3);
    EXPECT_FALSE(pentagram->PieceInside());
    // The first piece leaves the section before the Opus arrives, so the two do not overlap and
    // the answer can come from the Opus alone.
    Place(other, {0.0f, 0.0f, 0.0f});
    Piece* opus = MakePiece(spot + glm::vec3(0.0f, 0.0f, 0.0f), true);
    driver_->RunFrames(3);
    EXPECT_TRUE(lit[0]->PieceInside);
    EXPECT_TRUE(pentagram->PieceInside());
    // The answer must not stick: once the Opus is back at the centre, the lit section's flag has
    // to fall again.
    Place(opus, {0.0f, 0.0f, 0.0f});
    driver_->RunFrames(3);
    EXPECT_FALSE(pentagram->PieceInside());
}
