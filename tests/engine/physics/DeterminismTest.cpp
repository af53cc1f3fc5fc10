/*
 * Runs the same crowded board twice in one process and compares hashes of the final state, first
 * with each other and then with a pinned value. Each run builds and destroys its own engine, so
 * state surviving from the first run would show up as a different second hash.
 */
#include "tests/engine/physics/PhysicsFixture.h"

#include <cstdint>
#include <cstring>

using namespace engine;

namespace {

// Folds a float's exact bits into the hash, lowest byte first, so even a last-bit difference
// counts, as does 0.0 against -0.0. The result depends on the order of the calls.
std::uint64_t Fnv(std::uint64_t h, float f) {
    std::uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    for (int i = 0; i < 4; ++i) {
        h ^= (bits >> (8 * i)) & 0xFFu;
        h *= 1099511628211ull;
    }
    return h;
}

}  // namespace

class PhysicsDeterminismTest : public PhysicsFixture {
protected:
    // 50 discs pushed every which way inside four walls, 500 steps; a hash of every pose and velocity.
    std::uint64_t RunBoard() {
        SetUp();
        Board();
        Wall(0.9f);
        Wall(-0.9f);
        for (float z : {0.9f, -0.9f}) {
            GameObject* w = scene().CreateObject("Wall");
            w->transform().SetPosition(glm::vec3(0, 0.1f, z + (z > 0 ? 0.05f : -0.05f)));
            auto* box = w->AddComponent<BoxCollider>();
            box->SetSize(glm::vec3(2.0f, 0.2f, 0.1f));
            box->SetBounciness(1.0f);
        }
        std::uint32_t seed = 7u;
        auto next = [&seed] {
            seed = seed * 1664525u + 1013904223u;
            // The top 24 bits fit a float exactly; dividing by 2^24 gives [0, 1), stretched here
            // to [-1, 1).
            return float(seed >> 8) / float(1u << 24) * 2.0f - 1.0f;
        };
        std::vector<GameObject*> discs;
        for (int i = 0; i < 50; ++i) {
            // Eight discs to a row, 0.2 apart and 0.1 wide, so none overlap at the start: i = 49
            // lands at x = -0.5, z = 0.5.
            glm::vec3 p(-0.7f + 0.2f * float(i % 8), 0, -0.7f + 0.2f * float(i / 8));
            GameObject* d = Disc(p, glm::vec3(3.0f * next(), 0, 3.0f * next()));
            Body(d)->SetConstraints(RigidbodyConstraints::FREEZE_POSITION_Y);  // free to spin
            Body(d)->SetLinearDamping(0.1f);
            discs.push_back(d);
        }
        Run(500);
        EXPECT_EQ(Time::FrameCount(), 500);
        std::uint64_t h = 1469598103934665603ull;
        for (GameObject* d : discs) {
            glm::vec3 p = d->transform().Position(), v = Body(d)->Velocity(), w = Body(d)->AngularVelocity();
            glm::quat q = d->transform().Rotation();
            for (float f : {p.x, p.y, p.z, v.x, v.y, v.z, w.x, w.y, w.z, q.w, q.x, q.y, q.z}) h = Fnv(h, f);
        }
        TearDown();
        return h;
    }
};

TEST_F(PhysicsDeterminismTest, FiftyDiscsGiveTheSameBitsEveryRun) {
    // The framework has already called SetUp, while RunBoard makes its own engine, so the first
    // one goes before the runs.
    TearDown();
    std::uint64_t first = RunBoard();
    std::uint64_t second = RunBoard();
    EXPECT_EQ(first, second);
    // Pinned: a change here means the simulation changed (or the Bullet build did); re-pin only on purpose.
    EXPECT_EQ(first, 0x3c1ce80a08f36db5ull) << std::hex << first;
    SetUp();
}
