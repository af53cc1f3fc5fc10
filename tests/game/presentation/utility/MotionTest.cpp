/*
 * Checks the bobbing and the spinning component against closed formulas, and that both stop dead
 * when switched off. Each test builds an object with its settings, runs whole frames and compares
 * the local transform with the value worked out from the elapsed time.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "game/presentation/utility/Hover.h"
#include "game/presentation/utility/Rotate.h"
#include "tests/game/presentation/utility/UtilityFixture.h"

using Brackenfold::Utility::Hover;
using Brackenfold::Utility::Rotate;

namespace {

class MotionTest : public UtilityFixture {};

TEST_F(MotionTest, HoverBobsAboutItsStartOnTheGameClock) {
    Hover* h = Build<Hover>("bob", [](Hover& x) {
        x.transform().SetLocalPosition(glm::vec3(1.0f, 2.0f, 3.0f));
        x.amplitude = 0.5f;
        x.frequency = 3.0f;
    });
    engine::Time::SetTimeScale(0.5f);  // the bob follows scaled time
    for (int i = 0; i < 4; ++i) {
        driver_->RunFrames(7);
        // Taken from the engine's clock rather than counted in frames, so the expected sine uses
        // the same time as the component.
        float t = float(engine::Time::TimeSinceStart());
        glm::vec3 p = h->transform().LocalPosition();
        EXPECT_NEAR(p.y, 2.0f + 0.5f * std::sin(t * 3.0f), 1e-5f);
        EXPECT_EQ(p.x, 1.0f);
        EXPECT_EQ(p.z, 3.0f);
    }
    h->SetIsHovering(false);
    glm::vec3 held = h->transform().LocalPosition();
    driver_->RunFrames(5);
    EXPECT_EQ(h->transform().LocalPosition(), held);
}

TEST_F(MotionTest, HoverWithRandomPhaseGivesEqualObjectsDifferentPhases) {
    auto make = [this] {
        return Build<Hover>("bob", [](Hover& x) {
            x.RandomPhase = true;
            x.amplitude = 1.0f;
            x.frequency = 1.0f;
        });
    };
    // Both objects have the same start, amplitude and frequency, so a difference in height can
    // come from the phase alone.
    Hover* a = make();
    Hover* b = make();
    driver_->RunFrames(1);
    EXPECT_NE(a->transform().LocalPosition().y, b->transform().LocalPosition().y);
}

TEST_F(MotionTest, RotateTurnsAboutItsOwnAxesAtItsRate) {
    const glm::quat tilt = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1));
    Rotate* r = Build<Rotate>("spinner", [&](Rotate& x) {
        x.transform().SetLocalRotation(tilt);
        x.SetRotation(glm::vec3(0.0f, 90.0f, 0.0f));
    });
    driver_->RunFrames(50);  // 1 s
    // Multiplying on the right turns about the object's own y axis, which the tilt has laid along
    // the parent's -x. The reverse order would describe a turn about the parent's y.
    glm::quat want = tilt * glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
    // A quaternion and its negative are the same rotation, so the sign of the dot product is
    // dropped.
    EXPECT_NEAR(std::abs(glm::dot(r->transform().LocalRotation(), want)), 1.0f, 1e-4f);

    r->SetIsRotating(false);
    glm::quat held = r->transform().LocalRotation();
    driver_->RunFrames(10);
    EXPECT_EQ(r->transform().LocalRotation(), held);
}

}  // namespace
