/*
 * Parses JSON text into a shared Document and hands out light views that point into its tree. A
 * file goes from Open to OpenFile to Parse, and the checked text ends in a root view; indexing
 * then derives child views that carry a key path for messages. The typed reads test kind and range
 * on the view's node, and a refused value goes through Error, which counts it on the shared
 * Document and logs it. A null node is how absence travels, so chained lookups need no checks
 * between them.
 */
#include "engine/platform/ContentReader.h"

#include <cmath>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/Content.h"
#include "engine/services/Files.h"

namespace engine {

// Ordered: members are read in the order they are written (authored tables are lists in disguise).
using Json = nlohmann::ordered_json;

// Shared by the views of one file and kept on the heap, so node pointers into root stay valid
// while a view lives. The tree must not be changed after parsing, since that could move nodes that
// views point at.
struct ContentReader::Document {
    std::string file;
    Json root;
    bool loaded = false;
    int errors = 0;
};

namespace {

// What a value is, for a message: scalars as written (cut short), containers by kind.
std::string Shown(const Json& j) {
    if (j.is_object()) return "an object";
    if (j.is_array()) return "an array";
    // The replace handler keeps dump from throwing on text that is not valid UTF-8, which matters
    // because messages are built outside any try block.
    std::string text = j.dump(-1, ' ', false, Json::error_handler_t::replace);
    // Keeps 37 characters and three dots, so a cut text is 40 long.
    if (text.size() > 40) text = text.substr(0, 37) + "...";
    return text;
}

// Floats shown with the digits a float holds, so 0.01 reads as 0.01.
std::string Number(float f) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.7g", double(f));
    return buffer;
}

std::string Number(std::int64_t n) { return std::to_string(n); }

std::string Range(const std::string& min, const std::string& max) { return "outside [" + min + ", " + max + "]"; }

// A whole number as JSON gives it: an integer, or a float with no fraction (1e3). Nothing otherwise.
bool WholeNumber(const Json& j, std::int64_t& out, bool& tooLarge) {
    tooLarge = false;
    // Unsigned has to be tested first: is_number_integer is also true for unsigned values, and
    // reading one above INT64_MAX as signed would wrap to a negative number.
    if (j.is_number_unsigned()) {
        const auto u = j.get<std::uint64_t>();
        if (u > std::uint64_t(INT64_MAX)) {
            tooLarge = true;
            return false;
        }
        out = std::int64_t(u);
        return true;
    }
    if (j.is_number_integer()) {
        out = j.get<std::int64_t>();
        return true;
    }
    if (j.is_number_float()) {
        const double d = j.get<double>();
        // Infinity and NaN are turned away before the fraction test, because trunc(infinity)
        // equals infinity and would pass as whole.
        if (!std::isfinite(d) || std::trunc(d) != d) return false;
        // 2^63 itself does not fit; comparing in double is exact at this power of two.
        if (!(std::fabs(d) < 9223372036854775808.0)) {
            tooLarge = true;
            return false;
        }
        out = std::int64_t(d);
        return true;
    }
    return false;
}

}  // namespace

// Even an empty reader owns a Document, so document_ can be used without a null check in Loaded,
// File, Errors and Error.
ContentReader::ContentReader() : document_(std::make_shared<Document>()) {}

ContentReader::ContentReader(std::shared_ptr<Document> document, const Json* node, std::string key)
    : document_(std::move(document)), node_(node), key_(std::move(key)) {}

// Both failures return a view with no node but keep the Document, so File() still names the file
// and Errors() reports 1. Exceptions from the parser are caught here; Parse catches whatever else
// escapes.
ContentReader ContentReader::FromText(std::string file, std::string_view text) {
    auto document = std::make_shared<Document>();
    document->file = std::move(file);
    try {
        document->root = Json::parse(text.begin(), text.end());
    } catch (const std::exception& e) {
        Log::Error("Content file " + document->file + " is not valid JSON (" + e.what() + "); using defaults");
        ++document->errors;
        return ContentReader(document, nullptr, "");
    }
    if (!document->root.is_object()) {
        Log::Error("Content file " + document->file + " is not a JSON object; using defaults");
        ++document->errors;
        return ContentReader(document, nullptr, "");
    }
    document->loaded = true;
    // The root view has an empty key, which Error prints as "the file".
    return ContentReader(document, &document->root, "");
}

ContentReader ContentReader::Parse(std::string file, std::string_view text) {
    try {
        return FromText(std::move(file), text);
    } catch (...) {
        // Allocation failing on a hostile file: still no exception out of the reader.
        return ContentReader();
    }
}

ContentReader ContentReader::OpenFile(const std::filesystem::path& file) {
    // The size limit bounds how much is read into memory; an oversized file takes the same failure
    // path as an unreadable one.
    FileRead read = Files::TryRead(file, MAX_FILE_BYTES);
    if (!read) {
        auto document = std::make_shared<Document>();
        document->file = file.string();
        document->errors = 1;
        Log::Error("Content file " + document->file + (read.fault == ReadFault::MISSING ? " is missing" : " cannot be read") +
                   " (" + read.reason + "); using defaults");
        return ContentReader(document, nullptr, "");
    }
    return Parse(file.string(), read.data);
}

