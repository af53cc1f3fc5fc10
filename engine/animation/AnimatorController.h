#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AnimationClip;
class ContentReader;

// An animator's authored state machine: its parameters, states and the transitions between them.
//
// {"Parameters": {"Flip": "Trigger", "Open": false},      a trigger, or a bool with its start value
//  "DefaultState": "Idle",
//  "States": [{"Name": "Flip", "Clip": "Animations/TableFlip" or {clip}, "Length": s (no clip), "Speed": 1,
//              "Behaviours": [{"Class": "BoardFlip", ...its values}],
//              "Transitions": [{"To": "Idle", "ExitTime": 1}]}],
//  "AnyStateTransitions": [{"To": "Flip", "Trigger": "Flip"}]}
//
// A transition is taken when all its conditions hold: its trigger is set (and is then used up), each of its bools
// has the named value ("Bools": {"Open": true}), and the state's normalised time has reached its "ExitTime" when it
// has one. A transition with no condition at all is never taken. Any-state transitions are tried first, in order.
class AnimatorController {
public:
    struct Transition {
        std::string to;
        std::string trigger;                // empty: none
        std::map<std::string, bool> bools;  // each must have this value
        float exitTime = -1.0f;             // normalised state time; below 0: none
        bool HasCondition() const { return !trigger.empty() || !bools.empty() || exitTime >= 0.0f; }
    };
    struct BehaviourSpec {
        std::string className;
        std::shared_ptr<const ContentReader> values;
    };
    struct State {
        std::string name;
        std::shared_ptr<const AnimationClip> clip;
        float length = 0.0f;  // seconds, when there is no clip
        float speed = 1.0f;   // state time per second
        std::vector<BehaviourSpec> behaviours;
        std::vector<Transition> transitions;
        float Duration() const;  // seconds
        bool Loops() const;
    };

    std::map<std::string, bool> triggers;  // the trigger parameters (value unused)
    std::map<std::string, bool> bools;     // the bool parameters with their start values
    std::string defaultState;
    std::vector<State> states;
    std::vector<Transition> anyStateTransitions;

    const State* FindState(std::string_view name) const;

    // Names that no state or parameter answers to are logged; the transition stays and is never taken.
    static std::shared_ptr<const AnimatorController> FromContent(const ContentReader& reader);
    // "Animators/Table" → content/Animators/Table.json, read once.
    static std::shared_ptr<const AnimatorController> Load(std::string_view resourcePath);
};

}  // namespace engine
