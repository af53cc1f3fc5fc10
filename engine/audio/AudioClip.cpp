/*
 * Turns a resource path into a shared AudioClip, either decoded whole into 16-bit samples or, for
 * streaming, holding just the format and the file to read later. Load checks the cache, finds the
 * file, reads its bytes into memory and passes them to vorbisfile or libsndfile through callbacks
 * over a MemoryFile. LoadStreamed opens an AudioStreamDecoder for its header values and then drops
 * it. Both kinds of clip share one map and one mutex, and a failure is stored as a null entry
 * until the reset hook or ClearCache removes it.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <unordered_map>

#include <sndfile.h>
#include <vorbis/vorbisfile.h>

#include "engine/audio/AudioStreamDecoder.h"
#include "engine/core/EngineReset.h"
#include "engine/core/Log.h"
#include "engine/platform/Content.h"
#include "engine/services/Files.h"

namespace engine {
namespace {

struct Cache {
    // Held for the whole of a load, file reading and decoding included, so two threads asking for
    // the same path cannot decode it twice; the second waits and finds the entry.
    std::mutex mutex;
    std::unordered_map<std::string, std::shared_ptr<AudioClip>> clips;  // none for a path that failed
};

// Built on first use, so it does not depend on the order in which static objects are initialized.
Cache& TheCache() {
    static Cache cache;
    return cache;
}

// The decoded clips stay (the files do not change under a running program); a missing or broken one is tried and
// reported again.
[[maybe_unused]] const bool kForgetsFailures = EngineReset::Add([] {
    std::lock_guard lock(TheCache().mutex);
    std::erase_if(TheCache().clips, [](const auto& entry) { return entry.second == nullptr; });
});

// The decoders read the file's bytes from memory: the read itself is then bounded and never blocks (a FIFO in the
// content folder would hang an open).
struct MemoryFile {
    // Borrowed: the string must outlive the decoder that reads through it.
    const std::string* bytes;
    // Stays within 0..size, because Seek refuses anything outside and Read advances by no more
    // than what is left.
    sf_count_t at = 0;
};

sf_count_t Length(void* user) { return sf_count_t(static_cast<MemoryFile*>(user)->bytes->size()); }

sf_count_t Seek(sf_count_t offset, int whence, void* user) {
    auto* f = static_cast<MemoryFile*>(user);
    const sf_count_t size = sf_count_t(f->bytes->size());
    // With 1000 bytes and the position at 200, SEEK_CUR with 50 gives 250 and SEEK_END with -100
    // gives 900. Landing exactly on 1000 is allowed (end of file); a refused target leaves the
    // position as it was.
    sf_count_t to = whence == SEEK_SET ? offset : whence == SEEK_CUR ? f->at + offset : size + offset;
    if (to < 0 || to > size) return -1;
    f->at = to;
    return f->at;
}

sf_count_t Read(void* out, sf_count_t count, void* user) {
    auto* f = static_cast<MemoryFile*>(user);
    const sf_count_t left = sf_count_t(f->bytes->size()) - f->at;
    // A read near the end is cut short: at 900 of 1000 bytes, a request for 4096 copies 100, and
    // the next one returns 0, which the decoders take as end of file.
    const sf_count_t n = count < left ? count : left;
    if (n <= 0) return 0;
    std::memcpy(out, f->bytes->data() + f->at, std::size_t(n));
    f->at += n;
    return n;
}

// Fills the slot in libsndfile's callback table; the file is opened with SFM_READ.
sf_count_t Write(const void*, sf_count_t, void*) { return 0; }
sf_count_t Tell(void* user) { return static_cast<MemoryFile*>(user)->at; }

// Ogg Vorbis goes to libvorbisfile itself: libsndfile leaks the decoder's state on a file whose headers are cut
// short, and vorbisfile frees it on every path.
std::size_t VorbisRead(void* out, std::size_t size, std::size_t count, void* user) {
    // Follows fread: the result counts items, not bytes, and the zero check keeps the division
    // defined.
    const sf_count_t n = Read(out, sf_count_t(size * count), user);
    return size ? std::size_t(n) / size : 0;
}
// Follows fseek, where success is 0, while Seek returns the new position.
int VorbisSeek(void* user, ogg_int64_t offset, int whence) { return Seek(offset, whence, user) < 0 ? -1 : 0; }
long VorbisTell(void* user) { return long(Tell(user)); }

std::shared_ptr<AudioClip> DecodeVorbis(const std::string& name, MemoryFile& memory, std::string& why) {
    OggVorbis_File vf;
    // No close callback, since the bytes belong to the caller and ov_clear must not release them.
    const ov_callbacks callbacks{VorbisRead, VorbisSeek, nullptr, VorbisTell};
    if (ov_open_callbacks(&memory, &vf, nullptr, 0, callbacks) != 0) {  // cleans up after itself on failure
        why = "not an Ogg Vorbis stream";
        return nullptr;
    }
    std::shared_ptr<AudioClip> clip;
    const vorbis_info* info = ov_info(&vf, -1);
    const ogg_int64_t frames = ov_pcm_total(&vf, -1);
    // The limit keeps frames times channels below 2^31, so a stereo file must have fewer than
    // 1073741824 frames and the count fits the int that Frames() returns. The test for frames >= 0
    // also turns away the negative error code of ov_pcm_total.
    if (info && info->channels >= 1 && info->channels <= 2 && info->rate > 0 && frames >= 0 &&
        frames < (ogg_int64_t(1) << 31) / info->channels) {
        std::vector<int16_t> samples(std::size_t(frames) * std::size_t(info->channels));
        std::size_t filled = 0;
        const std::size_t bytes = samples.size() * sizeof(int16_t);
        int section = 0;
        while (filled < bytes) {
            // ov_read hands out a small piece per call and returns its size in bytes, hence the
            // loop. Capping the request at 65536 bytes keeps the conversion to int in range.
            long got = ov_read(&vf, reinterpret_cast<char*>(samples.data()) + filled, int(std::min<std::size_t>(bytes - filled, 1 << 16)),
                               0 /*little endian*/, 2 /*16 bits*/, 1 /*signed*/, &section);
            if (got == OV_HOLE) continue;  // a gap in the stream: what follows still plays
            // 0 is the end and a negative value an error; either way the samples decoded so far
            // are kept.
            if (got <= 0) break;
            filled += std::size_t(got);
        }
        // Drops what was never filled and any partial frame: 10 bytes of stereo are 5 samples,
        // which make 2 whole frames, so 4 samples remain.
        samples.resize(filled / sizeof(int16_t) / std::size_t(info->channels) * std::size_t(info->channels));
        clip = std::make_shared<AudioClip>(name, std::move(samples), info->channels, int(info->rate));
    } else {
        why = "unsupported layout";
    }
    // Reached for an unsupported layout as well, so an opened stream is released on both branches.
    ov_clear(&vf);
    return clip;
}

