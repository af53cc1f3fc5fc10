#include "engine/services/Settings.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <variant>

#include "engine/core/Log.h"
#include "engine/services/DataFolder.h"
#include "engine/services/Files.h"

namespace engine {
namespace {

using Value = std::variant<int, float, std::string>;

// On disk: {"ints":{key:int}, "floats":{key:number}, "strings":{key:string}}.
struct Store {
    std::filesystem::path file;
    std::map<std::string, Value> values;
    bool inMemoryOnly = false;  // the file on disk could not be read or moved aside, and must not be replaced
};

std::recursive_mutex& Mutex() {
    static std::recursive_mutex mutex;
    return mutex;
}

std::unique_ptr<Store>& Current() {
    static std::unique_ptr<Store> store;
    return store;
}

// Throws on anything that is not exactly the layout above.
std::map<std::string, Value> Parse(const std::string& text) {
    auto json = nlohmann::json::parse(text);
    if (!json.is_object()) throw std::runtime_error("not an object");
    std::map<std::string, Value> values;
    for (auto& [section, entries] : json.items()) {
        if (!entries.is_object()) throw std::runtime_error("section \"" + section + "\" is not an object");
        for (auto& [key, v] : entries.items()) {
            if (section == "ints") {
                if (!v.is_number_integer()) throw std::runtime_error("\"" + key + "\" is not an integer");
                auto n = v.get<long long>();
                if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max())
                    throw std::runtime_error("\"" + key + "\" is out of range");
                values[key] = int(n);
            } else if (section == "floats") {
                if (!v.is_number()) throw std::runtime_error("\"" + key + "\" is not a number");
                double d = v.get<double>();
                if (!std::isfinite(float(d))) throw std::runtime_error("\"" + key + "\" is out of range");
                values[key] = float(d);
            } else if (section == "strings") {
                if (!v.is_string()) throw std::runtime_error("\"" + key + "\" is not a string");
                values[key] = v.get<std::string>();
            } else {
                throw std::runtime_error("unknown section \"" + section + "\"");
            }
        }
    }
    return values;
}

// Moves a damaged file to the first free "<name>.corrupt", "<name>.corrupt.2", ... so an earlier copy is never
// overwritten. Returns where it went, or empty (with the reason) when it could not be moved.
std::filesystem::path SetAside(const std::filesystem::path& file, std::string& failure) {
    for (int n = 1; n <= 1000; ++n) {
        auto aside = file;
        aside += n == 1 ? std::string(".corrupt") : ".corrupt." + std::to_string(n);
        if (::renameat2(AT_FDCWD, file.c_str(), AT_FDCWD, aside.c_str(), RENAME_NOREPLACE) == 0) return aside;
        if (errno == EEXIST) continue;
        if (errno == EINVAL) {
            // A file system without the no-replace rename: a hard link refuses an existing name just the same.
            if (::link(file.c_str(), aside.c_str()) == 0) {
                ::unlink(file.c_str());
                return aside;
            }
            if (errno == EEXIST) continue;
        }
        failure = std::strerror(errno);
        return {};
    }
    failure = "every name for a copy is taken";
    return {};
}

constexpr const char* kNotSaved = "settings changed in this session are not saved";

void Damaged(Store& store, const std::string& why) {
    std::string failure;
    auto aside = SetAside(store.file, failure);
    if (!aside.empty()) {
        Log::Error("Settings file " + store.file.string() + " is damaged (" + why + "); kept as " + aside.string() +
                   ", starting with defaults");
        return;
    }
    // Writing now would replace the only copy of what the player had.
    store.inMemoryOnly = true;
    Log::Error("Settings file " + store.file.string() + " is damaged (" + why + ") and cannot be moved aside (" +
               failure + "); it is left as it is, starting with defaults, and " + kNotSaved);
}

std::unique_ptr<Store> Load(const std::filesystem::path& file) {
    auto store = std::make_unique<Store>();
    store->file = file;
    // A write killed halfway leaves its temporary file; the target itself is always whole.
    Files::RemoveStaleTemporaries(file);
    FileRead read = Files::TryRead(file, Settings::MAX_FILE_BYTES);
    switch (read.fault) {
        case ReadFault::MISSING:
            return store;
        case ReadFault::NOT_A_FILE:
        case ReadFault::UNREADABLE:
            // Not ours to judge or move: it may read fine once the player fixes a permission.
            store->inMemoryOnly = true;
            Log::Error("Settings file " + file.string() + " cannot be read (" + read.reason +
                       "); it is left as it is, starting with defaults, and " + kNotSaved);
            return store;
        case ReadFault::TOO_LARGE:
            Damaged(*store, read.reason);
            return store;
        case ReadFault::NONE:
            break;
    }
    try {
        store->values = Parse(read.data);
    } catch (const std::exception& e) {
        Damaged(*store, e.what());
    }
    return store;
}

Store& Get() {
    auto& store = Current();
    if (!store) store = Load(DataFolder::Path() / Settings::FILE_NAME);
    return *store;
}

bool Write(const Store& store) {
    if (store.inMemoryOnly) return false;  // said once, when the file was opened
    nlohmann::json json = {{"ints", nlohmann::json::object()},
                           {"floats", nlohmann::json::object()},
                           {"strings", nlohmann::json::object()}};
    for (auto& [key, value] : store.values) {
        if (auto* i = std::get_if<int>(&value)) json["ints"][key] = *i;
        else if (auto* f = std::get_if<float>(&value)) json["floats"][key] = *f;
        else json["strings"][key] = std::get<std::string>(value);
    }
    // Keys come from code, but a string value may be any bytes: replace what is not UTF-8 rather than throw.
    return Files::Replace(store.file, json.dump(1, '\t', false, nlohmann::json::error_handler_t::replace));
}

template <class T>
T Read(const std::string& key, const T& fallback) {
    std::lock_guard lock(Mutex());
    auto& values = Get().values;
    auto it = values.find(key);
    if (it == values.end()) return fallback;
    if (auto* v = std::get_if<T>(&it->second)) return *v;
    return fallback;
}

void StoreValue(const std::string& key, Value value) {
    std::lock_guard lock(Mutex());
    auto& store = Get();
    auto it = store.values.find(key);
    if (it != store.values.end() && it->second == value) return;  // unchanged: spare the disk
    store.values[key] = std::move(value);
    Write(store);
}

}  // namespace

