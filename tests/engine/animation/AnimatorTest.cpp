/*
 * Drives an Animator through a small state table written as JSON and checks what it does to a
 * table object and its child. A trigger or bool set on the animator takes effect when the next
 * frame runs, while Play acts at once. The clip's curves then write positions, rotations and
 * material values, behaviours on a state report into g_seen, and finished states are collected in
 * ended. A last test loads the game's own table controller and checks it against the timing that
 * play relies on.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/StateMachineBehaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/ContentReader.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "tests/engine/core/CoreFixture.h"
#include "tests/engine/core/LogCapture.h"

namespace {

// What a behaviour on a state saw, for the state-table test.
std::vector<std::string> g_seen;

// The table names this class in its JSON and the registry makes the object, so the test has no
// pointer to it and reads g_seen instead.
class RecordingBehaviour : public engine::StateMachineBehaviour {
public:
    // A fraction of the state's length, not seconds. The table sets 0.45, which in the 0.4 s Flip
    // falls at 0.18 s.
    float at = 0.5f;
    // Not cleared on enter, so one instance reports "at" only once, however often its state is
    // entered.
    bool fired = false;
    void Configure(const engine::ContentReader& v) override { at = v.Float("at", at); }
    void OnStateEnter(engine::Animator&, float) override { g_seen.push_back("enter"); }
    void OnStateUpdate(engine::Animator&, float t) override {
        if (t >= at && !fired) fired = true, g_seen.push_back("at");
    }
    void OnStateExit(engine::Animator&) override { g_seen.push_back("exit"); }
};
// Registration happens while statics are initialised, before a test parses the table that needs
// the name. The constant exists only to make that call.
[[maybe_unused]] const bool kRegistered =
    engine::StateMachineBehaviourRegistry::Register<RecordingBehaviour>("TestRecordingBehaviour");

// A table that lifts and turns over on "Flip" (0.4 s), then rests; "Open" holds a lid state while the bool is set.
constexpr const char* kController = R"({
  "Parameters": {"Flip": "Trigger", "Open": false},
  "DefaultState": "Idle",
  "States": [
    {"Name": "Idle", "Transitions": [{"To": "Lid", "Bools": {"Open": true}}]},
    {"Name": "Flip", "Behaviours": [{"Class": "TestRecordingBehaviour", "at": 0.45}],
     "Clip": {"Length": 0.4, "Curves": [
       {"Path": "", "Property": "localPosition.y", "Keys": [{"time": 0, "value": 0}, {"time": 0.2, "value": 1}, {"time": 0.4, "value": 0}]},
       {"Path": "", "Property": "localEulerAngles.x", "Keys": [{"time": 0, "value": 0}, {"time": 0.4, "value": 360}]},
       {"Path": "Top", "Property": "material._FadeIn", "Keys": [{"time": 0, "value": 1}, {"time": 0.4, "value": 0}]}]},
     "Transitions": [{"To": "Idle", "ExitTime": 1}]},
    {"Name": "Lid", "Length": 1, "Transitions": [{"To": "Idle", "Bools": {"Open": false}}]}
  ],
  "AnyStateTransitions": [{"To": "Flip", "Trigger": "Flip"}]
})";

// Builds a table with a child called Top, the name that the fade curve's Path looks for. The table
// stands at x 2 and z 3 so that an axis wrongly reset to zero would show.
class AnimatorTest : public CoreFixture {
protected:
    void SetUp() override {
        CoreFixture::SetUp();
        g_seen.clear();
        table = scene().CreateObject("Table");
        table->transform().SetLocalPosition(glm::vec3(2.0f, 0.0f, 3.0f));
        engine::GameObject* top = scene().CreateObject("Top", &table->transform());
        // The renderer gets a material of its own, which the _FadeIn curve writes to and the test
        // reads back.
        renderer = top->AddComponent<engine::MeshRenderer>(engine::Mesh::Disc(), std::make_shared<engine::Material>());
        animator = table->AddComponent<engine::Animator>();
        animator->controller = engine::AnimatorController::FromContent(engine::ContentReader::Parse("table", kController));
        animator->onStateEnded.Subscribe(engine::ListenerKey(this), [this](const std::string& s) { ended.push_back(s); });
    }
    engine::GameObject* table = nullptr;
    engine::MeshRenderer* renderer = nullptr;
    engine::Animator* animator = nullptr;
    std::vector<std::string> ended;
};

TEST_F(AnimatorTest, ATriggerRunsItsStateItsBehaviourAndItsEndEventThenExitTimeReturnsToRest) {
    EXPECT_EQ(animator->CurrentState(), "Idle");
    animator->SetTrigger("Flip");
    // This frame only takes the transition and leaves Flip at time 0. The ten frames after it make
    // 0.2 s, or 0.02 s a frame.
    driver_->RunFrames(1);
    EXPECT_EQ(animator->CurrentState(), "Flip");
    EXPECT_FALSE(animator->GetTrigger("Flip"));  // used up by the transition
    driver_->RunFrames(10);                       // 0.2 s in: half way, the top of the lift
    EXPECT_NEAR(table->transform().LocalPosition().y, 1.0f, 1e-4f);
    EXPECT_EQ(table->transform().LocalPosition().x, 2.0f);  // an axis no curve drives keeps its value
    // The fade runs from 1 to 0 over 0.4 s, so half way it is 0.5.
    EXPECT_NEAR(renderer->material->GetFloat("_FadeIn"), 0.5f, 1e-4f);
    EXPECT_EQ(g_seen, (std::vector<std::string>{"enter", "at"}));
    EXPECT_TRUE(ended.empty());
    // Twenty frames make the full 0.4 s, where the end event is raised. The return to Idle, at
    // ExitTime 1, is looked for one frame later.
    driver_->RunFrames(10);
    EXPECT_EQ(ended, std::vector<std::string>{"Flip"});
    driver_->RunFrames(1);
    EXPECT_EQ(animator->CurrentState(), "Idle");
    EXPECT_EQ(g_seen.back(), "exit");
    // A full turn and a landing come back to the rest pose exactly, so colliders below sit where they were.
    EXPECT_EQ(table->transform().LocalRotation(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_EQ(table->transform().LocalPosition(), glm::vec3(2.0f, 0.0f, 3.0f));
    // Thirty frames are 0.6 s, longer than a whole Flip, so a second run or a repeated event would
    // be seen.
    driver_->RunFrames(30);
    EXPECT_EQ(ended.size(), 1u);  // raised once a run of the state
}

TEST_F(AnimatorTest, BoolsHoldAStateAndPlayRestartsAStateAtANormalisedTime) {
    animator->SetBool("Open", true);
    driver_->RunFrames(1);
    EXPECT_EQ(animator->CurrentState(), "Lid");
    // Lid has no exit time, only a transition that waits for Open to be false, so it stays for as
    // long as the bool is set.
    driver_->RunFrames(5);
    EXPECT_EQ(animator->CurrentState(), "Lid");
    animator->SetBool("Open", false);
    driver_->RunFrames(1);
    EXPECT_EQ(animator->CurrentState(), "Idle");

    animator->Play("Flip", 0.5f);
    // No frame has run since Play, so Play itself must apply the pose: 0.5 of 0.4 s is 0.2 s, the
    // top of the lift.
    EXPECT_NEAR(table->transform().LocalPosition().y, 1.0f, 1e-4f);
    EXPECT_NEAR(animator->NormalizedTime(), 0.5f, 1e-6f);
    driver_->RunFrames(3);
    animator->Play("Flip");  // the running state again, from its start
    EXPECT_FLOAT_EQ(animator->NormalizedTime(), 0.0f);
    // One enter for each Play, so restarting the running state counts as entering it again. Lid
    // and Idle have no behaviours and add nothing.
    EXPECT_EQ(std::count(g_seen.begin(), g_seen.end(), "enter"), 2);
}

TEST_F(AnimatorTest, UnknownNamesAreLoggedAndChangeNothing) {
    LogCapture log;
    animator->SetTrigger("Jump");
    animator->Play("Nowhere");
    // Three mistakes in one table: a target state that does not exist, a trigger that was not
    // declared, and an any-state transition with no condition. Each must be logged as an error of
    // its own.
    auto bad = engine::AnimatorController::FromContent(engine::ContentReader::Parse(
        "bad", R"({"States": [{"Name": "A", "Transitions": [{"To": "B", "Trigger": "Go"}]}],
                  "AnyStateTransitions": [{"To": "A"}]})"));
    EXPECT_EQ(animator->CurrentState(), "Idle");
    EXPECT_EQ(log.Warnings({"Jump"}), 1);
    EXPECT_EQ(log.Warnings({"Nowhere"}), 1);
    EXPECT_EQ(log.Errors({"unknown state \"B\""}), 1);
    EXPECT_EQ(log.Errors({"unknown trigger \"Go\""}), 1);
    EXPECT_EQ(log.Errors({"never taken"}), 1);
    ASSERT_TRUE(bad);
    // A controller still comes back in spite of the errors, and with no DefaultState given it
    // starts in the first state listed.
    EXPECT_EQ(bad->defaultState, "A");
    // A position has no w axis, so the name is refused, while a float on a material is accepted.
    EXPECT_FALSE(engine::AnimationClip::KnownProperty("localPosition.w"));
    EXPECT_TRUE(engine::AnimationClip::KnownProperty("material._Intensity"));
}

TEST(TableAnimatorContent, TheTablesStatesAreAuthoredAndItsFlipIsDoneBeforeTheSwapDelay) {
    auto table = engine::AnimatorController::Load("Animators/Table");
    ASSERT_TRUE(table);
    for (const char* state : {"Idle", "Flip", "Fall", "FallFromAbove"}) EXPECT_TRUE(table->FindState(state)) << state;
    EXPECT_TRUE(table->triggers.count("Flip") && table->triggers.count("Fall"));
    // Play goes on when the flip's routine ends (0.424 s): the table must be back at rest by then.
    EXPECT_LE(table->FindState("Flip")->Duration(), 0.424f);
    // An ASSERT, because the next line reads the first element.
    ASSERT_EQ(table->FindState("Flip")->behaviours.size(), 1u);
    EXPECT_EQ(table->FindState("Flip")->behaviours[0].className, "BoardFlip");
}

}  // namespace
