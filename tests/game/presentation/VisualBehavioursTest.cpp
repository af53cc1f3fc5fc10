/*
 * Runs small visual components on real scene objects and checks the transform, material or texture
 * they leave behind. The fixture's frames last 0.02 s, so expected values follow from frame
 * counts: five frames are 0.1 s. Each test sets the component's public fields, then runs frames,
 * queues input or calls a handler directly. Where a component must act at once, on being added or
 * disabled, the check comes before another frame runs.
 */
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/CoreFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/services/AnimationCurve.h"
#include "engine/services/Random.h"
#include "game/presentation/BoardRing.h"
#include "game/presentation/ConstrainForward.h"
#include "game/presentation/DuoImageConstraint.h"
#include "game/presentation/GluttonyEat.h"
#include "game/presentation/Jitter.h"
#include "game/presentation/RotateColors.h"
#include "game/presentation/RotateRandomlyOnEnabled.h"
#include "game/presentation/ScaleOnAppear.h"
#include "game/presentation/ScaleOnEnter.h"
#include "game/presentation/VoidOutlines.h"
#include "game/presentation/WorldOrient.h"

namespace {
// Each call makes a new material, so a colour or float set through one renderer cannot show up on
// another test object.
engine::MeshRenderer* Quad(engine::GameObject* go) {
    return go->AddComponent<engine::MeshRenderer>(engine::Mesh::Quad(), std::make_shared<engine::Material>());
}
}  // namespace

using VisualBehavioursTest = CoreFixture;

// The scale is already zero right after AddComponent, before a frame has run, so the card cannot
// flash at full size. The later checks allow 0.02 because scaling ends near the target, not
// necessarily on it.
TEST_F(VisualBehavioursTest, ScaleOnAppearGrowsFromNothingToFullScaleInAboutAThirdOfASecondThenStops) {
    auto* go = scene().CreateObject("Card");
    auto* appear = go->AddComponent<ScaleOnAppear>();
    EXPECT_EQ(go->transform().LocalScale(), glm::vec3(0.0f));
    const double start = engine::Time::TimeSinceStart();
    ASSERT_TRUE(driver_->RunUntil([&] { return !appear->scaling; }, 100));
    // sqrt(3) / 5 s to cover the diagonal from zero to (1, 1, 1).
    EXPECT_NEAR(engine::Time::TimeSinceStart() - start, std::sqrt(3.0) / 5.0, 0.03);
    EXPECT_NEAR(go->transform().LocalScale().x, 1.0f, 0.02f);

    // Popped large and restarted, it shrinks back; asked to leave, it shrinks away and deactivates.
    go->transform().SetLocalScale(glm::vec3(1.5f));
    // This has to raise the scaling flag before returning; otherwise the wait below could end at
    // once with the scale still 1.5.
    appear->Scaling();
    ASSERT_TRUE(driver_->RunUntil([&] { return !appear->scaling; }, 100));
    EXPECT_NEAR(go->transform().LocalScale().y, 1.0f, 0.02f);
    // DelayDeactivate is a routine, so it needs StartRoutine to advance over frames. The object's
    // own active flag marks its end, and the remaining scale need only be small.
    appear->StartRoutine(appear->DelayDeactivate());
    ASSERT_TRUE(driver_->RunUntil([&] { return !go->ActiveSelf(); }, 100));
    EXPECT_LT(glm::length(go->transform().LocalScale()), 0.1f);
}

TEST_F(VisualBehavioursTest, ScaleOnEnterSwellsUnderThePointerFromItsOwnOrAUnitScale) {
    for (float start : {0.0f, 2.0f}) {
        auto* go = scene().CreateObject("Button");
        go->transform().SetLocalScale(glm::vec3(start));
        auto* enter = go->AddComponent<ScaleOnEnter>();
        driver_->RunFrames(1);
        // A starting scale of zero is replaced by one as the resting scale; otherwise leaving the
        // button would shrink it to nothing.
        const glm::vec3 normal = start == 0.0f ? glm::vec3(1.0f) : glm::vec3(start);
        EXPECT_EQ(enter->defaultScale, normal) << start;
        enter->OnPointerEnter({});
        driver_->RunFrames(30);
        // The hover size is an absolute 1.15, not a factor: the button that starts at 2 also ends
        // at 1.15, not at 2.3.
        EXPECT_NEAR(go->transform().LocalScale().x, 1.15f, 1e-4f) << start;
        enter->OnPointerExit({});
        // No frame runs between the exit and this call, so the resting scale must be restored by
        // disabling itself, not by the gradual return.
        enter->SetEnabled(false);
        EXPECT_EQ(go->transform().LocalScale(), normal) << "back at once when disabled";
    }
}