// None, with the reason, when the file cannot be read or decoded.
std::shared_ptr<AudioClip> Decode(const std::string& name, const std::string& file, std::string& why) {
    FileRead read = Files::TryRead(file, AudioClip::MAX_FILE_BYTES);
    if (!read) {
        why = read.reason;
        return nullptr;
    }
    // Points into the local read result, which lives until this function returns; both decoders
    // are closed before that.
    MemoryFile memory{&read.data};
    // The comparison is case-sensitive, so a name ending in ".OGG" takes the libsndfile route.
    if (file.size() >= 4 && file.compare(file.size() - 4, 4, ".ogg") == 0) return DecodeVorbis(name, memory, why);
    SF_VIRTUAL_IO io{Length, Seek, Read, Write, Tell};
    SF_INFO info{};
    SNDFILE* sf = sf_open_virtual(&io, SFM_READ, &info, &memory);
    if (!sf) {
        // There is no handle after a failed open, and libsndfile reports that error when asked
        // with null.
        why = sf_strerror(nullptr);
        return nullptr;
    }
    std::shared_ptr<AudioClip> clip;
    // Same bound on the total number of samples as in DecodeVorbis.
    if (info.channels >= 1 && info.channels <= 2 && info.samplerate > 0 && info.frames >= 0 &&
        info.frames < (int64_t(1) << 31) / info.channels) {
        std::vector<int16_t> samples(std::size_t(info.frames) * info.channels);
        // Counts frames, not samples, so the resize below multiplies by the channels; a short read
        // shrinks the clip and an error leaves it empty.
        sf_count_t got = sf_readf_short(sf, samples.data(), info.frames);
        samples.resize(std::size_t(got < 0 ? 0 : got) * info.channels);
        clip = std::make_shared<AudioClip>(name, std::move(samples), info.channels, info.samplerate);
    } else {
        why = "unsupported layout (" + std::to_string(info.channels) + " channels, " +
              std::to_string(info.samplerate) + " Hz)";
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
    // A failure is remembered too (as none): a broken file is tried, and logged, once.
    if (auto it = cache.clips.find(key); it != cache.clips.end()) return it->second;
    std::string file = Content::Find(key, {".wav", ".ogg", ".flac"});
    std::shared_ptr<AudioClip> clip;
    std::string why;
    if (!file.empty()) clip = Decode(key, file, why);
    cache.clips[key] = clip;
    if (!clip) {
        if (file.empty())
            Log::Warning("Audio: no sound file for '" + key + "'");
        else
            Log::Warning("Audio: cannot decode '" + file + "' (" + why + "); it plays nothing");
    }
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::LoadStreamed(std::string_view resourcePath) {
    Cache& cache = TheCache();
    // Kept apart from the decoded clips of the same path.
    std::string key = "stream:" + std::string(resourcePath);
    std::lock_guard lock(cache.mutex);
    if (auto it = cache.clips.find(key); it != cache.clips.end()) return it->second;
    std::string file = Content::Find(std::string(resourcePath), {".ogg", ".wav", ".flac"});
    std::shared_ptr<AudioClip> clip;
    if (!file.empty()) {
        // The frame count is kept as an int in the clip, hence the limit. The decoder is closed at
        // the end of this block.
        if (auto decoder = AudioStreamDecoder::Open(file); decoder && decoder->Frames() < (int64_t(1) << 31)) {
            clip = std::make_shared<AudioClip>(std::string(resourcePath), std::vector<int16_t>(),
                                               decoder->Channels(), decoder->SampleRate());
            // These fields are filled in before the clip enters the cache and while the lock is
            // held, so no other caller sees it half set up. Frames() relies on streamed_ to use
            // streamFrames_ instead of the empty sample list.
            clip->streamed_ = true;
            clip->streamFile_ = file;
            clip->streamFrames_ = int(decoder->Frames());
        }
    }
    cache.clips[key] = clip;
    if (!clip) {
        if (file.empty())
            Log::Warning("Audio: no sound file for '" + std::string(resourcePath) + "'");
        else
            Log::Warning("Audio: cannot stream '" + file + "'; it plays nothing");
    }
    return clip;
}

// Clips still held by voices stay alive through their shared pointers; a later Load of the same
// path makes a separate clip.
void AudioClip::ClearCache() {
    Cache& cache = TheCache();
    std::lock_guard lock(cache.mutex);
    cache.clips.clear();
}

}  // namespace engine