ContentReader ContentReader::Open(std::string_view resourcePath) {
    // Find falls back to the path as written, so a name that already ends in .json also works.
    const std::string file = Content::Find(resourcePath, {".json"});
    if (!file.empty()) return OpenFile(file);
    // Named as the file it would have been, so the message says where to put it.
    return OpenFile(std::filesystem::path(Content::Root()) / (std::string(resourcePath) + ".json"));
}

bool ContentReader::Loaded() const { return document_->loaded; }
bool ContentReader::IsObject() const { return node_ && node_->is_object(); }
bool ContentReader::IsArray() const { return node_ && node_->is_array(); }
bool ContentReader::IsString() const { return node_ && node_->is_string(); }
bool ContentReader::IsNull() const { return node_ && node_->is_null(); }
const std::string& ContentReader::File() const { return document_->file; }
int ContentReader::Errors() const { return document_->errors; }

// Const although it counts: the counter belongs to the shared Document, not to this view, so an
// error found through one view shows in Errors() of the others.
void ContentReader::Error(std::string_view what) const {
    ++document_->errors;
    std::string where = key_.empty() ? std::string("the file") : "\"" + key_ + "\"";
    Log::Error("Content file " + document_->file + ": " + where + " " + std::string(what));
}

// The caller passes the fallback's text separately because a colour or a curve has no short
// printed form. With "Mass" holding true and a fallback of 1, the message ends: "Mass" is true,
// not a number; using 1.
template <class T>
T ContentReader::Refuse(std::string_view what, const T& fallback, std::string_view shown) const {
    Error(std::string(what) + "; using " + std::string(shown));
    return fallback;
}

// The child gets its full path even when it is absent, so a caller can still report a missing key
// by name. Inside "Board", the key "Mass" becomes "Board.Mass".
ContentReader ContentReader::operator[](std::string_view key) const {
    std::string path = key_.empty() ? std::string(key) : key_ + "." + std::string(key);
    if (!node_) return ContentReader(document_, nullptr, std::move(path));
    if (!node_->is_object()) {
        // Logged here because the returned view is absent, and reading an absent view is silent.
        // Without this a wrong container would go unnoticed.
        Error("is " + Shown(*node_) + ", not an object; \"" + std::string(key) + "\" takes its default");
        return ContentReader(document_, nullptr, std::move(path));
    }
    auto it = node_->find(key);
    return ContentReader(document_, it == node_->end() ? nullptr : &*it, std::move(path));
}

ContentReader ContentReader::operator[](std::size_t index) const {
    std::string path = key_ + "[" + std::to_string(index) + "]";
    // Unlike lookup by key, a wrong kind or an index past the end is not logged; the result is
    // simply absent.
    if (!node_ || !node_->is_array() || index >= node_->size()) return ContentReader(document_, nullptr, path);
    return ContentReader(document_, &(*node_)[index], std::move(path));
}

std::vector<ContentReader> ContentReader::Elements() const {
    std::vector<ContentReader> out;
    if (!node_) return out;
    if (!node_->is_array()) {
        Error("is " + Shown(*node_) + ", not a list; taken as empty");
        return out;
    }
    out.reserve(node_->size());
    // Going through operator[] gives each element its indexed path, such as "Levels[1]".
    for (std::size_t i = 0; i < node_->size(); ++i) out.push_back((*this)[i]);
    return out;
}

std::vector<std::pair<std::string, ContentReader>> ContentReader::Members() const {
    std::vector<std::pair<std::string, ContentReader>> out;
    if (!node_) return out;
    if (!node_->is_object()) {
        Error("is " + Shown(*node_) + ", not an object; taken as empty");
        return out;
    }
    // The views are built straight from the iterator, since a lookup by key in ordered_json
    // searches linearly and would make this quadratic. The path must be joined the same way as in
    // operator[].
    for (auto it = node_->begin(); it != node_->end(); ++it)
        out.emplace_back(it.key(), ContentReader(document_, &it.value(), key_.empty() ? it.key() : key_ + "." + it.key()));
    return out;
}

float ContentReader::AsFloat(float fallback, float min, float max) const {
    if (!node_) return fallback;
    const std::string shown = Number(fallback);
    if (!node_->is_number()) return Refuse("is " + Shown(*node_) + ", not a number", fallback, shown);
    const double d = node_->get<double>();
    // Compared as double before narrowing, so with the default bounds 1e39 is refused instead of
    // overflowing the float. The negated form also refuses NaN, for which both comparisons are
    // false.
    if (!(d >= double(min) && d <= double(max)))
        return Refuse("is " + Shown(*node_) + ", " + Range(Number(min), Number(max)), fallback, shown);
    return float(d);
}

