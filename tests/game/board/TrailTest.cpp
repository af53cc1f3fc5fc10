/*
 * Checks the tube mesh and box segments a trail builds, first by adding one ring by hand, then by
 * letting a moving piece lay points over many frames before the piece is destroyed. Both tests
 * start from a trail instantiated once the base fixture has built the board, and tie vertex and
 * index counts to the number of rings.
 */
#include "GeneratorFixture.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Mesh.h"
#include "engine/render/TrailRenderer.h"
#include "game/board/Trail.h"
#include "game/content/BoardObjectTemplates.h"

class TrailTest : public GeneratorFixture {
protected:
    void SetUp() override {
        GeneratorFixture::SetUp();
        BoardObjectTemplates::Register();
        trail = engine::Templates::Instantiate("Prefabs/Trail")->GetComponent<Trail>();
    }
    int Segments() const {
        int n = 0;
        for (engine::Transform* child : trail->transform().Children())
            n += child->gameObject().GetComponent<engine::BoxCollider>() ? 1 : 0;
        return n;
    }
    Trail* trail = nullptr;
};

TEST_F(TrailTest, EachRingAddsFourVerticesAndJoinsThePreviousWithEightTriangles) {
    // Woken: one ring, no triangle, no segment, nothing laid yet.
    ASSERT_NE(trail, nullptr);
    EXPECT_EQ(trail->vertices.size(), 4u);
    EXPECT_TRUE(trail->triangles.empty());
    EXPECT_EQ(trail->faceCount, 1);
    EXPECT_EQ(Segments(), 0);

    trail->CreateFace();
    EXPECT_EQ(trail->vertices.size(), 8u);
    ASSERT_EQ(trail->triangles.size(), 24u);
    // Vertices 0 to 3 are the old ring, 4 to 7 the new one. Each side takes two triangles: 4 5 1
    // and 4 1 0 span corners 0 and 1, and the last pair wraps from corner 3 back to 0. Four sides
    // give 24 indices, with no end caps.
    const std::vector<int32_t> first = {4, 5, 1, 4, 1, 0, 2, 6, 7, 3, 2, 7, 5, 2, 1, 2, 5, 6, 4, 0, 3, 4, 3, 7};
    EXPECT_EQ(trail->triangles, first);
    EXPECT_EQ(trail->mesh->Vertices().size(), 8u);
    EXPECT_EQ(trail->mesh->Indices().size(), 24u);
}

TEST_F(TrailTest, ItFollowsItsPieceWithARingAndASegmentPerPointAndKeepsThemWhenThePieceIsGone) {
    Piece* piece = MakePiece({-0.6f, 0.0f, 0.0f});
    piece->Parameters->Resistance = 0.0f;
    trail->Init(piece, 0.05f, "Test");
    EXPECT_EQ(trail->width, 0.05f);
    EXPECT_EQ(trail->AssociatedType, "Test");
    engine::TrailRenderer* renderer = trail->r.Get();
    ASSERT_NE(renderer, nullptr);
    EXPECT_FALSE(renderer->emitting) << "it waits a quarter second first";
    driver_->RunFrames(20);  // past the start delay at 60 frames a second
    EXPECT_TRUE(renderer->emitting);

    piece->RB->SetVelocity({1.0f, 0.0f, 0.0f});
    // At 1 unit a second, 40 frames cover about 0.67 units, from -0.6 to near 0.07, well inside
    // the board radius of 1.4.
    driver_->RunFrames(40);
    const int points = int(renderer->Points().size());
    ASSERT_GT(points, 5);
    const int rings = trail->faceCount;
    EXPECT_EQ(int(trail->vertices.size()), 4 * rings);
    EXPECT_EQ(int(trail->triangles.size()), 24 * (rings - 1));
    // A segment for every ring built with two points to span.
    EXPECT_GE(Segments(), rings - 3);
    EXPECT_LE(Segments(), rings - 1);
    EXPECT_NEAR(renderer->transform().Position().x, piece->transform().Position().x, 1e-4f);

    // The piece goes: the renderer stays where it was, the tube and its segments stay (the point laid last still
    // gets its ring).
    scene().Destroy(piece->gameObject());
    driver_->RunFrames(2);
    const glm::vec3 last = renderer->transform().Position();
    const int segments = Segments();
    driver_->RunFrames(10);
    EXPECT_EQ(renderer->transform().Position(), last);
    EXPECT_EQ(Segments(), segments);
    EXPECT_EQ(int(trail->vertices.size()), 4 * trail->faceCount);
    // Not an exact match, since the last point may add its ring after the count was taken.
    EXPECT_GE(trail->faceCount, rings);

    // The handle turns false once the trail is gone, which the raw member pointer cannot show.
    engine::Handle<Trail> watched = trail;
    trail->Destroy();
    driver_->RunFrames(1);
    EXPECT_FALSE(watched);
}
