/*
 * Reads an authored state machine into the form Animator runs, and answers lookups by state name.
 * FromContent takes parameters first, then states with their clips, behaviours and transitions,
 * and only then checks the names they use against each other. Slips are logged and the controller
 * is still returned. Load puts a cache in front, and gives null when the content cannot be opened.
 */
#include "engine/animation/AnimatorController.h"


#include "engine/animation/AnimationClip.h"
#include "engine/platform/ContentCache.h"
#include "engine/platform/ContentReader.h"

namespace engine {
namespace {

AnimatorController::Transition ReadTransition(const ContentReader& r) {
    AnimatorController::Transition t;
    t.to = r.String("To", "");
    t.trigger = r.String("Trigger", "");
    for (const auto& [name, value] : r["Bools"].Members()) t.bools[name] = value.AsBool(false);
    t.exitTime = r.Float("ExitTime", -1.0f);
    // Logged but still returned; Animator::Holds refuses it at run time.
    if (!t.HasCondition()) r.Error("has no condition and is never taken");
    return t;
}

}  // namespace

// A clip's own length wins over an authored "Length", which counts only without a clip.
float AnimatorController::State::Duration() const { return clip ? clip->length : length; }
bool AnimatorController::State::Loops() const { return clip && clip->loop; }

// The first state of that name wins. The pointer leads into the states vector, so it holds only
// while the controller lives and its states are not changed.
const AnimatorController::State* AnimatorController::FindState(std::string_view name) const {
    for (const State& s : states)
        if (s.name == name) return &s;
    return nullptr;
}

std::shared_ptr<const AnimatorController> AnimatorController::FromContent(const ContentReader& reader) {
    auto c = std::make_shared<AnimatorController>();
    for (const auto& [name, value] : reader["Parameters"].Members()) {
        // Only the string "Trigger" makes a trigger; anything else is read as a bool's start
        // value, as in "Open": false.
        if (value.IsString() && value.AsString("") == "Trigger") c->triggers[name] = false;
        else c->bools[name] = value.AsBool(false);
    }
    for (const ContentReader& s : reader["States"].Elements()) {
        State state;
        state.name = s.String("Name", "");
        const ContentReader clip = s["Clip"];
        if (clip.IsString()) state.clip = AnimationClip::Load(clip.AsString(""));
        else if (clip.IsObject()) state.clip = AnimationClip::FromContent(clip, state.name);
        // A state with no "Clip" at all is legitimate and runs on its "Length"; only one that was
        // given and could not be used is reported.
        if (clip.Exists() && !state.clip) clip.Error("names no usable clip; the state shows nothing");
        state.length = s.Float("Length", 0.0f, 0.0f, 3600.0f);
        state.speed = s.Float("Speed", 1.0f, 0.0f, 100.0f);
        // The reader is kept because behaviours are configured later, when an animator first
        // enters the state.
        for (const ContentReader& b : s["Behaviours"].Elements())
            state.behaviours.push_back({b.String("Class", ""), std::make_shared<const ContentReader>(b)});
        for (const ContentReader& t : s["Transitions"].Elements()) state.transitions.push_back(ReadTransition(t));
        c->states.push_back(std::move(state));
    }
    for (const ContentReader& t : reader["AnyStateTransitions"].Elements())
        c->anyStateTransitions.push_back(ReadTransition(t));
    // Left out, the default is the first state listed.
    c->defaultState = reader.String("DefaultState", c->states.empty() ? "" : c->states.front().name);

    // Names that lead nowhere are the author's slip: said once, here, not every frame.
    auto check = [&](const Transition& t) {
        if (!c->FindState(t.to)) reader.Error("has a transition to an unknown state \"" + t.to + "\"");
        if (!t.trigger.empty() && !c->triggers.count(t.trigger))
            reader.Error("has a transition on an unknown trigger \"" + t.trigger + "\"");
        for (const auto& [name, v] : t.bools)
            if (!c->bools.count(name)) reader.Error("has a transition on an unknown bool \"" + name + "\"");
    };
    for (const State& s : c->states)
        for (const Transition& t : s.transitions) check(t);
    for (const Transition& t : c->anyStateTransitions) check(t);
    if (!c->states.empty() && !c->FindState(c->defaultState)) reader.Error("has an unknown default state");
    return c;
}

std::shared_ptr<const AnimatorController> AnimatorController::Load(std::string_view resourcePath) {
    static ContentCache<AnimatorController> cache;
    return cache.Get(resourcePath, [&]() -> std::shared_ptr<const AnimatorController> {
        ContentReader reader = ContentReader::Open(resourcePath);
        return reader.Loaded() ? FromContent(reader) : nullptr;
    });
}

}  // namespace engine
