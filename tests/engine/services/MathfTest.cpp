/*
 * Checks the Mathf helpers against values worked out by hand: smoothing, movement and rotation,
 * rounding, and number formatting by pattern. The rows and single checks lean towards edges, such
 * as parallel vectors, empty ranges, ties, NaN and the ends of the integer types.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <glm/geometric.hpp>

#include "engine/services/Mathf.h"

using engine::Mathf;

namespace {

TEST(Mathf, SmoothDampConvergesWithoutOvershoot) {
    // SmoothDamp updates the velocity it is given, so v and pv have to be carried from one frame
    // to the next.
    float x = 0.0f, v = 0.0f;
    glm::vec3 p(0.0f), pv(0.0f), goal(3, -4, 0);
    float previous = 0.0f;
    // 200 frames of 0.02 s are 4 s, more than 13 times the smoothing time of 0.3 s, enough to come
    // within 0.001 of the goal.
    for (int frame = 0; frame < 200; ++frame) {
        x = Mathf::SmoothDamp(x, 10.0f, v, 0.3f, INFINITY, 0.02f);
        p = Mathf::SmoothDamp(p, goal, pv, 0.3f, INFINITY, 0.02f);
        ASSERT_LE(x, 10.0f);
        ASSERT_GE(x, previous);
        previous = x;
    }
    EXPECT_NEAR(x, 10.0f, 1e-3f);
    EXPECT_NEAR(glm::length(p - goal), 0.0f, 1e-3f);
    // The speed limit holds: at 1 unit/s, one second covers at most about one unit.
    float slow = 0.0f, sv = 0.0f;
    for (int frame = 0; frame < 50; ++frame) slow = Mathf::SmoothDamp(slow, 10.0f, sv, 0.3f, 1.0f, 0.02f);
    EXPECT_LT(slow, 1.05f);
    // The lower bound catches a limit that holds the value back too much.
    EXPECT_GT(slow, 0.5f);
}

TEST(Mathf, MovesAndRotations) {
    EXPECT_EQ(Mathf::MoveTowards(1.0f, 5.0f, 1.5f), 2.5f);
    // A step longer than the distance left lands on the target and does not pass it.
    EXPECT_EQ(Mathf::MoveTowards(1.0f, 5.0f, 10.0f), 5.0f);
    EXPECT_EQ(Mathf::MoveTowards(glm::vec3(0), glm::vec3(0, 0, 4), 1.0f), glm::vec3(0, 0, 1));

    glm::quat look = Mathf::LookRotation(glm::vec3(1, 0, 0), glm::vec3(0, 1, 0));
    EXPECT_NEAR(glm::length(look * glm::vec3(0, 0, 1) - glm::vec3(1, 0, 0)), 0.0f, 1e-5f);
    EXPECT_NEAR(glm::length(look * glm::vec3(0, 1, 0) - glm::vec3(0, 1, 0)), 0.0f, 1e-5f);
    // Forward is parallel to up here, so their cross product is zero and gives no sideways axis;
    // the result must still point +z along forward. Forward also has length 2, so it need not be
    // normalized.
    glm::quat straightUp = Mathf::LookRotation(glm::vec3(0, 2, 0), glm::vec3(0, 1, 0));
    EXPECT_NEAR(glm::length(straightUp * glm::vec3(0, 0, 1) - glm::vec3(0, 1, 0)), 0.0f, 1e-5f);

    // glm::quat takes w first, so this is the identity. Angles are in degrees: look is 90 away,
    // and 30 of them are covered.
    glm::quat turned = Mathf::RotateTowards(glm::quat(1, 0, 0, 0), look, 30.0f);
    EXPECT_NEAR(Mathf::Angle(glm::quat(1, 0, 0, 0), turned), 30.0f, 1e-3f);
    EXPECT_NEAR(Mathf::Angle(Mathf::RotateTowards(turned, look, 500.0f), look), 0.0f, 1e-3f);

    // The normal has length 2, so its squared length must be divided out: 4 / 4 = 1 times (0, 2,
    // 0) is taken away, leaving (1, 0, 3).
    EXPECT_EQ(Mathf::ProjectOnPlane(glm::vec3(1, 2, 3), glm::vec3(0, 2, 0)), glm::vec3(1, 0, 3));
    EXPECT_NEAR(Mathf::Repeat(-0.5f, 2.0f), 1.5f, 1e-6f);
    // Both ends are equal, so the usual division would be by zero; the answer is 0.
    EXPECT_EQ(Mathf::InverseLerp(2, 2, 5), 0.0f);
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.001f));
}

TEST(Mathf, RoundHalfToEven) {
    struct Case { float in; float want; };
    const Case cases[] = {{2.5f, 2}, {3.5f, 4}, {-2.5f, -2}, {-3.5f, -4}, {0.5f, 0}, {1.5f, 2},
                          {2.4999f, 2}, {2.5001f, 3}, {-0.4f, -0.0f}, {1e9f, 1e9f}};
    // Minus zero equals zero in this comparison, so the sign of the -0.4 result is not checked.
    for (auto c : cases) EXPECT_EQ(Mathf::RoundHalfToEven(c.in), c.want) << c.in;
    // Values beyond the int range stop at its end, and NaN becomes 0.
    EXPECT_EQ(Mathf::RoundToInt(3e10f), INT32_MAX);
    EXPECT_EQ(Mathf::RoundToInt(NAN), 0);
}

TEST(Mathf, NumberFormats) {
    struct Case { const char* pattern; double in; bool asFloat; const char* want; };
    // A 0 in the pattern keeps its digit and a # drops it when it is zero: 2 gives "2.0" with 0.0
    // but "2" with 0.##. Rounding can carry into a new digit, as 999.96 to 1000, and a negative
    // number that rounds to zero loses its sign.
    const Case cases[] = {
        {"N0", 0, false, "0"},
        {"N0", 999, false, "999"},
        {"N0", 1234567.5, false, "1,234,568"},
        {"N0", 2.5, false, "3"},  // away from zero, not to even
        {"N0", -1234.5, false, "-1,235"},
        {"N0", -0.4, false, "0"},
        {"0", 999.5, true, "1000"},
        {"0.#", 1.25, false, "1.3"},
        {"0.#", 1.04, false, "1"},
        {"0.#", 12.0, true, "12"},
        {"0.#", 999.96, false, "1000"},
        {"0.##", 0.5f, true, "0.5"},
        {"0.##", 2, true, "2"},
        {"0.##", 0.333f, true, "0.33"},
        {"0.##", 0.05f, true, "0.05"},
        {"0.##", 0.005, false, "0.01"},
        {"0.##", 1.005f, true, "1.01"},   // float: 7 digits first, 1.005000
        {"0.##", 2.675, false, "2.68"},   // double: 15 digits first, 2.67500000000000
        {"0.##", -0.001, false, "0"},
        {"0.##", 123456789.0, false, "123456789"},
        {"0.0", 0.35f, true, "0.4"},  // 7 digits first: 0.3500000, then half away from zero
        {"0.0", 2, true, "2.0"},
        {"0.0", 12.34, false, "12.3"},
        {"0.0", -0.04, false, "0.0"},
        {"0.0", -1.25, false, "-1.3"},
        {"0.0#", 1.5, false, "1.5"},
        {"0.0#", 1.256, false, "1.26"},
        {"0.0#", 3, false, "3.0"},
    };
    for (auto c : cases) {
        // The type picks the overload, and with it whether 7 or 15 digits are kept before the
        // final rounding.
        std::string got = c.asFloat ? Mathf::Format(float(c.in), c.pattern) : Mathf::Format(c.in, c.pattern);
        EXPECT_EQ(got, c.want) << c.pattern << " of " << c.in;
    }
    // A double has only 53 bits of precision and would turn this into ...808, so integers must be
    // formatted as integers.
    EXPECT_EQ(Mathf::Format(std::int64_t(9223372036854775807LL), "N0"), "9,223,372,036,854,775,807");
    // The smallest value has no positive counterpart in 64 bits, so plain negation would overflow.
    EXPECT_EQ(Mathf::Format(std::int64_t(INT64_MIN), "N0"), "-9,223,372,036,854,775,808");
    EXPECT_EQ(Mathf::Format(-1000, "N0"), "-1,000");
    EXPECT_EQ(Mathf::Format(5, "0.0"), "5.0");
    EXPECT_EQ(Mathf::Format(5, "0.#"), "5");
}

}  // namespace
