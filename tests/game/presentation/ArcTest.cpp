/*
 * Checks how an arc lays points along a line between two positions and how that line then narrows
 * until its object is destroyed. Each test builds an arc on its own line renderer, calls
 * CreateArc, and reads the result from the renderer rather than from the arc.
 */
#include <cmath>

#include "engine/core/CoreFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/LineRenderer.h"
#include "engine/services/Random.h"
#include "game/presentation/Arc.h"

class ArcTest : public CoreFixture {
protected:
    Arc* MakeArc(int jumpsPerMeter, float noise) {
        auto* go = scene().CreateObject("Arc");
        auto* line = go->AddComponent<engine::LineRenderer>();
        auto* arc = go->AddComponent<Arc>();
        arc->r = line;
        arc->jumpsPerMeter = jumpsPerMeter;
        arc->noise = noise;
        return arc;
    }
};

TEST_F(ArcTest, TheLineHasAPointPerJumpWithItsEndsOnTheEndPoints) {
    engine::Random::SetSeed(3);
    struct Case {
        const char* name;
        glm::vec3 from, to;
        int jumps;
        int points;
    };
    const Case cases[] = {
        {"a unit with 10 jumps", {0, 0, 0}, {1, 0, 0}, 10, 10},
        {"rounded up", {0, 0, 0}, {0, 0, 0.25f}, 10, 3},
        {"no distance, no line", {1, 0, 1}, {1, 0, 1}, 10, 0},
        {"one point sits at the start", {0, 0, 0}, {0.05f, 0, 0}, 10, 1},
    };
    for (const Case& c : cases) {
        Arc* arc = MakeArc(c.jumps, 0.05f);
        arc->CreateArc(c.from, c.to);
        const auto& p = arc->r->positions;
        ASSERT_EQ(int(p.size()), c.points) << c.name;
        // front() on an empty vector is undefined, so the no-distance case ends here.
        if (p.empty()) continue;
        EXPECT_EQ(p.front(), c.from) << c.name;
        if (p.size() > 1) {
            EXPECT_EQ(p.back(), c.to) << c.name;
            for (std::size_t i = 1; i + 1 < p.size(); ++i) {
                // The ends count as points, so ten points make nine gaps and point 1 belongs at
                // 1/9 of the way. The size check above keeps this divisor from being zero.
                const glm::vec3 straight = c.from + (c.to - c.from) * (float(i) / float(p.size() - 1));
                EXPECT_NEAR(glm::length(p[i] - straight), 0.05f, 1e-4f) << c.name << " strays by the noise";
            }
        }
    }
}

TEST_F(ArcTest, AnArcThinsFromItsStartWidthAndIsGoneAfterThreeQuartersOfASecond) {
    Arc* arc = MakeArc(10, 0.0f);
    arc->CreateArc({0, 0, 0}, {1, 0, 0});
    // Handles turn false once their target is destroyed, which the loop below relies on; a raw
    // pointer would dangle.
    engine::Handle<engine::GameObject> go = arc->gameObject();
    engine::Handle<engine::LineRenderer> line = arc->r;
    driver_->RunFrames(1);
    EXPECT_FLOAT_EQ(line->widthMultiplier, Arc::StartWidth);
    const double start = engine::Time::TimeSinceStart();
    float last = line->widthMultiplier;
    bool thinning = true;
    ASSERT_TRUE(driver_->RunUntil(
        [&] {
            // The line dies along with its object, so the width is read only while the handle
            // still holds.
            if (line) {
                thinning = thinning && line->widthMultiplier < last;
                last = line->widthMultiplier;
            }
            return !go;
        },
        100));
    EXPECT_TRUE(thinning);
    EXPECT_NEAR(engine::Time::TimeSinceStart() - start, 0.75, 0.03);
}