void Settings::Open(const std::filesystem::path& folder, const std::string& fileName) {
    std::lock_guard lock(Mutex());
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) Log::Error("Cannot create the settings folder " + folder.string() + ": " + ec.message());
    Current() = Load(folder / fileName);
}

void Settings::Close() {
    std::lock_guard lock(Mutex());
    Current().reset();
}

std::filesystem::path Settings::FilePath() {
    std::lock_guard lock(Mutex());
    return Get().file;
}

int Settings::GetInt(const std::string& key, int defaultValue) { return Read<int>(key, defaultValue); }
float Settings::GetFloat(const std::string& key, float defaultValue) { return Read<float>(key, defaultValue); }
std::string Settings::GetString(const std::string& key, const std::string& defaultValue) {
    return Read<std::string>(key, defaultValue);
}

void Settings::SetInt(const std::string& key, int value) { StoreValue(key, value); }

void Settings::SetFloat(const std::string& key, float value) {
    // JSON has no NaN or infinity; storing one would damage the file.
    if (!std::isfinite(value)) {
        Log::Error("Settings: refusing a non-finite value for \"" + key + "\"");
        return;
    }
    StoreValue(key, value);
}

void Settings::SetString(const std::string& key, const std::string& value) { StoreValue(key, value); }

bool Settings::HasKey(const std::string& key) {
    std::lock_guard lock(Mutex());
    return Get().values.count(key) > 0;
}

void Settings::DeleteKey(const std::string& key) {
    std::lock_guard lock(Mutex());
    auto& store = Get();
    if (store.values.erase(key) > 0) Write(store);
}

void Settings::DeleteAll() {
    std::lock_guard lock(Mutex());
    auto& store = Get();
    store.values.clear();
    Write(store);
}

bool Settings::Save() {
    std::lock_guard lock(Mutex());
    return Write(Get());
}

}  // namespace engine
