/*
 * Turns JSON text into particle effects and keeps the loaded ones by resource path. Load finds the
 * file and hands its text to Parse, which fills the parameters and emitters through ReadValue and
 * ReadColor. Those two throw on a malformed value and Parse catches it, so one bad field rejects
 * the whole effect. Callers that load the same path share one asset, so a change made to it
 * reaches all of them.
 */
#include "engine/render/VisualEffectAsset.h"

#include <mutex>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/ReportedOnce.h"
#include "engine/platform/Content.h"
#include "engine/services/Files.h"
#include "engine/ui/RichText.h"

namespace engine {
namespace {

using nlohmann::json;

// A missing key gives the fallback as both ends of the range. [0.5, 2] gives min 0.5 and max 2,
// while {"param": "Intensity", "times": 3} stores the name and puts the factor 3 in min, where
// EffectValue expects it.
EffectValue ReadValue(const json& j, const char* key, float fallback) {
    EffectValue v{fallback, fallback, {}};
    if (!j.contains(key)) return v;
    const json& x = j[key];
    if (x.is_number()) {
        v.min = v.max = x.get<float>();
    } else if (x.is_array() && x.size() == 2 && x[0].is_number() && x[1].is_number()) {
        v.min = x[0].get<float>();
        v.max = x[1].get<float>();
    } else if (x.is_object() && x.contains("param") && x["param"].is_string()) {
        v.param = x["param"].get<std::string>();
        v.min = v.max = x.value("times", 1.0f);
    } else {
        throw std::runtime_error(std::string("'") + key + "' must be a number, [min, max] or {\"param\", \"times\"}");
    }
    return v;
}

// A string that ParseColor rejects is not an array either, so it falls through to the throw.
glm::vec4 ReadColor(const json& j, const char* key, glm::vec4 fallback) {
    if (!j.contains(key)) return fallback;
    const json& x = j[key];
    glm::vec4 c = fallback;
    if (x.is_string() && RichText::ParseColor(x.get<std::string>(), c)) return c;
    if (x.is_array() && (x.size() == 3 || x.size() == 4)) {
        for (std::size_t i = 0; i < x.size(); ++i) c[int(i)] = x[i].get<float>();
        // Alpha becomes 1 whatever the fallback has, so a colorEnd of [1, 0, 0] ends opaque
        // although the default colorEnd fades to alpha 0.
        if (x.size() == 3) c.a = 1.0f;
        return c;
    }
    throw std::runtime_error(std::string("'") + key + "' must be a colour name, #RRGGBB[AA] or [r, g, b(, a)]");
}

}  // namespace

std::shared_ptr<VisualEffectAsset> VisualEffectAsset::Parse(std::string name, std::string_view text) {
    try {
        json j = json::parse(text);
        auto asset = std::make_shared<VisualEffectAsset>();
        asset->name = name;  // copied: the message below still needs it
        // Both sections are optional: an object without them parses to a valid effect that has no
        // emitters.
        if (j.contains("params")) {
            for (auto& [k, v] : j["params"].items()) asset->params[k] = v.get<float>();
        }
        if (j.contains("emitters")) {
            for (const json& e : j["emitters"]) {
                ParticleEmitter em;
                em.burst = ReadValue(e, "burst", 0.0f);
                em.rate = ReadValue(e, "rate", 0.0f);
                em.lifetime = ReadValue(e, "lifetime", 1.0f);
                em.speed = ReadValue(e, "speed", 1.0f);
                em.size = ReadValue(e, "size", 0.1f);
                em.sizeEnd = ReadValue(e, "sizeEnd", 0.0f);
                em.radius = ReadValue(e, "radius", 0.0f);
                em.gravity = e.value("gravity", 0.0f);
                em.drag = e.value("drag", 0.0f);
                em.spread = e.value("spread", 180.0f);
                // Any word other than "ring" means a sphere.
                em.ring = e.value("shape", std::string("sphere")) == "ring";
                if (e.contains("direction")) {
                    auto d = e["direction"];
                    // at() throws when fewer than three numbers are given, which rejects the
                    // effect; the vector is stored at the length it was written.
                    em.direction = glm::vec3(d.at(0).get<float>(), d.at(1).get<float>(), d.at(2).get<float>());
                }
                em.color = ReadColor(e, "color", em.color);
                em.colorEnd = ReadColor(e, "colorEnd", em.colorEnd);
                asset->emitters.push_back(em);
            }
        }
        return asset;
    } catch (const std::exception& e) {
        Log::Error("VisualEffect '" + name + "': " + e.what());
        return nullptr;
    }
}

// The lock is held through reading and parsing, so two threads asking for the same path cannot
// parse it twice. Only successes are cached: a path that failed is looked up again on the next
// call.
std::shared_ptr<VisualEffectAsset> VisualEffectAsset::Load(std::string_view resourcePath) {
    static std::mutex mutex;
    static std::unordered_map<std::string, std::shared_ptr<VisualEffectAsset>> cache;
    static ReportedOnce reported;
    std::string key(resourcePath);
    std::lock_guard lock(mutex);
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    std::string file = Content::Find(key, {".json"});
    std::shared_ptr<VisualEffectAsset> asset;
    if (!file.empty()) {
        // Named by its file, so a message says which file to mend.
        if (auto text = Files::ReadText(file)) asset = Parse(file, *text);
        if (asset) asset->name = key;
    }
    if (asset) {
        cache[key] = asset;
        return asset;
    }
    if (reported.First(key)) Log::Warning("VisualEffect: no effect '" + key + "'; it plays nothing");
    return nullptr;
}

}  // namespace engine
