/*
 * Keeps one process-wide table from path to builder and fields, filled by Register and read by the
 * lookups, so a path must be registered before it can be instantiated.
 */
#include "engine/core/Templates.h"

#include <map>

#include "engine/core/Log.h"

namespace engine {
namespace {

struct Entry {
    Templates::Builder builder;
    std::any fields;
};

std::map<std::string, Entry>& Table() {
    // Built on first use, so registering from another file's static initializer works.
    static std::map<std::string, Entry> table;
    return table;
}

}  // namespace

void Templates::Register(const std::string& path, Builder builder, std::any fields) {
    Table()[path] = Entry{std::move(builder), std::move(fields)};
}

bool Templates::Has(const std::string& path) { return Table().count(path) > 0; }

GameObject* Templates::Instantiate(const std::string& path, Transform* parent) {
    auto it = Table().find(path);
    if (it == Table().end() || !it->second.builder) {
        Log::Error("Unknown template: " + path);
        return nullptr;
    }
    return it->second.builder(parent);
}

std::vector<std::string> Templates::LoadAll(const std::string& folder) {
    std::string prefix = folder;
    // With the slash added, "ui" matches "ui/menu" but not "uikit/menu"; an empty folder matches
    // every path.
    if (!prefix.empty() && prefix.back() != '/') prefix += '/';
    std::vector<std::string> out;
    for (auto& [path, entry] : Table())
        if (path.compare(0, prefix.size(), prefix) == 0) out.push_back(path);
    return out;
}

void Templates::Unregister(const std::string& path) { Table().erase(path); }

const std::any* Templates::RawFields(const std::string& path) {
    auto it = Table().find(path);
    if (it == Table().end() || !it->second.fields.has_value()) return nullptr;
    // Points into the table, so it dangles once the path is unregistered.
    return &it->second.fields;
}

}  // namespace engine
