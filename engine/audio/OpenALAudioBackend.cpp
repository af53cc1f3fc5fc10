/*
 * Plays sound through OpenAL, with one AL source for each integer voice id. A clip held in memory
 * becomes one AL buffer shared by the voices that play it, while a streamed clip gives its voice a
 * decoder and a few buffers of its own. Calls look the voice up first, and for an unknown id do
 * nothing or return zero or false. Update has to run regularly, since it refills the streams as
 * they play and notices when one has ended. For a streamed voice the wanted flag, not the AL
 * source state, says whether it plays.
 */
#include "engine/audio/OpenALAudioBackend.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <deque>
#include <vector>

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/efx.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioStreamDecoder.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// Holds what the sound libraries write to stderr while a device is opened. Without a device they write a dozen
// lines of their own before the game's one warning; those are dropped. With a device, anything they said is passed
// on as it was.
class HeldStderr {
public:
    // Points the stderr descriptor at a temporary file and keeps a duplicate of the real one in
    // saved_. The flush comes first so that text already buffered does not end up in the file. If
    // a step fails, saved_ is -1 and Release restores nothing.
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

    // Puts the real stderr back, then copies the held text to it when passOn is set. The first
    // call leaves saved_ at -1 and held_ null, so the destructor's call after it does nothing.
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

namespace {
constexpr int kStreamBuffers = 4;             // buffers queued per streamed voice
constexpr float kStreamBufferSeconds = 0.25f;  // seconds of sound in each: a second queued, ahead of a slow frame
}  // namespace

// Holds the AL objects as plain names and pointers and has no destructor to free them: Open cleans
// up by hand when it fails, and the backend's destructor does so afterwards.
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
    // A streamed voice's own decoder and the few buffers it keeps queued on its source.
    struct Stream {
        std::unique_ptr<AudioStreamDecoder> decoder;
        ALuint buffers[kStreamBuffers] = {};
        // Mirrors the source's AL queue. Once Restart has run, a buffer of the stream is either
        // here or in free.
        std::deque<std::pair<ALuint, int>> queued;  // buffer, frames in it, in play order
        std::vector<ALuint> free;
        int64_t playedFrames = 0;  // frames of the buffers already played, since the last seek
        int64_t startFrame = 0;    // where the last seek put the stream
        bool looping = false;
        bool wanted = false;  // playing, as far as the game knows (the source may have run dry for a moment)
        bool ended = false;   // a clip that does not loop has been read to its end
    };
    struct Voice {
        ALuint source = 0;
        std::shared_ptr<AudioClip> clip;
        std::unique_ptr<Stream> stream;
    };
    std::unordered_map<int, Voice> voices;
    int next = 1;

    ALuint Source(int voice) const {
        auto it = voices.find(voice);
        return it == voices.end() ? 0 : it->second.source;
    }

    // Returns the clip's buffer, filling it on first use. The map is keyed by address, and a new
    // clip can be allocated where a dead one was, so an entry counts only while its weak pointer
    // is alive; a stale one is deleted and made again. A voice holds its clip, so the buffer on
    // its source does not go stale.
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

    // Decodes the next piece of the stream into a free buffer and queues it; false when there was nothing to read.
    bool QueueNext(Voice& v) {
        Stream& st = *v.stream;
        if (st.free.empty() || st.ended) return false;
        AudioStreamDecoder& d = *st.decoder;
        const int frames = std::max(1, int(float(d.SampleRate()) * kStreamBufferSeconds));
        std::vector<int16_t> pcm(std::size_t(frames) * std::size_t(d.Channels()));
        int got = d.Read(pcm.data(), frames);
        // Fills the rest of the buffer from the start of a looping clip, so that the loop has no
        // gap. At 44100 Hz a buffer takes 11025 frames, and a clip of 4000 goes in as 4000, 4000
        // and 3025. A read that gives nothing breaks out, as the loop would otherwise never end.
        while (got < frames && st.looping && d.Frames() > 0) {
            if (!d.Seek(0)) break;
            const int more = d.Read(pcm.data() + std::size_t(got) * std::size_t(d.Channels()), frames - got);
            if (more <= 0) break;
            got += more;
        }
        // A short last piece is still queued; the next call reads nothing and records the end,
        // which then blocks reading until Restart or SetLooping clears it.
        if (got <= 0) {
            st.ended = true;
            return false;
        }
        const ALuint buffer = st.free.back();
        st.free.pop_back();
        alBufferData(buffer, d.Channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, pcm.data(),
                     ALsizei(std::size_t(got) * std::size_t(d.Channels()) * sizeof(int16_t)), d.SampleRate());
        alSourceQueueBuffers(v.source, 1, &buffer);
        st.queued.emplace_back(buffer, got);
        return true;
    }

