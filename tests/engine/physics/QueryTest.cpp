/*
 * Checks raycasts, overlaps and capsule sweeps against one small scene whose objects line up along
 * +x: a disc, a trigger sphere and a wall, all on a board. Layer masks and the trigger flag take
 * the nearer objects out of a query, so the next one along should answer. No frames are run here;
 * transform changes reach the queries through SyncTransforms.
 */
#include "tests/engine/physics/PhysicsFixture.h"

#include <algorithm>

#include "engine/physics/CapsuleCollider.h"

using namespace engine;

class PhysicsQueryTest : public PhysicsFixture {
protected:
    // Along the x axis the disc's surface is at -0.05 and 0.05, the zone covers 0.3 to 0.5 and the
    // wall's face is at 0.8. Expected hits and distances in the tests come from these numbers, so
    // moving an object here changes them. The disc alone is put on layer 8, which lets a mask
    // leave it out.
    void SetUp() override {
        PhysicsFixture::SetUp();
        board = Board();
        wall = Wall(0.8f);
        disc = Disc(glm::vec3(0, 0, 0));
        disc->layer = 8;
        zone = scene().CreateObject("Zone");
        zone->transform().SetPosition(glm::vec3(0.4f, 0.05f, 0));
        auto* s = zone->AddComponent<SphereCollider>();
        s->SetRadius(0.1f);
        s->SetIsTrigger(true);
        // No step runs before the queries, so the positions set above are handed to the physics
        // world here.
        Physics::SyncTransforms();
    }
    GameObject *board, *wall, *disc, *zone;
};

TEST_F(PhysicsQueryTest, RaycastFindsTheNearestVisibleCollider) {
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(glm::vec3(-1, 0.05f, 0), glm::vec3(1, 0, 0), hit));
    EXPECT_EQ(hit.collider.Get(), disc->GetComponent<Collider>());
    EXPECT_EQ(hit.rigidbody.Get(), Body(disc));
    // On the surface to a fraction of a millimetre, facing the ray.
    EXPECT_NEAR(hit.point.x, -kDiscRadius, 2e-4f);
    EXPECT_NEAR(hit.normal.x, -1.0f, 1e-3f);
    // From x = -1 to the disc's near side at -0.05 is 0.95.
    EXPECT_NEAR(hit.distance, 1.0f - kDiscRadius, 2e-4f);

    struct Case {
        const char* name;
        std::uint32_t mask;
        bool triggers;
        GameObject* want;
    };
    const std::uint32_t noDisc = Physics::kAllLayers & ~(1u << 8);
    // Each case removes the nearest remaining object: the disc, then the zone by its trigger flag,
    // which leaves the wall. A null want stands for the disc.
    for (const Case& c : {Case{"all", Physics::kAllLayers, true, nullptr}, Case{"no disc", noDisc, true, zone},
                          Case{"no disc, no triggers", noDisc, false, wall}}) {
        GameObject* want = c.want ? c.want : disc;
        ASSERT_TRUE(Physics::Raycast(glm::vec3(-1, 0.05f, 0), glm::vec3(1, 0, 0), hit, 10.0f, c.mask, c.triggers))
            << c.name;
        EXPECT_EQ(hit.collider->gameObject(), want) << c.name;
    }
    // A reach of 0.5 ends at x = -0.5, well before the disc.
    EXPECT_FALSE(Physics::Raycast(glm::vec3(-1, 0.05f, 0), glm::vec3(1, 0, 0), hit, 0.5f));  // too short
    EXPECT_FALSE(Physics::Raycast(glm::vec3(-1, 0.05f, 0), glm::vec3(0), hit));               // no direction
}

// One pass along a ray answers each query as a raycast of its own would, the same collider, point and distance,
// whichever order the queries come in; a query that sees nothing on the ray is left without a collider.
TEST_F(PhysicsQueryTest, OneRayWithSeveralQueriesGivesEachTheHitOfItsOwnRaycast) {
    const std::uint32_t noDisc = Physics::kAllLayers & ~(1u << 8);
    const std::uint32_t nothing = 1u << 30;
    using Query = PhysicsWorld::RayQuery;
    // In this order the answers are the wall, the disc, nothing and the zone, so near and far hits
    // are mixed and a miss sits between them. Reversing the list checks that no query's answer
    // depends on those before it.
    const std::vector<Query> queries = {{noDisc, false}, {Physics::kAllLayers, true}, {nothing, true}, {noDisc, true}};
    const glm::vec3 from(-1, 0.05f, 0), along(1, 0, 0);
    for (bool reversed : {false, true}) {
        SCOPED_TRACE(reversed ? "reversed" : "in order");
        std::vector<Query> asked = queries;
        if (reversed) std::reverse(asked.begin(), asked.end());
        std::vector<RaycastHit> hits(asked.size());
        // The return value counts the queries that hit something: three of the four, as no object
        // is on layer 30.
        EXPECT_EQ(Physics::RaycastEach(from, along, 10.0f, asked, hits), 3);
        for (std::size_t i = 0; i < asked.size(); ++i) {
            RaycastHit own;
            const bool found = Physics::Raycast(from, along, own, 10.0f, asked[i].layerMask, asked[i].hitTriggers);
            ASSERT_EQ(bool(hits[i].collider), found) << i;
            if (!found) continue;
            EXPECT_EQ(hits[i].collider.Get(), own.collider.Get()) << i;
            // Exact equality, not a tolerance: the shared pass has to give the same bits as a
            // separate raycast.
            EXPECT_EQ(hits[i].point, own.point) << i;
            EXPECT_EQ(hits[i].normal, own.normal) << i;
            EXPECT_EQ(hits[i].distance, own.distance) << i;
        }
    }
    std::vector<RaycastHit> hits(1);
    EXPECT_EQ(Physics::RaycastEach(from, along, 0.5f, std::vector<Query>{{}}, hits), 0);  // too short
    EXPECT_FALSE(hits[0].collider);
}

