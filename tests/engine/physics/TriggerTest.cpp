#include "tests/engine/physics/PhysicsFixture.h"

#include "engine/physics/PhysicsWorld.h"

using namespace engine;

namespace {
SphereCollider* SphereTrigger(GameObject* go, float radius) {
    auto* s = go->AddComponent<SphereCollider>();
    s->SetRadius(radius);
    s->SetIsTrigger(true);
    return s;
}
}  // namespace

TEST_F(PhysicsFixture, DiscCrossingASphereTriggerEntersAndExitsOnce) {
    Board();
    GameObject* zone = scene().CreateObject("Zone");
    zone->transform().SetPosition(glm::vec3(0.5f, 0.05f, 0));
    SphereCollider* trigger = SphereTrigger(zone, 0.15f);
    auto* zoneLog = zone->AddComponent<ContactLog>();
    GameObject* disc = Disc(glm::vec3(0, 0, 0), glm::vec3(2.0f, 0, 0));
    auto* discLog = disc->AddComponent<ContactLog>();

    Run(60);
    EXPECT_EQ(zoneLog->Count("trigger-enter"), 1);
    EXPECT_EQ(zoneLog->Count("trigger-exit"), 1);
    EXPECT_EQ(discLog->Count("trigger-enter"), 1);
    EXPECT_EQ(discLog->Count("trigger-exit"), 1);
    EXPECT_EQ(discLog->Count("enter"), 0);  // a trigger never makes a contact
    ASSERT_FALSE(zoneLog->entries.empty());
    EXPECT_EQ(zoneLog->entries[0].other, disc->GetComponent<Collider>());
    EXPECT_EQ(discLog->entries[0].other, trigger);
    EXPECT_LT(zoneLog->entries[0].frame, zoneLog->entries[1].frame);
    // It passed through untouched.
    EXPECT_FLOAT_EQ(Body(disc)->Velocity().x, 2.0f);
}

TEST_F(PhysicsFixture, TwoTriggersRidingOnDiscsSeeEachOther) {
    Board();
    // An aura riding on a disc, and another disc that is seen through a trigger of its own.
    GameObject* host = Disc(glm::vec3(0, 0, 0), glm::vec3(0), "Host");
    GameObject* aura = scene().CreateObject("Aura");
    aura->transform().SetPosition(glm::vec3(0, 0.05f, 0));
    aura->transform().SetParent(&host->transform());
    SphereCollider* auraTrigger = SphereTrigger(aura, 0.25f);
    auto* auraLog = aura->AddComponent<ContactLog>();

    GameObject* visitor = Disc(glm::vec3(-0.8f, 0, 0.12f), glm::vec3(2.0f, 0, 0), "Visitor");
    GameObject* feeler = scene().CreateObject("Feeler", &visitor->transform());
    SphereCollider* feelerTrigger = SphereTrigger(feeler, 0.04f);
    auto* feelerLog = feeler->AddComponent<ContactLog>();

    Run(60);
    std::vector<Collider*> seenByAura;
    for (const auto& e : auraLog->entries) seenByAura.push_back(e.other);
    // The aura sees the visitor's disc and its trigger, each entering and leaving once; never its own host.
    EXPECT_EQ(auraLog->Count("trigger-enter"), 2);
    EXPECT_EQ(auraLog->Count("trigger-exit"), 2);
    EXPECT_EQ(std::count(seenByAura.begin(), seenByAura.end(), feelerTrigger), 2);
    EXPECT_EQ(std::count(seenByAura.begin(), seenByAura.end(), host->GetComponent<Collider>()), 0);
    EXPECT_EQ(feelerLog->Count("trigger-enter"), 1);
    ASSERT_GE(feelerLog->entries.size(), 1u);
    EXPECT_EQ(feelerLog->entries[0].other, auraTrigger);
    EXPECT_TRUE(feelerLog->entries[0].other->IsTrigger());
    EXPECT_EQ(auraTrigger->AttachedRigidbody(), Body(host));
}

TEST_F(PhysicsFixture, ATriggerGrowingOverASleepingDiscStillSeesIt) {
    Board();
    GameObject* disc = Disc(glm::vec3(0.4f, 0, 0));
    GameObject* zone = scene().CreateObject("Zone");
    zone->transform().SetPosition(glm::vec3(0, 0.05f, 0));
    SphereCollider* trigger = SphereTrigger(zone, 0.1f);
    auto* log = zone->AddComponent<ContactLog>();
    Run(150);  // long enough for the disc to fall asleep
    EXPECT_EQ(log->Count("trigger-enter"), 0);
    trigger->SetRadius(0.5f);
    Run(2);
    EXPECT_EQ(log->Count("trigger-enter"), 1);
    trigger->SetRadius(0.2f);
    Run(2);
    EXPECT_EQ(log->Count("trigger-exit"), 1);
    (void)disc;
}