    // Empties the source's queue and reads again from `frame`.
    void Restart(Voice& v, int64_t frame) {
        Stream& st = *v.stream;
        alSourceStop(v.source);
        // Setting no buffer drops the whole queue at once. AL refuses that on a playing or paused
        // source, so the stop comes first; afterwards all the stream's buffers can go back to free
        // together.
        alSourcei(v.source, AL_BUFFER, 0);
        st.queued.clear();
        st.free.assign(std::begin(st.buffers), std::end(st.buffers));
        st.ended = false;
        st.decoder->Seek(frame);
        st.startFrame = frame;
        st.playedFrames = 0;
        // Decodes up to a second of sound here and now. The source is not started: Play and
        // SetTime do that themselves.
        while (QueueNext(v)) {
        }
    }

    // Takes back the buffers already played, refills them, then keeps the source going. The order
    // matters: starting a stopped source plays its queue from the head, so played buffers must be
    // gone before alSourcePlay or they would be heard again.
    void Feed(Voice& v) {
        Stream& st = *v.stream;
        ALint processed = 0;
        alGetSourcei(v.source, AL_BUFFERS_PROCESSED, &processed);
        for (; processed > 0 && !st.queued.empty(); --processed) {
            ALuint buffer = st.queued.front().first;
            alSourceUnqueueBuffers(v.source, 1, &buffer);
            st.playedFrames += st.queued.front().second;
            st.queued.pop_front();
            st.free.push_back(buffer);
        }
        while (QueueNext(v)) {
        }
        if (!st.wanted) return;
        ALint state = 0;
        alGetSourcei(v.source, AL_SOURCE_STATE, &state);
        // A source that ran dry between frames stops by itself; it goes on once it has sound again.
        if (state != AL_PLAYING && !st.queued.empty()) alSourcePlay(v.source);
        if (st.queued.empty() && st.ended) st.wanted = false;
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
    // The functions are looked up once the context is current. filter stays 0 unless all four are
    // found, and HasLowPass and SetLowPass test that zero.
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

// Frees users before what they use: AL refuses to delete a buffer still attached to a source, so
// the voices go before the shared buffers. Both go while the context is still current, and the
// device closes last.
OpenALAudioBackend::~OpenALAudioBackend() {
    for (auto& [id, v] : impl_->voices) {
        alSourceStop(v.source);
        alSourcei(v.source, AL_BUFFER, 0);
        if (v.stream) alDeleteBuffers(kStreamBuffers, v.stream->buffers);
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
    // Clears any older error, so that the check below sees only the result of alGenSources.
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
    alSourcei(it->second.source, AL_BUFFER, 0);
    if (it->second.stream) alDeleteBuffers(kStreamBuffers, it->second.stream->buffers);
    alDeleteSources(1, &it->second.source);
    impl_->voices.erase(it);
}

// Leaves the voice stopped, so the caller has to Play it again. The source lets go of its old
// buffers before they are deleted; a null clip leaves it empty.
void OpenALAudioBackend::SetClip(int voice, const std::shared_ptr<AudioClip>& clip) {
    auto it = impl_->voices.find(voice);
    if (it == impl_->voices.end()) return;
    Impl::Voice& v = it->second;
    alSourceStop(v.source);
    alSourcei(v.source, AL_BUFFER, 0);
    const bool looping = v.stream && v.stream->looping;
    if (v.stream) {
        alDeleteBuffers(kStreamBuffers, v.stream->buffers);
        v.stream.reset();
    }
    v.clip = clip;
    if (clip && clip->Streamed()) {
        auto decoder = AudioStreamDecoder::Open(clip->StreamFile());
        if (!decoder) {
            Log::Warning("Audio: cannot open '" + clip->StreamFile() + "' to stream it; it plays nothing");
            return;
        }
        v.stream = std::make_unique<Impl::Stream>();
        v.stream->decoder = std::move(decoder);
        v.stream->looping = looping;
        alGenBuffers(kStreamBuffers, v.stream->buffers);
        alSourcei(v.source, AL_LOOPING, AL_FALSE);  // the stream loops itself
        impl_->Restart(v, 0);
        return;
    }
    alSourcei(v.source, AL_BUFFER, clip ? ALint(impl_->BufferFor(clip)) : 0);
}

void OpenALAudioBackend::Update() {
    for (auto& [id, v] : impl_->voices)
        if (v.stream) impl_->Feed(v);
}

namespace {
// Null for an unknown voice and for one without a stream. The pointer holds until that voice is
// destroyed, as the map does not move its elements.
OpenALAudioBackend::Impl::Voice* StreamedVoice(OpenALAudioBackend::Impl& impl, int voice) {
    auto it = impl.voices.find(voice);
    return it != impl.voices.end() && it->second.stream ? &it->second : nullptr;
}
}  // namespace

// A streamed voice needs both steps: wanted lets Feed start the source again after it has run dry,
// and alSourcePlay starts it now instead of at the next Update.
void OpenALAudioBackend::Play(int voice) {
    if (Impl::Voice* v = StreamedVoice(*impl_, voice)) {
        if (v->stream->ended && v->stream->queued.empty()) impl_->Restart(*v, 0);  // played out: again from the start
        v->stream->wanted = true;
    }
    if (ALuint s = impl_->Source(voice)) alSourcePlay(s);
}
void OpenALAudioBackend::Pause(int voice) {
    if (Impl::Voice* v = StreamedVoice(*impl_, voice)) v->stream->wanted = false;
    if (ALuint s = impl_->Source(voice)) alSourcePause(s);
}
void OpenALAudioBackend::Stop(int voice) {
    if (Impl::Voice* v = StreamedVoice(*impl_, voice)) {
        v->stream->wanted = false;
        impl_->Restart(*v, 0);
        return;
    }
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
    // A stream loops in QueueNext, as it reads, so AL_LOOPING stays off on its source. Turning
    // looping off does not touch sound already queued, up to a second of it.
    if (Impl::Voice* v = StreamedVoice(*impl_, voice)) {
        v->stream->looping = looping;
        if (looping) v->stream->ended = false;  // a short clip read to its end before it was told to loop
        return;
    }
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
    // A cut-off of 5000 Hz gives a ratio of 1 and a gain of 0.707; 1000 Hz gives 5 and 0.196.
    float gainHF = std::clamp(1.0f / std::sqrt(1.0f + ratio * ratio), 0.0f, 1.0f);
    impl_->alFilterf(impl_->filter, AL_LOWPASS_GAIN, 1.0f);
    impl_->alFilterf(impl_->filter, AL_LOWPASS_GAINHF, gainHF);
    // Attached again after each change, since the source keeps a copy: without this the voice
    // would go on with its old settings.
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
    // The source itself reads as stopped whenever a stream runs dry for a moment, so its state
    // would report a false end.
    if (Impl::Voice* v = StreamedVoice(*impl_, voice)) return v->stream->wanted;
    ALuint s = impl_->Source(voice);
    if (!s) return false;
    ALint state = 0;
    alGetSourcei(s, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

// A stream's position is its seek point, plus the frames of buffers taken back, plus the offset
// into those still queued, wrapped to the clip's length. At 44100 Hz, 88200 + 22050 + 5000 is
// frame 115250, or 2.61 s; in a looping clip of 100000 frames it wraps to 15250, or 0.35 s.
float OpenALAudioBackend::GetTime(int voice) {
    if (Impl::Voice* v = StreamedVoice(*impl_, voice)) {
        ALint offset = 0;
        alGetSourcei(v->source, AL_SAMPLE_OFFSET, &offset);
        const AudioStreamDecoder& d = *v->stream->decoder;
        const int64_t frames = d.Frames() > 0 ? d.Frames() : 1;
        return float((v->stream->startFrame + v->stream->playedFrames + offset) % frames) / float(d.SampleRate());
    }
    ALuint s = impl_->Source(voice);
    if (!s) return 0.0f;
    ALfloat t = 0.0f;
    alGetSourcef(s, AL_SEC_OFFSET, &t);
    return t;
}

void OpenALAudioBackend::SetTime(int voice, float seconds) {
    if (Impl::Voice* v = StreamedVoice(*impl_, voice)) {
        const AudioStreamDecoder& d = *v->stream->decoder;
        const int64_t frame = std::clamp<int64_t>(int64_t(std::max(0.0f, seconds) * float(d.SampleRate())), 0, d.Frames());
        impl_->Restart(*v, frame);
        // Restart leaves the source stopped, so a voice that was playing has to be started again.
        if (v->stream->wanted) alSourcePlay(v->source);
        return;
    }
    if (ALuint s = impl_->Source(voice)) alSourcef(s, AL_SEC_OFFSET, std::max(0.0f, seconds));
}

}  // namespace engine
