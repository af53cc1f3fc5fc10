/*
 * Covers three camera behaviours: a rig that eases a camera between anchors and reports which one
 * it has reached, a component that sets field of view and tilt on start-up, and one that
 * letterboxes the viewport to a fixed shape. Each test assembles its components by hand, runs
 * frames, and reads the camera or its transform. The screen size is global, so teardown resets it
 * for the tests that follow.
 */
#include <cmath>
#include <filesystem>
#include <limits>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/services/Random.h"
#include "engine/services/Settings.h"
#include "game/presentation/CameraOrientation.h"
#include "game/presentation/CameraShake.h"
#include "game/presentation/FixedAspectRatio.h"
#include "game/presentation/GameCamera.h"
#include "tests/engine/core/CoreFixture.h"

namespace {

// Every draw is the top of its range, so each offset is exactly +amplitude × envelope.
struct TopOfRange : engine::Random {
    std::uint32_t NextUInt() override { return 0xFFFFFFFFu; }
};

}  // namespace

class CameraTest : public CoreFixture {
protected:
    void TearDown() override {
        engine::Screen::ResetForTests();
        CoreFixture::TearDown();
    }
};

TEST_F(CameraTest, RigReportsTheAnchorItReaches) {
    // Anchors carry both a position and a tilt about the x axis; the rig brings the camera to
    // both.
    auto anchor = [&](const char* name, glm::vec3 p, float tilt) {
        engine::GameObject* go = scene().CreateObject(name);
        go->transform().SetPosition(p);
        go->transform().SetLocalRotation(glm::angleAxis(glm::radians(tilt), glm::vec3(1, 0, 0)));
        return go;
    };
    engine::GameObject* rig = scene().CreateObject("Rig");
    GameCamera* gc = rig->AddComponent<GameCamera>();
    engine::GameObject* camObject = scene().CreateObject("Camera");
    gc->c = camObject->AddComponent<engine::Camera>();
    gc->upperCameraPos = anchor("Upper", {0, 3, -2}, 70.0f);
    gc->lowerCameraPos = anchor("Lower", {0, 1, -3}, 20.0f);
    gc->artifactCameraPos = anchor("Artifacts", {2, 3, 0}, 80.0f);
    gc->smoothTime = 0.1f;
    // Puts the camera on the upper anchor, so the first frame should report UPPER without any
    // travel.
    camObject->transform().SetPosition({0, 3, -2});
    EXPECT_EQ(GameCamera::Instance.Get(), gc);

    driver_->RunFrames(1);
    EXPECT_EQ(gc->CameraState(), CameraState::UPPER);

    gc->DesiredCameraState = CameraState::LOWER;
    driver_->RunFrames(2);
    // Two frames are too few to arrive, so the reported state has left UPPER but is not yet LOWER.
    EXPECT_EQ(gc->CameraState(), CameraState::BETWEEN);
    EXPECT_TRUE(driver_->RunUntil([&] { return gc->CameraState() == CameraState::LOWER; }, 200));
    // The state can report arrival before the rotation has settled, so the tilt gets sixty more
    // frames before it is compared.
    driver_->RunFrames(60);
    EXPECT_NEAR(glm::degrees(glm::pitch(camObject->transform().LocalRotation())), 20.0f, 0.1f);

    // BETWEEN moves to the artifacts anchor too.
    gc->DesiredCameraState = CameraState::BETWEEN;
    // BETWEEN is accepted as a request but is not what gets reported on arrival: the rig then
    // reads ARTIFACTS.
    EXPECT_TRUE(driver_->RunUntil([&] { return gc->CameraState() == CameraState::ARTIFACTS; }, 200));
}

TEST_F(CameraTest, OrientationAndViewport) {
    engine::GameObject* camObject = scene().CreateObject("Camera");
    auto* camera = camObject->AddComponent<engine::Camera>();
    auto* voidCamera = scene().CreateObject("Void")->AddComponent<engine::Camera>();
    auto* orientation = camObject->AddComponent<CameraOrientation>();
    orientation->c = camera;
    // The second camera is on a separate object and reaches the component only through this field;
    // its field of view must match the main one.
    orientation->voidCamera = voidCamera;
    driver_->RunFrames(1);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 38.0f);
    EXPECT_FLOAT_EQ(voidCamera->fieldOfView, 38.0f);
    EXPECT_NEAR(glm::degrees(glm::pitch(camObject->transform().LocalRotation())), 70.0f, 1e-3f);

    struct Case {
        int w, h;
        glm::vec4 rect;
    };
    // The viewport keeps 16:9. At 2400×1080 the picture is 1920 wide, 0.8 of the screen, leaving
    // 0.1 on each side. At 1080×1920 it is 607.5 high, 0.31640625 of the screen, and the rest is
    // split above and below.
    const Case cases[] = {
        {1920, 1080, {0, 0, 1, 1}},
        {2400, 1080, {0.1f, 0, 0.8f, 1}},
        {1080, 1920, {0, (1.0f - 0.31640625f) / 2.0f, 1, 0.31640625f}},
    };
    for (const Case& c : cases) {
        // Set before the component exists, so its first frame already sees this case's size.
        engine::Screen::SetSize(c.w, c.h);
        // A fresh object for each case keeps the rectangle from an earlier size out of the result.
        engine::GameObject* go = scene().CreateObject("Aspect");
        auto* cam = go->AddComponent<engine::Camera>();
        go->AddComponent<FixedAspectRatio>();
        driver_->RunFrames(1);
        for (int i = 0; i < 4; ++i) EXPECT_NEAR(cam->rect[i], c.rect[i], 1e-5f) << c.w << "x" << c.h << " " << i;
    }
}
