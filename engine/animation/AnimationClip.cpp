/*
 * Turns authored curve data into a clip and finds the objects its curves drive. Load hands a
 * loader to a cache that lasts as long as the program; the loader opens the content and passes it
 * to FromContent, which keeps only bindings whose property KnownProperty accepts. Resolve works
 * later, against a live object tree: a clip stores paths and no pointers, so one shared clip can
 * drive many objects.
 */
#include "engine/animation/AnimationClip.h"


#include "engine/core/Transform.h"
#include "engine/core/GameObject.h"
#include "engine/platform/ContentCache.h"
#include "engine/platform/ContentReader.h"

namespace engine {

bool AnimationClip::KnownProperty(std::string_view p) {
    // The size test runs before back() is read: "localPosition.x" is 15 characters against a
    // prefix of 14. Animator::Sample relies on this filter, since it turns the last letter into an
    // index.
    for (std::string_view pose : {"localPosition.", "localEulerAngles.", "localScale."})
        if (p.size() == pose.size() + 1 && p.substr(0, pose.size()) == pose && p.back() >= 'x' && p.back() <= 'z')
            return true;
    // More than 9 characters, so a bare "material." with no name after it is refused.
    return p.size() > 9 && p.substr(0, 9) == "material.";
}

std::shared_ptr<const AnimationClip> AnimationClip::FromContent(const ContentReader& reader, std::string name) {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = std::move(name);
    clip->length = reader.Float("Length", 0.0f, 0.0f, 3600.0f);
    clip->loop = reader.Bool("Loop", false);
    for (const ContentReader& c : reader["Curves"].Elements()) {
        Binding b{c.String("Path", ""), c.String("Property", ""), c["Keys"].AsCurve(AnimationCurve())};
        if (!KnownProperty(b.property)) {
            c["Property"].Error("is not a property a clip can animate");
            continue;
        }
        clip->bindings.push_back(std::move(b));
    }
    return clip;
}

std::shared_ptr<const AnimationClip> AnimationClip::Load(std::string_view resourcePath) {
    static ContentCache<AnimationClip> cache;
    return cache.Get(resourcePath, [&]() -> std::shared_ptr<const AnimationClip> {
        ContentReader reader = ContentReader::Open(resourcePath);
        return reader.Loaded() ? FromContent(reader, std::string(resourcePath)) : nullptr;
    });
}

Transform* AnimationClip::Resolve(Transform& root, std::string_view path) {
    Transform* at = &root;
    // For "Lid/Knob" the first pass takes "Lid" and leaves "Knob"; the second finds no slash,
    // takes the rest and empties the path. Among children of the same name the first wins.
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        Transform* next = nullptr;
        for (Transform* child : at->Children())
            if (child->gameObject().name == name) {
                next = child;
                break;
            }
        if (!next) return nullptr;
        at = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return at;
}

}  // namespace engine
