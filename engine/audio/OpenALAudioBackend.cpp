#include "engine/audio/OpenALAudioBackend.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/efx.h>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// Holds what the sound libraries write to stderr while a device is opened. Without a device they write a dozen
// lines of their own before the game's one warning; those are dropped. With a device, anything they said is passed
// on as it was.
class HeldStderr {
public:
    HeldStderr() {
        std::fflush(stderr);
        held_ = std::tmpfile();
        saved_ = held_ ? ::dup(STDERR_FILENO) : -1;
        if (saved_ >= 0 && ::dup2(::fileno(held_), STDERR_FILENO) < 0) {
            ::close(saved_);
            saved_ = -1;
        }
    }
    HeldStderr(const HeldStderr&) = delete;
    HeldStderr& operator=(const HeldStderr&) = delete;
    ~HeldStderr() { Release(false); }

    void Release(bool passOn) {
        if (saved_ < 0) {
            if (held_) std::fclose(held_);
            held_ = nullptr;
            return;
        }
        std::fflush(stderr);
        ::dup2(saved_, STDERR_FILENO);
        ::close(saved_);
        saved_ = -1;
        if (passOn) {
            std::rewind(held_);
            char buffer[4096];
            std::size_t n;
            while ((n = std::fread(buffer, 1, sizeof buffer, held_)) > 0) std::fwrite(buffer, 1, n, stderr);
        }
        std::fclose(held_);
        held_ = nullptr;
    }

private:
    std::FILE* held_ = nullptr;
    int saved_ = -1;
};

}  // namespace

struct OpenALAudioBackend::Impl {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    LPALGENFILTERS alGenFilters = nullptr;
    LPALDELETEFILTERS alDeleteFilters = nullptr;
    LPALFILTERI alFilteri = nullptr;
    LPALFILTERF alFilterf = nullptr;
    ALuint filter = 0;  // reused: a source copies the filter's settings when it is attached

    struct Buffer {
        std::weak_ptr<AudioClip> clip;
        ALuint name = 0;
    };
    std::unordered_map<const AudioClip*, Buffer> buffers;
    struct Voice {
        ALuint source = 0;
        std::shared_ptr<AudioClip> clip;
    };
    std::unordered_map<int, Voice> voices;
    int next = 1;

    ALuint Source(int voice) const {
        auto it = voices.find(voice);
        return it == voices.end() ? 0 : it->second.source;
    }

    ALuint BufferFor(const std::shared_ptr<AudioClip>& clip) {
        auto it = buffers.find(clip.get());
        if (it != buffers.end() && !it->second.clip.expired()) return it->second.name;
        if (it != buffers.end()) {
            alDeleteBuffers(1, &it->second.name);
            buffers.erase(it);
        }
        ALuint name = 0;
        alGenBuffers(1, &name);
        ALenum format = clip->Channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
        alBufferData(name, format, clip->Samples().data(), ALsizei(clip->Samples().size() * sizeof(int16_t)),
                     clip->SampleRate());
        buffers[clip.get()] = Buffer{clip, name};
        return name;
    }
};

std::unique_ptr<OpenALAudioBackend> OpenALAudioBackend::Open() {
    auto impl = std::make_unique<Impl>();
    HeldStderr libraryNoise;
    impl->device = alcOpenDevice(nullptr);
    libraryNoise.Release(impl->device != nullptr);
    if (!impl->device) return nullptr;
    impl->context = alcCreateContext(impl->device, nullptr);
    if (!impl->context || !alcMakeContextCurrent(impl->context)) {
        if (impl->context) alcDestroyContext(impl->context);
        alcCloseDevice(impl->device);
        return nullptr;
    }
    if (alcIsExtensionPresent(impl->device, "ALC_EXT_EFX")) {
        impl->alGenFilters = reinterpret_cast<LPALGENFILTERS>(alGetProcAddress("alGenFilters"));
        impl->alDeleteFilters = reinterpret_cast<LPALDELETEFILTERS>(alGetProcAddress("alDeleteFilters"));
        impl->alFilteri = reinterpret_cast<LPALFILTERI>(alGetProcAddress("alFilteri"));
        impl->alFilterf = reinterpret_cast<LPALFILTERF>(alGetProcAddress("alFilterf"));
        if (impl->alGenFilters && impl->alDeleteFilters && impl->alFilteri && impl->alFilterf) {
            impl->alGenFilters(1, &impl->filter);
            impl->alFilteri(impl->filter, AL_FILTER_TYPE, AL_FILTER_LOWPASS);
        }
    }
    if (!impl->filter) Log::Warning("Audio: the device has no low-pass filter; music will not be muffled");
    alListener3f(AL_POSITION, 0.0f, 0.0f, 0.0f);
    return std::unique_ptr<OpenALAudioBackend>(new OpenALAudioBackend(std::move(impl)));
}

