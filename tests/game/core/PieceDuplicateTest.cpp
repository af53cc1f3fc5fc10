#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/physics/CylinderCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/VisualEffect.h"
#include "tests/game/core/PieceFixture.h"

class PieceDuplicateTest : public PieceFixture {};

// The copy is of the piece's object as it stands, not of its template: what play has changed on the original
// (here its tag, its size, its fired look and its hidden indicator) comes along, and every reference the copy holds points
// into its own object, never back into the original's.
TEST_F(PieceDuplicateTest, CopiesTheObjectAsItStandsAndPointsIntoItsOwnParts) {
    Piece* original = MakePiece(enemy, glm::vec2(0.3f, 0.0f), glm::vec3(0.0f), true, true);
    original->gameObject()->tag = "Grown";
    original->transform().SetLocalScale(glm::vec3(2.0f));
    original->SetFired();
    std::vector<std::string> warnings;
    const int id = engine::Log::AddCallback([&](engine::LogLevel level, const std::string& m, const std::string&) {
        if (level != engine::LogLevel::Info) warnings.push_back(m);
    });
    Piece* copy = original->Duplicate();
    engine::Log::RemoveCallback(id);
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(warnings.empty()) << warnings.front();

    EXPECT_NE(copy->gameObject(), original->gameObject());
    EXPECT_EQ(copy->gameObject()->tag, "Grown");
    EXPECT_EQ(copy->transform().LocalScale(), glm::vec3(2.0f));
    ASSERT_TRUE(copy->pieceMesh);
    EXPECT_NE(copy->pieceMesh.Get(), original->pieceMesh.Get());
    EXPECT_EQ(copy->pieceMesh->gameObject()->transform().Parent(), &copy->transform());
    EXPECT_EQ(copy->pieceMesh->material, original->mainMaterial) << "the fired look came along";
    ASSERT_TRUE(copy->firingPlaneObj);
    EXPECT_NE(copy->firingPlaneObj.Get(), original->firingPlaneObj.Get());
    EXPECT_FALSE(copy->firingPlaneObj->ActiveSelf());
    for (const auto* effect : {&copy->frozenEffect, &copy->etherealEffect, &copy->incinerateEffect}) {
        ASSERT_TRUE(*effect);
        EXPECT_EQ((*effect)->gameObject()->transform().Parent(), &copy->transform());
    }
    ASSERT_TRUE(copy->RB);
    EXPECT_NE(copy->RB.Get(), original->RB.Get());
    EXPECT_EQ(copy->RB->gameObject(), copy->gameObject());
    ASSERT_TRUE(copy->Collider);
    EXPECT_EQ(copy->Collider->gameObject(), copy->gameObject());
    EXPECT_EQ(copy->gameObject()->GetComponentsInChildren<engine::CylinderCollider>(true).size(),
              original->gameObject()->GetComponentsInChildren<engine::CylinderCollider>(true).size());

    // Its own rule data, and a piece of the board like any other.
    ASSERT_TRUE(copy->Parameters);
    EXPECT_NE(copy->Parameters.get(), original->Parameters.get());
    EXPECT_EQ(copy->Parameters->ConstrainedQuadrant, BoardQuadrant::ANY);
    EXPECT_EQ(copy->Parameters->Owner.Get(), enemy);
    EXPECT_FALSE(copy->TurnData->FiredThisTurn);
}