std::int64_t ContentReader::AsLong(std::int64_t fallback, std::int64_t min, std::int64_t max) const {
    if (!node_) return fallback;
    const std::string shown = Number(fallback);
    std::int64_t n = 0;
    bool tooLarge = false;
    if (!WholeNumber(*node_, n, tooLarge)) {
        // A number beyond 64 bits is reported as out of range; calling it "not a whole number"
        // would mislead whoever edits the file.
        if (tooLarge) return Refuse("is " + Shown(*node_) + ", " + Range(Number(min), Number(max)), fallback, shown);
        return Refuse("is " + Shown(*node_) + ", not a whole number", fallback, shown);
    }
    if (n < min || n > max) return Refuse("is " + Shown(*node_) + ", " + Range(Number(min), Number(max)), fallback, shown);
    return n;
}

// The narrowing loses nothing: an accepted value lies between two ints, and the fallback is an
// int.
int ContentReader::AsInt(int fallback, int min, int max) const { return int(AsLong(fallback, min, max)); }

bool ContentReader::AsBool(bool fallback) const {
    if (!node_) return fallback;
    if (!node_->is_boolean())
        return Refuse("is " + Shown(*node_) + ", not true or false", fallback, fallback ? "true" : "false");
    return node_->get<bool>();
}

std::string ContentReader::AsString(const std::string& fallback) const {
    if (!node_) return fallback;
    if (!node_->is_string()) return Refuse("is " + Shown(*node_) + ", not a string", fallback, "\"" + fallback + "\"");
    return node_->get<std::string>();
}

// All or nothing: one bad channel refuses the whole colour, so file channels are never mixed with
// fallback ones.
glm::vec4 ContentReader::AsColor(const glm::vec4& fallback) const {
    if (!node_) return fallback;
    const char* what = "is not a colour [r, g, b] or [r, g, b, a] of numbers from 0 to 1";
    if (!node_->is_array() || node_->size() < 3 || node_->size() > 4) return Refuse(what, fallback, "the default");
    // Starting from ones supplies the alpha when only three numbers are given: [1, 0.5, 0] gives
    // (1, 0.5, 0, 1).
    glm::vec4 c(1.0f);
    for (std::size_t i = 0; i < node_->size(); ++i) {
        const Json& v = (*node_)[i];
        if (!v.is_number()) return Refuse(what, fallback, "the default");
        const double d = v.get<double>();
        if (!(d >= 0.0 && d <= 1.0)) return Refuse(what, fallback, "the default");
        c[int(i)] = float(d);
    }
    return c;
}

// One bad key refuses the whole curve. An empty list is accepted and gives a curve with no keys,
// not the fallback.
AnimationCurve ContentReader::AsCurve(const AnimationCurve& fallback) const {
    if (!node_) return fallback;
    if (!node_->is_array()) return Refuse("is " + Shown(*node_) + ", not a list of keys", fallback, "the default");
    std::vector<Keyframe> keys;
    for (std::size_t i = 0; i < node_->size(); ++i) {
        const Json& k = (*node_)[i];
        const std::string at = "key " + std::to_string(i);
        if (!k.is_object() || !k.contains("time") || !k.contains("value"))
            return Refuse("has a " + at + " without \"time\" and \"value\"", fallback, "the default");
        float parts[4] = {0, 0, 0, 0};
        // The order of names must match the order in which parts fills a Keyframe below.
        const char* names[4] = {"time", "value", "in", "out"};
        for (int p = 0; p < 4; ++p) {
            auto it = k.find(names[p]);
            // Only "in" and "out" can be missing here, as the other two were checked above; they
            // keep the 0 from parts.
            if (it == k.end()) continue;
            if (!it->is_number())
                return Refuse("has a " + at + " whose \"" + names[p] + "\" is not a number", fallback, "the default");
            const double d = it->get<double>();
            // Tangents may be infinite (a step), but the file cannot say so: every number must fit a float.
            if (!(std::fabs(d) <= double(FLT_MAX)))
                return Refuse("has a " + at + " whose \"" + names[p] + "\" is out of range", fallback, "the default");
            parts[p] = float(d);
        }
        keys.push_back({parts[0], parts[1], parts[2], parts[3]});
    }
    return AnimationCurve(std::move(keys));
}

// The keyed reads below all index first and then convert, so an absent key falls back quietly
// while a bad value is logged with its full path.
float ContentReader::Float(std::string_view key, float fallback, float min, float max) const {
    return (*this)[key].AsFloat(fallback, min, max);
}
int ContentReader::Int(std::string_view key, int fallback, int min, int max) const {
    return (*this)[key].AsInt(fallback, min, max);
}
std::int64_t ContentReader::Long(std::string_view key, std::int64_t fallback, std::int64_t min,
                                 std::int64_t max) const {
    return (*this)[key].AsLong(fallback, min, max);
}
bool ContentReader::Bool(std::string_view key, bool fallback) const { return (*this)[key].AsBool(fallback); }
std::string ContentReader::String(std::string_view key, const std::string& fallback) const {
    return (*this)[key].AsString(fallback);
}
glm::vec4 ContentReader::Color(std::string_view key, const glm::vec4& fallback) const {
    return (*this)[key].AsColor(fallback);
}
AnimationCurve ContentReader::Curve(std::string_view key, const AnimationCurve& fallback) const {
    return (*this)[key].AsCurve(fallback);
}

}  // namespace engine