OpenALAudioBackend::OpenALAudioBackend(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

OpenALAudioBackend::~OpenALAudioBackend() {
    for (auto& [id, v] : impl_->voices) {
        alSourceStop(v.source);
        alDeleteSources(1, &v.source);
    }
    for (auto& [clip, b] : impl_->buffers) alDeleteBuffers(1, &b.name);
    if (impl_->filter) impl_->alDeleteFilters(1, &impl_->filter);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(impl_->context);
    alcCloseDevice(impl_->device);
}

bool OpenALAudioBackend::HasLowPass() const { return impl_->filter != 0; }

int OpenALAudioBackend::CreateVoice() {
    ALuint source = 0;
    alGetError();
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR) return 0;  // out of sources: this voice stays silent
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
    int id = impl_->next++;
    impl_->voices[id] = Impl::Voice{source, nullptr};
    return id;
}

void OpenALAudioBackend::DestroyVoice(int voice) {
    auto it = impl_->voices.find(voice);
    if (it == impl_->voices.end()) return;
    alSourceStop(it->second.source);
    alDeleteSources(1, &it->second.source);
    impl_->voices.erase(it);
}

void OpenALAudioBackend::SetClip(int voice, const std::shared_ptr<AudioClip>& clip) {
    auto it = impl_->voices.find(voice);
    if (it == impl_->voices.end()) return;
    alSourceStop(it->second.source);
    alSourcei(it->second.source, AL_BUFFER, clip ? ALint(impl_->BufferFor(clip)) : 0);
    it->second.clip = clip;
}

void OpenALAudioBackend::Play(int voice) {
    if (ALuint s = impl_->Source(voice)) alSourcePlay(s);
}
void OpenALAudioBackend::Pause(int voice) {
    if (ALuint s = impl_->Source(voice)) alSourcePause(s);
}
void OpenALAudioBackend::Stop(int voice) {
    if (ALuint s = impl_->Source(voice)) {
        alSourceStop(s);
        alSourceRewind(s);
    }
}
void OpenALAudioBackend::SetGain(int voice, float gain) {
    if (ALuint s = impl_->Source(voice)) alSourcef(s, AL_GAIN, std::max(0.0f, gain));
}
void OpenALAudioBackend::SetPitch(int voice, float pitch) {
    if (ALuint s = impl_->Source(voice)) alSourcef(s, AL_PITCH, std::max(0.01f, pitch));
}
void OpenALAudioBackend::SetLooping(int voice, bool looping) {
    if (ALuint s = impl_->Source(voice)) alSourcei(s, AL_LOOPING, looping ? AL_TRUE : AL_FALSE);
}

void OpenALAudioBackend::SetLowPass(int voice, float cutoffHz) {
    ALuint s = impl_->Source(voice);
    if (!s || !impl_->filter) return;
    if (cutoffHz >= kLowPassOpenHz) {
        alSourcei(s, AL_DIRECT_FILTER, AL_FILTER_NULL);
        return;
    }
    // EFX's low-pass is a high-frequency gain at a fixed 5 kHz reference; a one-pole filter with the asked cut-off
    // passes this much at 5 kHz.
    float ratio = 5000.0f / std::max(10.0f, cutoffHz);
    float gainHF = std::clamp(1.0f / std::sqrt(1.0f + ratio * ratio), 0.0f, 1.0f);
    impl_->alFilterf(impl_->filter, AL_LOWPASS_GAIN, 1.0f);
    impl_->alFilterf(impl_->filter, AL_LOWPASS_GAINHF, gainHF);
    alSourcei(s, AL_DIRECT_FILTER, ALint(impl_->filter));
}

void OpenALAudioBackend::SetSpatial(int voice, bool spatial, const glm::vec3& position) {
    ALuint s = impl_->Source(voice);
    if (!s) return;
    alSourcei(s, AL_SOURCE_RELATIVE, spatial ? AL_FALSE : AL_TRUE);
    glm::vec3 p = spatial ? position : glm::vec3(0.0f);
    alSource3f(s, AL_POSITION, p.x, p.y, p.z);
}

bool OpenALAudioBackend::IsPlaying(int voice) {
    ALuint s = impl_->Source(voice);
    if (!s) return false;
    ALint state = 0;
    alGetSourcei(s, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

float OpenALAudioBackend::GetTime(int voice) {
    ALuint s = impl_->Source(voice);
    if (!s) return 0.0f;
    ALfloat t = 0.0f;
    alGetSourcef(s, AL_SEC_OFFSET, &t);
    return t;
}

void OpenALAudioBackend::SetTime(int voice, float seconds) {
    if (ALuint s = impl_->Source(voice)) alSourcef(s, AL_SEC_OFFSET, std::max(0.0f, seconds));
}

}  // namespace engine