TEST_F(PhysicsFixture, ASensorMeetsOnlyTheLayersItMayAndNeverItsOwnBody) {
    constexpr int kSolid = 8, kSensor = 9, kAura = 10;
    Board();
    for (int layer : {0, kSolid, kSensor}) Physics::IgnoreLayerCollision(kSensor, layer);
    auto sensed = [&](const glm::vec3& at, const glm::vec3& velocity, const char* name) {
        GameObject* disc = Disc(at, velocity, name);
        disc->layer = kSolid;
        GameObject* sensor = scene().CreateObject("Sensor", &disc->transform());
        sensor->layer = kSensor;
        SphereTrigger(sensor, kDiscRadius);
        return disc;
    };
    // Two touching discs: their solids meet each other and the board; their sensors meet nothing here.
    sensed(glm::vec3(0, 0, 0), glm::vec3(0), "A");
    sensed(glm::vec3(2 * kDiscRadius - 0.0005f, 0, 0), glm::vec3(0), "B");
    GameObject* aura = scene().CreateObject("Aura");
    aura->layer = kAura;
    aura->transform().SetPosition(glm::vec3(-0.8f, 0.05f, 0));
    SphereTrigger(aura, 0.1f);
    auto* auraLog = aura->AddComponent<ContactLog>();
    Run(2);
    PhysicsWorld* world = PhysicsWorld::For(&scene());
    EXPECT_EQ(world->PairCount(), 3u);
    EXPECT_EQ(auraLog->Count("trigger-enter"), 0);

    // Moved over the discs, the aura meets both solids and both sensors, through four new pairs.
    aura->transform().SetPosition(glm::vec3(0, 0.05f, 0));
    Run(2);
    EXPECT_EQ(world->PairCount(), 7u);
    EXPECT_EQ(auraLog->Count("trigger-enter"), 4);

    // A matrix changed at run time is asked again: sensors that may meet each other do.
    Physics::IgnoreLayerCollision(kSensor, kSensor, false);
    Run(2);
    EXPECT_EQ(world->PairCount(), 8u);
}

// With nothing of a layer it may meet in the world, a sensor is kept out of Bullet's steps; queries, arrivals and
// matrix changes still find it where its body has taken it.
TEST_F(PhysicsFixture, ASensorWithNothingToMeetIsStillFoundByQueriesArrivalsAndTheMatrix) {
    constexpr int kSolid = 8, kSensor = 9, kAura = 10;
    Board();
    for (int layer = 0; layer < 32; ++layer)
        if (layer != kAura) Physics::IgnoreLayerCollision(kSensor, layer);
    GameObject* disc = Disc(glm::vec3(0, 0, 0), glm::vec3(0.5f, 0, 0), "Carrier");
    disc->layer = kSolid;
    GameObject* sensorObject = scene().CreateObject("Sensor", &disc->transform());
    sensorObject->layer = kSensor;
    SphereCollider* sensor = SphereTrigger(sensorObject, 3 * kDiscRadius);
    auto* sensorLog = sensorObject->AddComponent<ContactLog>();
    Run(10);
    const glm::vec3 at = disc->transform().Position();
    ASSERT_GT(at.x, 0.05f);

    RaycastHit hit;
    const std::uint32_t sensorLayer = 1u << kSensor;
    EXPECT_TRUE(Physics::Raycast(at + glm::vec3(0.12f, 1, 0), glm::vec3(0, -1, 0), hit, 5.0f, sensorLayer, true));
    EXPECT_EQ(hit.collider, sensor);
    EXPECT_FALSE(Physics::Raycast(at + glm::vec3(0.2f, 1, 0), glm::vec3(0, -1, 0), hit, 5.0f, sensorLayer, true));
    EXPECT_FALSE(Physics::Raycast(at + glm::vec3(0.12f, 1, 0), glm::vec3(0, -1, 0), hit, 5.0f, sensorLayer, false));
    EXPECT_EQ(Physics::OverlapSphere(at, 0.01f, sensorLayer).size(), 1u);

    Body(disc)->SetVelocity(glm::vec3(0));
    Run(2);
    const glm::vec3 still = disc->transform().Position();
    GameObject* aura = scene().CreateObject("Aura");
    aura->layer = kAura;
    aura->transform().SetPosition(still + glm::vec3(0.2f, 0, 0));
    SphereCollider* auraTrigger = SphereTrigger(aura, 0.1f);
    Run(2);
    ASSERT_EQ(sensorLog->Count("trigger-enter"), 1);
    EXPECT_EQ(sensorLog->entries[0].other, auraTrigger);
    auraTrigger->SetEnabled(false);
    Run(2);
    EXPECT_EQ(sensorLog->Count("trigger-exit"), 1);

    // Another disc within the sensor's reach but not touching the carrier: seen once the matrix lets the sensor
    // meet solids.
    GameObject* other = Disc(still + glm::vec3(0.17f, 0, 0), glm::vec3(0), "Neighbour");
    other->layer = kSolid;
    Run(2);
    EXPECT_EQ(sensorLog->Count("trigger-enter"), 1);
    Physics::IgnoreLayerCollision(kSensor, kSolid, false);
    Run(2);
    ASSERT_EQ(sensorLog->Count("trigger-enter"), 2);
    EXPECT_EQ(sensorLog->entries.back().other, other->GetComponent<Collider>());
}
