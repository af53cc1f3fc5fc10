#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/services/AnimationCurve.h"

namespace engine {

class ContentReader;
class Transform;

// Curves over a state's time that move objects below an animator and drive their materials. Each binding names an
// object by its path of child names from the animator's object ("" is the object itself, "Lid/Knob" a grandchild)
// and one property:
//   "localPosition.x|y|z", "localEulerAngles.x|y|z" (degrees), "localScale.x|y|z": that component of the local pose;
//   "material.<name>": the float <name> of the object's renderer material (made its own first).
// A component of the pose that no curve drives keeps the value it had when the animator first touched the object.
class AnimationClip {
public:
    struct Binding {
        std::string path;
        std::string property;
        AnimationCurve curve;  // x in seconds from the state's start
    };

    std::string name;
    float length = 0.0f;  // seconds; the state's duration
    bool loop = false;
    std::vector<Binding> bindings;

    // From an authored clip: {"Length": s, "Loop": b, "Curves": [{"Path", "Property", "Keys": [...]}]}. Bindings with
    // a property the clip does not know are logged and dropped.
    static std::shared_ptr<const AnimationClip> FromContent(const ContentReader& reader, std::string name);
    // "Animations/TableFlip" → content/Animations/TableFlip.json, read once; none (and logged) when unusable.
    static std::shared_ptr<const AnimationClip> Load(std::string_view resourcePath);

    static bool KnownProperty(std::string_view property);
    // The object a binding path names below root; none when a name on the way is missing.
    static Transform* Resolve(Transform& root, std::string_view path);
};

}  // namespace engine