TEST_F(PhysicsQueryTest, OverlapsListWhatTheyTouchByLayerAndTriggerFlag) {
    // Sorted, so the checks don't depend on the order in which overlaps are listed.
    auto names = [](const std::vector<Collider*>& cs) {
        std::vector<std::string> out;
        for (Collider* c : cs) out.push_back(c->gameObject()->name);
        std::sort(out.begin(), out.end());
        return out;
    };
    using V = std::vector<std::string>;
    // The sphere reaches from x = 0 to 0.4 and below y = 0, so it touches disc, zone and board but
    // not the wall at 0.8.
    EXPECT_EQ(names(Physics::OverlapSphere(glm::vec3(0.2f, 0.05f, 0), 0.2f)), (V{"Board", "Disc", "Zone"}));
    EXPECT_EQ(names(Physics::OverlapSphere(glm::vec3(0.2f, 0.05f, 0), 0.2f, Physics::kAllLayers, false)),
              (V{"Board", "Disc"}));
    EXPECT_EQ(names(Physics::OverlapSphere(glm::vec3(0.2f, 0.05f, 0), 0.2f, 1u << 8)), (V{"Disc"}));
    // Its lowest point is y = 0.4, above the zone's top at 0.15 and the disc's at 0.1.
    EXPECT_EQ(names(Physics::OverlapSphere(glm::vec3(0.2f, 0.5f, 0), 0.1f)), V{});
    // A capsule lying across the board above its surface, reaching from the disc to the wall.
    EXPECT_EQ(names(Physics::OverlapCapsule(glm::vec3(0, 0.06f, 0), glm::vec3(0.77f, 0.06f, 0), 0.05f)),
              (V{"Disc", "Wall", "Zone"}));
    // This one spans x = 0.18 to 0.27, in the gap between the disc (0.05) and the zone (0.3), and
    // its underside at y = 0.04 clears the board.
    EXPECT_EQ(names(Physics::OverlapCapsule(glm::vec3(0.2f, 0.06f, 0), glm::vec3(0.25f, 0.06f, 0), 0.02f)), V{});
}

TEST_F(PhysicsQueryTest, CapsuleSweepStopsAtTheFirstSurface) {
    RaycastHit hit;
    // An upright capsule of radius 0.02 swept along +x from x = -0.5.
    glm::vec3 p0(-0.5f, 0.04f, 0), p1(-0.5f, 0.08f, 0);
    ASSERT_TRUE(Physics::CapsuleCast(p0, p1, 0.02f, glm::vec3(1, 0, 0), hit, 5.0f));
    EXPECT_EQ(hit.collider->gameObject(), disc);
    // Distance is how far the capsule travels, not how far its axis is from the surface: 0.5 -
    // 0.05 - 0.02 = 0.43.
    EXPECT_NEAR(hit.distance, 0.5f - kDiscRadius - 0.02f, 2e-3f);
    EXPECT_NEAR(hit.normal.x, -1.0f, 1e-2f);
    ASSERT_TRUE(Physics::CapsuleCast(p0, p1, 0.02f, glm::vec3(1, 0, 0), hit, 5.0f, ~(1u << 8), false));
    EXPECT_EQ(hit.collider->gameObject(), wall);
    // The capsule needs 0.43 to touch the disc, so a sweep of 0.3 finds nothing.
    EXPECT_FALSE(Physics::CapsuleCast(p0, p1, 0.02f, glm::vec3(1, 0, 0), hit, 0.3f));
}

TEST_F(PhysicsQueryTest, QueriesSeeMovedObjectsAfterSyncTransforms) {
    disc->transform().SetPosition(glm::vec3(0, 0.05f, 0.5f));
    Physics::SyncTransforms();
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(glm::vec3(-1, 0.05f, 0.5f), glm::vec3(1, 0, 0), hit));
    EXPECT_EQ(hit.collider->gameObject(), disc);
    // A new collider is seen at once, an inactive one never.
    GameObject* post = scene().CreateObject("Post");
    // Off the line of the disc and zone, so only the post stands between the ray's start and the
    // wall.
    post->transform().SetPosition(glm::vec3(-0.5f, 0.05f, -0.5f));
    post->AddComponent<CapsuleCollider>()->SetRadius(0.05f);
    ASSERT_TRUE(Physics::Raycast(glm::vec3(-1, 0.05f, -0.5f), glm::vec3(1, 0, 0), hit));
    EXPECT_EQ(hit.collider->gameObject(), post);
    post->SetActive(false);
    ASSERT_TRUE(Physics::Raycast(glm::vec3(-1, 0.05f, -0.5f), glm::vec3(1, 0, 0), hit));
    // The wall is 4 long in z, so the ray at z = -0.5 still meets it once the post is inactive,
    // with no SyncTransforms in between.
    EXPECT_EQ(hit.collider->gameObject(), wall);
}
