/*
 * Checks the world-space boxes that colliders report against extents worked out by hand from shape
 * size and object transform, with no physics step run. The sphere's box is then reused to check
 * distance and nearest-point lookups on Bounds.
 */
#include <glm/gtc/quaternion.hpp>

#include "PhysicsFixture.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CylinderCollider.h"
#include "engine/physics/SphereCollider.h"

using namespace engine;

TEST_F(PhysicsFixture, AColliderKnowsTheWorldBoxOfItsShapeAndItsNearestPoint) {
    auto* boxObject = scene().CreateObject("Box");
    boxObject->transform().SetPosition({1.0f, 0.0f, -1.0f});
    boxObject->transform().SetLocalScale({2.0f, 1.0f, 1.0f});
    auto* box = boxObject->AddComponent<BoxCollider>();
    box->SetSize({0.5f, 0.2f, 0.4f});
    box->SetEnabled(false);  // the box is read from the shape, in the world or not
    Bounds b = box->WorldBounds();
    // Width is size times scale, 0.5 * 2 = 1.0, centred on x = 1, hence 0.5 to 1.5.
    EXPECT_NEAR(b.min.x, 0.5f, 1e-4f);
    EXPECT_NEAR(b.max.x, 1.5f, 1e-4f);
    EXPECT_NEAR(b.min.z, -1.2f, 1e-4f);
    EXPECT_NEAR(b.max.y, 0.1f, 1e-4f);

    // Turned a quarter about the vertical, its long side lies along z.
    boxObject->transform().SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
    b = box->WorldBounds();
    EXPECT_NEAR(b.Size().x, 0.4f, 1e-4f);
    EXPECT_NEAR(b.Size().z, 1.0f, 1e-4f);

    auto* ball = scene().CreateObject("Ball")->AddComponent<SphereCollider>();
    ball->SetRadius(0.25f);
    b = ball->WorldBounds();
    EXPECT_NEAR(b.max.x, 0.25f, 1e-4f) << "a sphere's margin is its radius, not padding";

    struct Case {
        glm::vec3 p;
        float distance;
    };
    // The ball's box spans -0.25 to 0.25 on each axis. Points inside or on a face are at 0; the
    // last lies 3 beyond in y and 4 in z, so sqrt(9 + 16) = 5.
    const Case cases[] = {{{0.0f, 0.0f, 0.0f}, 0.0f}, {{0.25f, 0.0f, 0.0f}, 0.0f}, {{1.25f, 0.0f, 0.0f}, 1.0f},
                          {{0.25f, 0.25f + 3.0f, 0.25f + 4.0f}, 5.0f}};
    for (const Case& c : cases) EXPECT_NEAR(std::sqrt(b.SqrDistance(c.p)), c.distance, 1e-4f);
    EXPECT_EQ(b.ClosestPoint({2.0f, 0.1f, -3.0f}), glm::vec3(0.25f, 0.1f, -0.25f));
}

TEST_F(PhysicsFixture, AThinBoxAndACylinderHaveTheirOwnExtentsAsTheirBox) {
    auto* thin = scene().CreateObject("Thin")->AddComponent<BoxCollider>();
    // Half of 0.002 is 0.001, and the 1e-6 tolerance leaves no room for a collision margin around
    // so thin a shape.
    thin->SetSize({1.0f, 0.002f, 0.4f});
    Bounds b = thin->WorldBounds();
    EXPECT_NEAR(b.max.x, 0.5f, 1e-6f);
    EXPECT_NEAR(b.max.y, 0.001f, 1e-6f);
    auto* can = scene().CreateObject("Can")->AddComponent<CylinderCollider>();
    can->SetRadius(0.3f);
    can->SetHeight(0.1f);
    b = can->WorldBounds();
    EXPECT_NEAR(b.max.x, 0.3f, 1e-5f);
    EXPECT_NEAR(b.max.y, 0.05f, 1e-5f);
}
