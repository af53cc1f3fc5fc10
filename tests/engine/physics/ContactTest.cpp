#include "tests/engine/physics/PhysicsFixture.h"

#include "engine/core/Scene.h"

using namespace engine;

TEST_F(PhysicsFixture, DiscSlidesSlowsByItsHookAndBouncesOffAWall) {
    Board();
    GameObject* wall = Wall(0.5f);
    GameObject* disc = Disc(glm::vec3(0, 0, 0), glm::vec3(2.0f, 0, 0));
    disc->AddComponent<Decelerate>()->resistance = 1.0f;
    auto* log = disc->AddComponent<ContactLog>();
    auto* wallLog = wall->AddComponent<ContactLog>();

    Run(5);
    // Five steps of 1 m/s² off 2 m/s, nothing else slowing it (a frictionless board).
    EXPECT_NEAR(Body(disc)->Velocity().x, 2.0f - 5 * 0.02f, 1e-4f);
    EXPECT_FLOAT_EQ(Body(disc)->Velocity().y, 0.0f);
    EXPECT_GT(disc->transform().Position().x, 0.15f);
    EXPECT_EQ(log->entries.size(), 0u);

    Run(40);
    ASSERT_EQ(log->Count("enter"), 1);
    EXPECT_EQ(log->Count("exit"), 1);
    const auto& enter = log->entries[0];
    EXPECT_EQ(enter.other, wall->GetComponent<Collider>());
    // The normal points away from the wall, and the velocity already shows the bounce.
    EXPECT_LT(enter.normal.x, -0.99f);
    EXPECT_NEAR(enter.normal.y, 0.0f, 1e-3f);
    EXPECT_LT(enter.velocity.x, -1.0f);
    // The wall hears of it too, with the normal pointing away from the disc.
    ASSERT_EQ(wallLog->Count("enter"), 1);
    EXPECT_GT(wallLog->entries[0].normal.x, 0.99f);
    EXPECT_EQ(wallLog->Count("exit"), 1);
    EXPECT_LT(Body(disc)->Velocity().x, 0.0f);
    // The disc never left the board's plane.
    EXPECT_FLOAT_EQ(disc->transform().Position().y, 0.5f * kDiscHeight);
}

TEST_F(PhysicsFixture, TwoDiscsHitHeadOnAndStayOnTheBoard) {
    Board();
    GameObject* a = Disc(glm::vec3(-0.3f, 0, 0), glm::vec3(2.5f, 0, 0), "A");
    GameObject* b = Disc(glm::vec3(0.3f, 0, 0), glm::vec3(-2.5f, 0, 0), "B");
    auto* logA = a->AddComponent<ContactLog>();
    auto* logB = b->AddComponent<ContactLog>();
    Run(20);
    ASSERT_EQ(logA->Count("enter"), 1);
    ASSERT_EQ(logB->Count("enter"), 1);
    EXPECT_EQ(logA->Count("exit"), 1);
    EXPECT_EQ(logA->entries[0].other, b->GetComponent<Collider>());
    EXPECT_LT(logA->entries[0].normal.x, -0.99f);
    EXPECT_GT(logB->entries[0].normal.x, 0.99f);
    // Elastic discs of equal mass swap velocities; neither pops on top of the other.
    EXPECT_LT(Body(a)->Velocity().x, -2.4f);
    EXPECT_GT(Body(b)->Velocity().x, 2.4f);
    EXPECT_FLOAT_EQ(a->transform().Position().y, b->transform().Position().y);
}

TEST_F(PhysicsFixture, IgnoredPairsNeverTouch) {
    Board();
    GameObject* a = Disc(glm::vec3(-0.3f, 0, 0), glm::vec3(2.0f, 0, 0), "A");
    GameObject* b = Disc(glm::vec3(0.3f, 0, 0), glm::vec3(-2.0f, 0, 0), "B");
    auto* logA = a->AddComponent<ContactLog>();
    Physics::IgnoreCollision(*a->GetComponent<Collider>(), *b->GetComponent<Collider>());
    EXPECT_TRUE(Physics::GetIgnoreCollision(*b->GetComponent<Collider>(), *a->GetComponent<Collider>()));
    Run(30);
    EXPECT_EQ(logA->entries.size(), 0u);
    // They passed through each other untouched.
    EXPECT_FLOAT_EQ(Body(a)->Velocity().x, 2.0f);
    EXPECT_GT(a->transform().Position().x, b->transform().Position().x);
}

