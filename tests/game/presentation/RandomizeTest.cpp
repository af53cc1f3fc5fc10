#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/ContentReader.h"
#include "engine/services/Random.h"
#include "game/presentation/Randomize.h"
#include "tests/engine/core/CoreFixture.h"

namespace {

// A sway whose height rises with its normalised time, so the pose tells where the state was started.
constexpr const char* kController = R"({
  "DefaultState": "Still",
  "States": [
    {"Name": "Sway", "Loop": true, "Behaviours": [{"Class": "Randomize"}],
     "Clip": {"Length": 1, "Loop": true, "Curves": [
       {"Path": "", "Property": "localPosition.y", "Keys": [{"time": 0, "value": 0}, {"time": 1, "value": 1}]}]}},
    {"Name": "Still", "Length": 1}
  ]
})";

}  // namespace

using RandomizeTest = CoreFixture;

TEST_F(RandomizeTest, TheFirstEntryStartsAtARandomPointAndShowsItAtOnceLaterEntriesStartAtTheirOwn) {
    engine::Random::SetSeed(3);
    engine::GameObject* go = scene().CreateObject("Lantern");
    auto* animator = go->AddComponent<engine::Animator>();
    animator->controller = engine::AnimatorController::FromContent(engine::ContentReader::Parse("sway", kController));
    animator->Play("Still");
    animator->Play("Sway");
    const float start = animator->NormalizedTime();
    EXPECT_GT(start, 0.0f);
    EXPECT_LT(start, 1.0f);
    EXPECT_EQ(animator->CurrentState(), "Sway");
    // Two flat keys ease in and out: the height at normalised time t is 3t² − 2t³.
    EXPECT_NEAR(go->transform().LocalPosition().y, start * start * (3.0f - 2.0f * start), 1e-4f)
        << "shown before any frame has run";

    animator->Play("Still");
    animator->Play("Sway");
    EXPECT_EQ(animator->NormalizedTime(), 0.0f) << "later entries do nothing";
}