TEST_F(VisualBehavioursTest, JitterShakesWithinItsAmplitudeAboutItsRestAndStaysPutWhenDisabled) {
    engine::Random::SetSeed(11);
    auto* go = scene().CreateObject("Shaky");
    go->transform().SetLocalPosition({1.0f, 2.0f, 3.0f});
    // The object stays off while the amplitude is set, so the component first wakes with 0.1 and
    // the rest position (1, 2, 3) in place.
    go->SetActive(false);
    auto* jitter = go->AddComponent<Jitter>();
    jitter->amplitude = 0.1f;
    go->SetActive(true);
    bool moved = false;
    for (int i = 0; i < 20; ++i) {
        driver_->RunFrames(1);
        const glm::vec3 d = go->transform().LocalPosition() - glm::vec3(1.0f, 2.0f, 3.0f);
        // The limit holds per axis, so the whole offset may be longer, up to about 0.17 at a
        // corner.
        EXPECT_LE(std::max({std::fabs(d.x), std::fabs(d.y), std::fabs(d.z)}), 0.1f + 1e-6f);
        moved = moved || glm::length(d) > 0.0f;
    }
    // Needed beside the limit above, which an object that never moved would also pass.
    EXPECT_TRUE(moved);
    // Disabling leaves the object at its last shaken position; it does not go back to rest.
    jitter->SetEnabled(false);
    const glm::vec3 left = go->transform().LocalPosition();
    driver_->RunFrames(10);
    EXPECT_EQ(go->transform().LocalPosition(), left);
}

TEST_F(VisualBehavioursTest, ColoursCycleAThirdApartAndTiltsStayWithinTwentyDegrees) {
    auto* go = scene().CreateObject("Rainbow");
    auto* colours = go->AddComponent<RotateColors>();
    colours->sprite = Quad(go);
    driver_->RunFrames(3);
    // The colours run on unscaled time, so the expected sine is taken from that clock. The
    // tolerance of 0.05 covers a reading a frame or two apart.
    const float t = float(engine::Time::UnscaledTimeSinceStart());
    EXPECT_NEAR(colours->r, (std::sin(t) + 1.0f) / 2.0f, 0.05f);
    // Each channel is (sine + 1) / 2, so the sum is 3 / 2 plus half of zero, which is 1.5 at any
    // moment.
    EXPECT_NEAR(colours->r + colours->g + colours->b, 1.5f, 1e-4f) << "three sines a third apart sum to nothing";
    EXPECT_EQ(colours->sprite->material->Color(), glm::vec4(colours->r, colours->g, colours->b, 1.0f));

    // The tilt is applied as the component is added, so no frame is needed. Twenty objects give
    // twenty random draws to hold against the limit.
    for (int i = 0; i < 20; ++i) {
        auto* tilted = scene().CreateObject("Tilted");
        tilted->AddComponent<RotateRandomlyOnEnabled>();
        const glm::vec3 euler = glm::degrees(glm::eulerAngles(tilted->transform().LocalRotation()));
        EXPECT_NEAR(euler.x, 0.0f, 1e-3f);
        EXPECT_NEAR(euler.y, 0.0f, 1e-3f);
        EXPECT_LE(std::fabs(euler.z), 20.0f + 1e-3f);
    }
}

TEST_F(VisualBehavioursTest, TheGluttonyMouthFadesInHoldsAndFadesOut) {
    auto* go = scene().CreateObject("Mouth");
    auto* eat = go->AddComponent<GluttonyEat>();
    eat->m = Quad(go);
    eat->fadeTime = 0.2f;
    eat->fadeOutTime = 0.4f;
    // The fallback of -1 lies outside every range checked below, so a property that was never
    // written fails the test.
    auto fade = [&] { return eat->m->material->GetFloat("_FadeIn", -1.0f); };
    driver_->RunFrames(5);  // 0.1 s
    // Halfway through the 0.2 s fade-in. One frame moves the value by 0.02 / 0.2 = 0.1, so the
    // tolerance forgives one frame of offset.
    EXPECT_NEAR(fade(), 0.5f, 0.11f);
    driver_->RunFrames(10);  // 0.3 s: holding
    const float held = fade();
    EXPECT_FALSE(eat->fadedOut);
    // The frames now add up to 5 + 10 + 26 = 41, or 0.82 s.
    driver_->RunFrames(26);  // past 0.8 s: the fade-out starts
    EXPECT_TRUE(eat->fadedOut);
    EXPECT_GE(held, 0.85f);
    // Another 0.5 s, enough for the whole 0.4 s fade-out.
    driver_->RunFrames(25);
    EXPECT_NEAR(fade(), 0.0f, 1e-4f);
}