TEST_F(PhysicsFixture, IgnoringATouchingPairEndsIt) {
    Board();
    GameObject* a = Disc(glm::vec3(0, 0, 0), glm::vec3(0), "A");
    GameObject* b = Disc(glm::vec3(2 * kDiscRadius - 0.0005f, 0, 0), glm::vec3(0), "B");
    auto* logA = a->AddComponent<ContactLog>();
    Run(2);
    ASSERT_EQ(logA->Count("enter"), 1);
    Physics::IgnoreCollision(*a->GetComponent<Collider>(), *b->GetComponent<Collider>());
    Run(2);
    EXPECT_EQ(logA->Count("exit"), 1);
    Physics::IgnoreCollision(*a->GetComponent<Collider>(), *b->GetComponent<Collider>(), false);
    Run(2);
    EXPECT_EQ(logA->Count("enter"), 2);
}

TEST_F(PhysicsFixture, LayerMatrixFiltersContacts) {
    Board();
    GameObject* a = Disc(glm::vec3(-0.3f, 0, 0), glm::vec3(2.0f, 0, 0), "A");
    GameObject* b = Disc(glm::vec3(0.3f, 0, 0), glm::vec3(-2.0f, 0, 0), "B");
    a->layer = 8;
    b->layer = 9;
    Physics::IgnoreLayerCollision(8, 9);
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(9, 8));
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(8, 8));
    auto* logA = a->AddComponent<ContactLog>();
    Run(30);
    EXPECT_EQ(logA->entries.size(), 0u);
    EXPECT_FLOAT_EQ(Body(a)->Velocity().x, 2.0f);

    // Moving one of them to another layer brings the contacts back.
    b->layer = 10;
    Body(a)->SetVelocity(glm::vec3(-2.0f, 0, 0));
    Body(b)->SetVelocity(glm::vec3(2.0f, 0, 0));
    Run(30);
    EXPECT_EQ(logA->Count("enter"), 1);
}

TEST_F(PhysicsFixture, MaximumSpeedHoldsAgainstForcesAndBounces) {
    Board();
    Wall(0.5f);
    GameObject* disc = Disc(glm::vec3(0, 0, 0), glm::vec3(10.0f, 0, 0));
    Rigidbody* rb = Body(disc);
    rb->SetMaxLinearSpeed(1.5f);
    EXPECT_NEAR(glm::length(rb->Velocity()), 1.5f, 1e-5f);
    for (int i = 0; i < 60; ++i) {
        rb->AddForce(glm::vec3(50.0f, 0, 0));
        Run(1);
        EXPECT_LE(glm::length(rb->Velocity()), 1.5f + 1e-4f) << "frame " << i;
    }
    rb->SetMaxLinearSpeed(PhysicsTuning::kNoSpeedLimit);
    rb->SetVelocity(glm::vec3(-6.0f, 0, 0));
    EXPECT_FLOAT_EQ(rb->Velocity().x, -6.0f);
}

TEST_F(PhysicsFixture, KinematicBodiesAreNotMovedByContactsButPushWhenMoved) {
    Board();
    GameObject* pusher = Disc(glm::vec3(0, 0, 0), glm::vec3(0), "Pusher");
    Body(pusher)->SetIsKinematic(true);
    GameObject* disc = Disc(glm::vec3(0.4f, 0, 0), glm::vec3(-3.0f, 0, 0), "Disc");
    auto* log = pusher->AddComponent<ContactLog>();
    Run(20);
    EXPECT_EQ(log->Count("enter"), 1);
    EXPECT_EQ(pusher->transform().Position(), glm::vec3(0, 0.5f * kDiscHeight, 0));
    EXPECT_GT(Body(disc)->Velocity().x, 2.5f);  // it bounced off as off a wall

    // Moved at the next step, a kinematic body pushes what is in its way.
    Body(disc)->SetVelocity(glm::vec3(0));
    Body(disc)->SetPosition(glm::vec3(0.15f, 0.5f * kDiscHeight, 0));
    for (int i = 0; i < 10; ++i) {
        Body(pusher)->MovePosition(pusher->transform().Position() + glm::vec3(0.02f, 0, 0));
        Run(1);
    }
    EXPECT_NEAR(pusher->transform().Position().x, 0.2f, 1e-4f);
    EXPECT_GT(disc->transform().Position().x, 0.2f + 2 * kDiscRadius - 0.01f);
}

TEST_F(PhysicsFixture, DestroyingAnObjectInsideItsOwnContactCallbackIsSafe) {
    Board();
    GameObject* a = Disc(glm::vec3(-0.3f, 0, 0), glm::vec3(3.0f, 0, 0), "A");
    GameObject* b = Disc(glm::vec3(0.3f, 0, 0), glm::vec3(-3.0f, 0, 0), "B");
    auto* logA = a->AddComponent<ContactLog>();
    auto* logB = b->AddComponent<ContactLog>();
    Handle<GameObject> ha(a);
    logA->onEvent = [&](const std::string& what) {
        if (what == "enter") scene().Destroy(ha.Get());
    };
    Run(30);
    EXPECT_FALSE(ha);
    // B was told of the contact (it is dispatched after A's side) or not, but never of a dead collider's end.
    EXPECT_LE(logB->Count("enter"), 1);
    EXPECT_EQ(logB->Count("exit"), 0);
    EXPECT_EQ(Physics::World()->BodyCount(), 1u);
    // B flies on: it was bounced by the solver before the callbacks ran.
    EXPECT_GT(Body(b)->Velocity().x, 2.5f);
}

