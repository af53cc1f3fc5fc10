/*
 * Checks the library look-at, the game's own look-at and the smoothed follower against one camera
 * tagged MainCamera. The fixture puts that camera at (0, 0, -10), and each test builds its objects
 * with the setting under test, runs frames, then reads the transform. Both look-at kinds point
 * forward from the camera towards the object, so an object straight ahead of the camera keeps
 * forward at +z.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "game/presentation/LookAtCamera.h"
#include "game/presentation/utility/LookAtCamera.h"
#include "game/presentation/utility/SmoothLookAtCamera.h"
#include "tests/game/presentation/utility/UtilityFixture.h"

namespace {

class LookAtCameraTest : public UtilityFixture {
protected:
    void SetUp() override {
        UtilityFixture::SetUp();
        camera = scene().CreateObject("Main Camera");
        camera->tag = "MainCamera";
        camera->transform().SetPosition(glm::vec3(0.0f, 0.0f, -10.0f));
    }
    // Compares component by component, so a failure names the axis that is off.
    static void ExpectNear(glm::vec3 got, glm::vec3 want, float tolerance = 1e-4f) {
        EXPECT_NEAR(got.x, want.x, tolerance);
        EXPECT_NEAR(got.y, want.y, tolerance);
        EXPECT_NEAR(got.z, want.z, tolerance);
    }
    engine::GameObject* camera = nullptr;
};

TEST_F(LookAtCameraTest, TheLibraryLookAtFacesAlongTheLineFromTheCamera) {
    struct Case {
        const char* name;
        glm::vec3 position, offset;
        bool invert;
        glm::vec3 forward;
    };
    // With the camera at (0, 0, -10), an object at (10, 0, -10) lies at (10, 0, 0) from it and
    // faces +x. Adding the offset (-10, 0, 10) gives (0, 0, 10), which turns the result to +z.
    const Case cases[] = {
        {"in front", {0, 0, 0}, {0, 0, 0}, false, {0, 0, 1}},
        {"to the side", {10, 0, -10}, {0, 0, 0}, false, {1, 0, 0}},
        {"inverted", {10, 0, -10}, {0, 0, 0}, true, {-1, 0, 0}},
        {"with an offset", {10, 0, -10}, {-10, 0, 10}, false, {0, 0, 1}},
    };
    for (const Case& c : cases) {
        auto* l = Build<Brackenfold::Utility::LookAtCamera>(c.name, [&](Brackenfold::Utility::LookAtCamera& x) {
            x.transform().SetPosition(c.position);
            x.offset = c.offset;
            x.invertDirection = c.invert;
        });
        driver_->RunFrames(1);
        EXPECT_TRUE(l->LookingAtCamera) << c.name;
        // ExpectNear reports failures at its own lines, so the trace is what tells which case
        // failed.
        SCOPED_TRACE(c.name);
        ExpectNear(l->transform().Forward(), c.forward);
    }
}

TEST_F(LookAtCameraTest, TheGamesLookAtFollowsTheCameraAndOffStartHoldsStill) {
    auto* game = Build<LookAtCamera>("sign", [](LookAtCamera& x) { x.transform().SetPosition(glm::vec3(0, 10, -10)); });
    auto* still = Build<Brackenfold::Utility::LookAtCamera>("still", [](Brackenfold::Utility::LookAtCamera& x) {
        x.transform().SetPosition(glm::vec3(10, 0, -10));
        // Turned off here, the object keeps its unrotated forward of +z; facing the camera's line
        // would have given +x.
        x.lookAtCameraOnStart = false;
    });
    driver_->RunFrames(1);
    ExpectNear(game->transform().Forward(), glm::vec3(0, 1, 0));
    ExpectNear(still->transform().Forward(), glm::vec3(0, 0, 1));
    // The sign at (0, 10, -10) is now 10 units along +z from the camera, so its forward must swing
    // from +y to +z within one frame.
    camera->transform().SetPosition(glm::vec3(0, 10, -20));
    driver_->RunFrames(1);
    ExpectNear(game->transform().Forward(), glm::vec3(0, 0, 1));
}

TEST_F(LookAtCameraTest, SmoothLookAtSettlesInFrontOfTheCameraWithoutOvershoot) {
    camera->transform().SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));  // looking along +x
    auto* s = Build<Brackenfold::Utility::SmoothLookAtCamera>("panel", [](Brackenfold::Utility::SmoothLookAtCamera& x) {
        x.smoothTime = 0.2f;
        x.distanceFromUser = 4.0f;
        x.offset = glm::vec3(0.0f, 1.0f, 1.0f);
    });
    const glm::vec3 target(5.0f, 1.0f, -10.0f);  // the camera + its orientation applied to (0, 1, 4 + 1)
    float last = glm::length(s->transform().Position() - target);
    // 100 frames of 0.02 s make 2 s, ten times the smoothing time. The distance is checked after
    // each frame because a path that passed the target and came back would still end in the right
    // place.
    for (int i = 0; i < 100; ++i) {
        driver_->RunFrames(1);
        float d = glm::length(s->transform().Position() - target);
        EXPECT_LE(d, last + 1e-5f) << "frame " << i;
        last = d;
    }
    ExpectNear(s->transform().Position(), target, 1e-3f);
    ExpectNear(s->transform().Forward(), glm::normalize(target - camera->transform().Position()), 1e-3f);
}

TEST_F(LookAtCameraTest, WithoutAMainCameraTheyWarnAndStayPut) {
    scene().Destroy(camera);
    auto* s = Build<Brackenfold::Utility::SmoothLookAtCamera>("panel", [](auto& x) { x.transform().SetPosition(glm::vec3(1, 2, 3)); });
    Build<LookAtCamera>("sign", [](auto&) {});
    driver_->RunFrames(3);
    ExpectNear(s->transform().Position(), glm::vec3(1, 2, 3));
    // Exactly one warning after three frames: the missing camera must not be reported again on
    // each update.
    EXPECT_EQ(CountLogged(engine::LogLevel::Warning, "SmoothLookAtCamera on panel: no main camera"), 1);
    EXPECT_EQ(CountLogged(engine::LogLevel::Warning, "LookAtCamera on sign: no main camera"), 1);
}

}  // namespace