TEST_F(VisualBehavioursTest, ABoardRingPlaysItsAlphaCurveAndRReplaysIt) {
    auto* go = scene().CreateObject("Ring");
    auto* ring = go->AddComponent<BoardRing>();
    ring->r = Quad(go);
    ring->r->material->SetColor(glm::vec4(0.2f, 0.4f, 0.6f, 1.0f));
    // The slopes of -1 match the drop from 1 to 0, so alpha falls in a straight line, and the time
    // field below stretches the curve over half a second.
    ring->anim = engine::AnimationCurve({{0.0f, 1.0f, -1.0f, -1.0f}, {1.0f, 0.0f, -1.0f, -1.0f}});
    ring->time = 0.5f;
    driver_->RunFrames(25);  // 0.5 s: the curve's end
    EXPECT_NEAR(ring->r->material->Color().a, 0.0f, 0.05f);
    EXPECT_NEAR(ring->r->material->Color().b, 0.6f, 1e-6f) << "colour kept";
    // The press gets a frame of its own before the release is queued, so the ring can see it. At
    // most two frames have then passed since the restart: 0.04 of 0.5 s, leaving alpha near 0.92.
    engine::Input::QueueKey(engine::KeyCode::R, true);
    driver_->RunFrames(1);
    engine::Input::QueueKey(engine::KeyCode::R, false);
    driver_->RunFrames(1);
    EXPECT_GT(ring->r->material->Color().a, 0.9f);
}

TEST_F(VisualBehavioursTest, OrientationConstraintsHoldAgainstATurnedParent) {
    auto* grand = scene().CreateObject("Icon");
    // The two turns use different axes so the constraints can be told apart. The grandparent's up
    // is about (-0.5, 0.87, 0), which differs from both the world's up and the parent's.
    grand->transform().SetRotation(glm::angleAxis(glm::radians(30.0f), glm::vec3(0, 0, 1)));
    auto* parent = scene().CreateObject("Tags", &grand->transform());
    parent->transform().SetLocalRotation(glm::angleAxis(glm::radians(50.0f), glm::vec3(1, 0, 0)));
    auto* forward = scene().CreateObject("Forward", &parent->transform());
    forward->AddComponent<ConstrainForward>();
    auto* upright = scene().CreateObject("Upright", &parent->transform());
    upright->AddComponent<WorldOrient>();
    auto* duo = scene().CreateObject("Duo", &parent->transform());
    duo->AddComponent<DuoImageConstraint>();
    driver_->RunFrames(1);
    auto near = [](glm::vec3 a, glm::vec3 b) { return glm::length(a - b) < 1e-4f; };
    EXPECT_TRUE(near(forward->transform().Forward(), {0, 0, 1}));
    EXPECT_TRUE(near(upright->transform().Up(), {0, 1, 0}));
    // This one follows its grandparent's up direction, ignoring the parent's tilt, while the two
    // above hold to world axes.
    EXPECT_TRUE(near(duo->transform().Up(), grand->transform().Up()));
}

TEST_F(VisualBehavioursTest, TheVoidOutlinesFollowTheScreensSizeThroughTheirCamerasTexture) {
    // The screen size is shared by all tests in the process, so it is remembered here and put back
    // on the last line.
    const int width = engine::Screen::Width(), height = engine::Screen::Height();
    engine::Screen::SetSize(640, 360);
    auto* camObject = scene().CreateObject("OutlineCamera");
    auto* camera = camObject->AddComponent<engine::Camera>();
    auto* go = scene().CreateObject("Outlines");
    auto* outlines = go->AddComponent<VoidOutlines>();
    outlines->c = camera;
    outlines->plane = Quad(go);
    driver_->RunFrames(1);
    ASSERT_TRUE(outlines->rt);
    EXPECT_EQ(outlines->rt->Width(), 640);
    EXPECT_EQ(camera->targetTexture, outlines->rt);
    EXPECT_EQ(outlines->plane->material->GetTexture("_MainTex"), outlines->rt);
    // Kept to prove identity: a texture rebuilt at the same size each frame would pass the size
    // check but not the comparison below.
    auto first = outlines->rt;
    driver_->RunFrames(1);
    EXPECT_EQ(outlines->rt, first) << "kept while the screen keeps its size";
    engine::Screen::SetSize(800, 600);
    driver_->RunFrames(1);
    EXPECT_EQ(outlines->rt->Height(), 600);
    // After a resize the camera must be pointed at the new texture too, or it would go on drawing
    // into the old one.
    EXPECT_EQ(camera->targetTexture, outlines->rt);
    engine::Screen::SetSize(width, height);
}
