#pragma once
#include <cfloat>
#include <climits>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json_fwd.hpp>

#include "engine/services/AnimationCurve.h"

namespace engine {

// An authored content file (a JSON object) and typed, range-checked reads from it: the one way content is read.
// One policy throughout: nothing here throws, and a bad value never stops the game. A file that is missing,
// unreadable, not JSON or not an object is logged with its path and reads as empty, so every read gives its
// default. A value of the wrong type or out of its range is logged as an error naming the file and the key
// ("Levels[1].Encounters[0].ScoreToAttain[0]"), and the read gives its default. An absent key gives the default
// quietly: authored files leave out what they do not change.
//
// A reader is a view of one value in the file; indexing gives the view of a member or an element (absent when
// there is none). Views share the parsed file and stay valid on their own.
class ContentReader {
public:
    static constexpr std::uintmax_t MAX_FILE_BYTES = 16 * 1024 * 1024;  // bytes; authored files are a few kB

    // An empty reader: every read gives its default.
    ContentReader();
    // "Tuning/Board" → <content>/Tuning/Board.json.
    static ContentReader Open(std::string_view resourcePath);
    static ContentReader OpenFile(const std::filesystem::path& file);
    // From text; `file` names it in messages (tests, the fuzzer, and the loaders above).
    static ContentReader Parse(std::string file, std::string_view text);

    // The file was read and is a JSON object.
    bool Loaded() const;
    // This value is in the file.
    bool Exists() const { return node_ != nullptr; }
    bool IsObject() const;
    bool IsArray() const;
    bool IsString() const;
    // Present and written as null.
    bool IsNull() const;
    const std::string& File() const;
    // The key path of this value in its file ("" for the whole file).
    const std::string& Key() const { return key_; }
    // Errors logged for this file so far, by every view of it.
    int Errors() const;

    ContentReader operator[](std::string_view key) const;
    ContentReader operator[](std::size_t index) const;
    // The elements of an array, the members of an object in the order they are written. Absent gives none; the
    // wrong kind is logged and gives none.
    std::vector<ContentReader> Elements() const;
    std::vector<std::pair<std::string, ContentReader>> Members() const;

    // This value as a type, within [min, max].
    float AsFloat(float fallback, float min = -FLT_MAX, float max = FLT_MAX) const;
    int AsInt(int fallback, int min = INT_MIN, int max = INT_MAX) const;
    std::int64_t AsLong(std::int64_t fallback, std::int64_t min = INT64_MIN, std::int64_t max = INT64_MAX) const;
    bool AsBool(bool fallback) const;
    std::string AsString(const std::string& fallback) const;
    // [r, g, b] or [r, g, b, a] (alpha 1 when left out), each channel 0 to 1.
    glm::vec4 AsColor(const glm::vec4& fallback) const;
    // [{"time":..,"value":..,"in":..,"out":..}, ...]; "in" and "out" default to 0.
    AnimationCurve AsCurve(const AnimationCurve& fallback) const;

    // The same for a member: Float("Mass", 1.0f, 0.0f, 100.0f) is (*this)["Mass"].AsFloat(1.0f, 0.0f, 100.0f).
    float Float(std::string_view key, float fallback, float min = -FLT_MAX, float max = FLT_MAX) const;
    int Int(std::string_view key, int fallback, int min = INT_MIN, int max = INT_MAX) const;
    std::int64_t Long(std::string_view key, std::int64_t fallback, std::int64_t min = INT64_MIN,
                      std::int64_t max = INT64_MAX) const;
    bool Bool(std::string_view key, bool fallback) const;
    std::string String(std::string_view key, const std::string& fallback) const;
    glm::vec4 Color(std::string_view key, const glm::vec4& fallback) const;
    AnimationCurve Curve(std::string_view key, const AnimationCurve& fallback) const;

    // Logs an error at this value, for what only the caller can judge (an unknown name, a missing required key):
    // "Content file <file>: "<key>" <what>".
    void Error(std::string_view what) const;

private:
    struct Document;
    ContentReader(std::shared_ptr<Document> document, const nlohmann::ordered_json* node, std::string key);
    static ContentReader FromText(std::string file, std::string_view text);
    // Logs "<what>; using <fallback>" and returns the fallback.
    template <class T>
    T Refuse(std::string_view what, const T& fallback, std::string_view shown) const;

    std::shared_ptr<Document> document_;
    const nlohmann::ordered_json* node_ = nullptr;
    std::string key_;
};

}  // namespace engine
