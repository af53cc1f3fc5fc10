#include "engine/audio/AudioClip.h"

#include <filesystem>
#include <mutex>
#include <set>
#include <unordered_map>

#include <sndfile.h>

#include "engine/core/EngineReset.h"
#include "engine/core/Log.h"
#include "engine/platform/Content.h"

namespace engine {
namespace {

struct Cache {
    std::mutex mutex;
    std::unordered_map<std::string, std::shared_ptr<AudioClip>> clips;
    std::set<std::string> reported;
};

Cache& TheCache() {
    static Cache cache;
    return cache;
}

// The decoded clips stay (the files do not change under a running program); a missing one is reported again.
[[maybe_unused]] const bool kForgetsReported = EngineReset::Add([] {
    std::lock_guard lock(TheCache().mutex);
    TheCache().reported.clear();
});

std::shared_ptr<AudioClip> Decode(const std::string& name, const std::string& file) {
    SF_INFO info{};
    SNDFILE* sf = sf_open(file.c_str(), SFM_READ, &info);
    if (!sf) return nullptr;
    std::shared_ptr<AudioClip> clip;
    if (info.channels >= 1 && info.channels <= 2 && info.samplerate > 0 && info.frames >= 0 &&
        info.frames < (int64_t(1) << 31) / info.channels) {
        std::vector<int16_t> samples(std::size_t(info.frames) * info.channels);
        sf_count_t got = sf_readf_short(sf, samples.data(), info.frames);
        samples.resize(std::size_t(got < 0 ? 0 : got) * info.channels);
        clip = std::make_shared<AudioClip>(name, std::move(samples), info.channels, info.samplerate);
    }
    sf_close(sf);
    return clip;
}

}  // namespace

AudioClip::AudioClip(std::string name, std::vector<int16_t> samples, int channels, int sampleRate)
    : name_(std::move(name)), samples_(std::move(samples)), channels_(channels), sampleRate_(sampleRate) {}

std::shared_ptr<AudioClip> AudioClip::Load(std::string_view resourcePath) {
    Cache& cache = TheCache();
    std::string key(resourcePath);
    std::lock_guard lock(cache.mutex);
    if (auto it = cache.clips.find(key); it != cache.clips.end()) return it->second;
    std::string file = Content::Find(key, {".wav", ".ogg", ".flac"});
    std::shared_ptr<AudioClip> clip;
    if (!file.empty()) clip = Decode(key, file);
    if (clip) {
        cache.clips[key] = clip;
        return clip;
    }
    if (cache.reported.insert(key).second) {
        if (file.empty())
            Log::Warning("Audio: no sound file for '" + key + "'");
        else
            Log::Warning("Audio: cannot decode '" + file + "'");
    }
    return nullptr;
}

void AudioClip::ClearCache() {
    Cache& cache = TheCache();
    std::lock_guard lock(cache.mutex);
    cache.clips.clear();
    cache.reported.clear();
}

}  // namespace engine