TEST_F(PhysicsFixture, DisablingATouchingColliderEndsItsContactForTheOtherSide) {
    Board();
    GameObject* a = Disc(glm::vec3(0, 0, 0), glm::vec3(0), "A");
    GameObject* b = Disc(glm::vec3(2 * kDiscRadius - 0.0005f, 0, 0), glm::vec3(0), "B");
    auto* logA = a->AddComponent<ContactLog>();
    auto* logB = b->AddComponent<ContactLog>();
    Run(2);
    ASSERT_EQ(logA->Count("enter"), 1);
    b->GetComponent<Collider>()->SetEnabled(false);
    Run(2);
    EXPECT_EQ(logA->Count("exit"), 1);
    EXPECT_EQ(logB->Count("exit"), 1);
    EXPECT_EQ(logA->entries.back().other, b->GetComponent<Collider>());

    // Deactivating an object ends its contacts the same way and it hears nothing while inactive.
    b->GetComponent<Collider>()->SetEnabled(true);
    Run(2);
    ASSERT_EQ(logA->Count("enter"), 2);
    b->SetActive(false);
    Run(2);
    EXPECT_EQ(logA->Count("exit"), 2);
    EXPECT_EQ(logB->Count("exit"), 1);
    Body(a)->SetVelocity(glm::vec3(1.0f, 0, 0));
    Run(10);
    EXPECT_EQ(logA->Count("enter"), 2);  // it passes where b was
}

TEST_F(PhysicsFixture, ChildCollidersJoinTheirParentsBody) {
    Board();
    // A dumbbell: two discs on child objects of one body.
    GameObject* body = scene().CreateObject("Dumbbell");
    body->transform().SetPosition(glm::vec3(0, 0.5f * kDiscHeight, 0));
    auto* rb = body->AddComponent<Rigidbody>();
    rb->SetConstraints(RigidbodyConstraints::FREEZE_POSITION_Y | RigidbodyConstraints::FREEZE_ROTATION);
    for (float z : {-0.2f, 0.2f}) {
        GameObject* end = scene().CreateObject("End", &body->transform());
        end->transform().SetLocalPosition(glm::vec3(0, 0, z));
        auto* c = end->AddComponent<CylinderCollider>();
        c->SetRadius(kDiscRadius);
        c->SetHeight(kDiscHeight);
        c->SetFriction(0.0f);
        EXPECT_EQ(c->AttachedRigidbody(), nullptr);  // joined at the next step
    }
    GameObject* wall = Wall(0.3f);
    auto* log = body->AddComponent<ContactLog>();
    rb->SetVelocity(glm::vec3(1.0f, 0, 0));
    Run(30);
    auto colliders = body->GetComponentsInChildren<Collider>();
    ASSERT_EQ(colliders.size(), 2u);
    EXPECT_EQ(colliders[0]->AttachedRigidbody(), rb);
    // Both ends reach the wall together; the body's object hears of each of its colliders' contacts.
    EXPECT_EQ(log->Count("enter"), 2);
    EXPECT_LT(rb->Velocity().x, 0.0f);
    EXPECT_EQ(Physics::World()->BodyCount(), 1u);
    (void)wall;
}

TEST_F(PhysicsFixture, ScaleRescalesTheShape) {
    Board();
    GameObject* disc = Disc(glm::vec3(0, 0, 0));
    RaycastHit hit;
    Physics::SyncTransforms();
    ASSERT_TRUE(Physics::Raycast(glm::vec3(1, 0.02f, 0), glm::vec3(-1, 0, 0), hit));
    EXPECT_NEAR(hit.point.x, kDiscRadius, 1e-4f);
    disc->transform().SetLocalScale(glm::vec3(3.0f, 1.0f, 3.0f));
    Physics::SyncTransforms();
    ASSERT_TRUE(Physics::Raycast(glm::vec3(1, 0.02f, 0), glm::vec3(-1, 0, 0), hit));
    EXPECT_NEAR(hit.point.x, 3 * kDiscRadius, 1e-4f);
}

TEST_F(PhysicsFixture, StaticCollidersFollowTheirTransform) {
    Board();
    GameObject* wall = Wall(0.5f);
    GameObject* disc = Disc(glm::vec3(0, 0, 0), glm::vec3(1.0f, 0, 0));
    auto* log = disc->AddComponent<ContactLog>();
    wall->transform().SetPosition(glm::vec3(5.0f, 0.1f, 0));  // out of the way before it is reached
    Run(40);
    EXPECT_EQ(log->Count("enter"), 0);
    EXPECT_GT(Body(disc)->Velocity().x, 0.99f);
}
