#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/services/Random.h"

using engine::Random;

namespace {

const std::uint32_t PINNED_FIRST = 1380566492u;
const int PINNED_RANGE = 6188;

TEST(Random, IntRangeExcludesHiAndReachesLo) {
    Random random(42);
    struct Case { int lo, hi; };
    const Case cases[] = {{-45, 45}, {1, 5}, {0, 2}, {111, 999}};
    for (auto c : cases) {
        int seenLo = 0, seenTop = 0;
        for (int i = 0; i < 20000; ++i) {
            int v = random.Range(c.lo, c.hi);
            ASSERT_GE(v, c.lo);
            ASSERT_LT(v, c.hi);
            seenLo += v == c.lo;
            seenTop += v == c.hi - 1;
        }
        EXPECT_GT(seenLo, 0) << c.lo << ".." << c.hi;
        EXPECT_GT(seenTop, 0) << c.lo << ".." << c.hi;
    }
    EXPECT_EQ(random.Range(5, 5), 5);
    EXPECT_EQ(random.Range(5, 3), 5);
    for (int i = 0; i < 100; ++i) {
        int v = random.Range(INT32_MIN, INT32_MAX);
        EXPECT_LT(v, INT32_MAX);
    }
}

TEST(Random, FloatRangeStaysWithinBothEnds) {
    Random random(7);
    for (int i = 0; i < 20000; ++i) {
        float v = random.Range(-2.5f, 0.75f);
        ASSERT_GE(v, -2.5f);
        ASSERT_LE(v, 0.75f);
        float u = random.Value();
        ASSERT_GE(u, 0.0f);
        ASSERT_LE(u, 1.0f);
    }
}

// Draws fixed by the test, to reach the ends a real seed hits once in millions.
class Scripted : public Random {
public:
    explicit Scripted(std::uint32_t v) : v_(v) {}
    std::uint32_t NextUInt() override { return v_; }

private:
    std::uint32_t v_;
};

TEST(Random, ExtremeDrawsGiveExactEnds) {
    Scripted low(0), high(0xFFFFFFFFu);
    EXPECT_EQ(low.Range(-2.5f, 0.75f), -2.5f);
    EXPECT_EQ(high.Range(-2.5f, 0.75f), 0.75f);
    EXPECT_EQ(high.Value(), 1.0f);
    EXPECT_EQ(low.Range(1, 5), 1);
    EXPECT_EQ(high.Range(1, 5), 4);
}

TEST(Random, SameSeedSameSequenceAndReplaceableInstance) {
    Random::SetSeed(1234);
    std::vector<std::uint32_t> first;
    for (int i = 0; i < 16; ++i) first.push_back(Random::Instance().NextUInt());
    Random::SetSeed(1234);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(Random::Instance().NextUInt(), first[size_t(i)]);
    Random::SetSeed(1235);
    EXPECT_NE(Random::Instance().NextUInt(), first[0]);
    // Pinned so a change of algorithm or mapping (which would change every seeded run) is noticed.
    Random pinned(1);
    EXPECT_EQ(pinned.NextUInt(), PINNED_FIRST);
    EXPECT_EQ(pinned.Range(0, 1000000), PINNED_RANGE);

    Random::SetInstance(std::make_unique<Scripted>(0));
    EXPECT_EQ(Random::Instance().Range(3, 7), 3);  // a span of 4 never rejects, so a constant draw cannot stall
    Random::SetInstance(nullptr);
    EXPECT_EQ(dynamic_cast<Scripted*>(&Random::Instance()), nullptr);
}

TEST(Random, SpherePointsAreUniformAndInside) {
    Random random(99);
    glm::vec3 sum(0.0f);
    const int n = 20000;
    for (int i = 0; i < n; ++i) {
        glm::vec3 p = random.OnUnitSphere();
        ASSERT_NEAR(glm::length(p), 1.0f, 1e-5f);
        sum += p;
        ASSERT_LE(glm::length(random.InsideUnitSphere()), 1.0f + 1e-5f);
        ASSERT_LE(glm::length(random.InsideUnitCircle()), 1.0f + 1e-5f);
    }
    // The mean of uniform points on the sphere is the centre (σ of each axis mean ≈ 0.004 here).
    EXPECT_LT(glm::length(sum / float(n)), 0.03f);
}

}  // namespace
