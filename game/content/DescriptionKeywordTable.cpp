#include "game/content/DescriptionKeywordTable.h"

#include <fstream>
#include <iterator>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/Content.h"

namespace {

using Json = nlohmann::json;

std::optional<glm::vec4> ReadColor(const Json& j) {
    if (!j.is_array() || j.size() < 3 || j.size() > 4) return std::nullopt;
    glm::vec4 c(1.0f);
    for (std::size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number()) return std::nullopt;
        c[int(i)] = j[i].get<float>();
    }
    return c;
}

}  // namespace

std::optional<DescriptionKeywordTable> DescriptionKeywordTable::Parse(std::string_view bytes,
                                                                      std::vector<std::string>& problems) {
    const Json root = Json::parse(bytes.begin(), bytes.end(), nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        problems.push_back("not a JSON object");
        return std::nullopt;
    }
    auto list = root.find("Keywords");
    if (list == root.end() || !list->is_array()) {
        problems.push_back("Keywords is missing or not a list");
        return std::nullopt;
    }
    DescriptionKeywordTable table;
    for (std::size_t i = 0; i < list->size(); ++i) {
        const Json& entry = (*list)[i];
        const std::string where = "Keywords[" + std::to_string(i) + "]";
        auto word = entry.is_object() ? entry.find("Keyword") : entry.end();
        if (!entry.is_object() || word == entry.end() || !word->is_string() || word->get<std::string>().empty()) {
            problems.push_back(where + ".Keyword is missing or not a text; the entry is skipped");
            continue;
        }
        DescriptionKeyword keyword{word->get<std::string>(), glm::vec4(1.0f)};
        auto colour = entry.find("Color");
        std::optional<glm::vec4> parsed = colour == entry.end() ? std::nullopt : ReadColor(*colour);
        if (parsed) keyword.Color = *parsed;
        else problems.push_back(where + ".Color of " + keyword.Keyword + " is missing or not 3 or 4 numbers; white is used");
        if (auto definition = entry.find("Definition"); definition != entry.end()) {
            if (definition->is_string()) table.Definitions.emplace_back(keyword.Keyword, definition->get<std::string>());
            else problems.push_back(where + ".Definition of " + keyword.Keyword + " is not a text; it is left out");
        }
        table.Keywords.push_back(std::move(keyword));
    }
    return table;
}

DescriptionKeywordTable DescriptionKeywordTable::Load() {
    const std::string path = engine::Content::Find(ResourcePath, {".json"});
    if (path.empty()) {
        engine::Log::Warning(std::string("No description keyword table at ") + ResourcePath +
                             "; descriptions show no keyword colours.");
        return {};
    }
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::string> problems;
    std::optional<DescriptionKeywordTable> table = Parse(bytes, problems);
    for (const std::string& problem : problems) engine::Log::Error("Description keyword table " + path + ": " + problem);
    return table ? std::move(*table) : DescriptionKeywordTable();
}
