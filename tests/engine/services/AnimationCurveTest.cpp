/*
 * Evaluates small curves at chosen times and compares them with Hermite values worked out by hand,
 * including times outside the keys and curves with one key or none.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/services/AnimationCurve.h"

using engine::AnimationCurve;

namespace {

TEST(AnimationCurve, HermiteBetweenKeysAndClampedOutside) {
    // out0 leaves the first key and in1 enters the second. For the ease row s = 0.5 / 2 = 0.25,
    // and 3s² - 2s³ = 0.15625.
    struct Case { const char* name; float out0, in1, t, want; };
    // Keys (0, 0) and (2, 1); dt = 2, so h10 and h11 carry a factor of 2.
    const Case cases[] = {
        {"flat tangents, midpoint", 0, 0, 1.0f, 0.5f},
        {"flat tangents, quarter (ease)", 0, 0, 0.5f, 0.15625f},
        {"linear tangents", 0.5f, 0.5f, 0.5f, 0.25f},
        {"steep start", 2, 0, 1.0f, 0.5f + 0.125f * 2 * 2},
        {"before the first key", 0.5f, 0.5f, -3.0f, 0.0f},
        {"after the last key", 0.5f, 0.5f, 9.0f, 1.0f},
        {"on the last key", 0.5f, 0.5f, 2.0f, 1.0f},
        {"infinite tangent steps", INFINITY, 0, 1.5f, 0.0f},
    };
    for (auto c : cases) {
        // The constructor has to sort by time.
        AnimationCurve curve({{2, 1, c.in1, 0}, {0, 0, 0, c.out0}});  // out of order on purpose
        EXPECT_NEAR(curve.Evaluate(c.t), c.want, 1e-6f) << c.name;
    }
    EXPECT_EQ(AnimationCurve().Evaluate(1.0f), 0.0f);
    EXPECT_EQ(AnimationCurve({{1, 3, 0, 0}}).Evaluate(-1.0f), 3.0f);
}

}  // namespace
