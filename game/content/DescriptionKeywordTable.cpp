/*
 * Builds the keyword table: Load opens the content resource, Parse takes bytes already in memory,
 * and both pass through Read, which does all the checking. Read returns nothing when there is no
 * usable list, and Load turns that into an empty table.
 */
#include "game/content/DescriptionKeywordTable.h"

#include "engine/core/Log.h"
#include "engine/platform/ContentReader.h"

std::optional<DescriptionKeywordTable> DescriptionKeywordTable::Read(const engine::ContentReader& root) {
    if (!root.Loaded()) return std::nullopt;
    const engine::ContentReader list = root["Keywords"];
    if (!list.IsArray()) {
        list.Error(list.Exists() ? "is not a list of keywords" : "is missing");
        return std::nullopt;
    }
    DescriptionKeywordTable table;
    for (const engine::ContentReader& entry : list.Elements()) {
        // An entry that is not an object gets an empty reader, so a bare number in the list ends
        // in the same skip as a missing keyword.
        const engine::ContentReader word = entry.IsObject() ? entry["Keyword"] : engine::ContentReader();
        const std::string keyword = word.IsString() ? word.AsString("") : std::string();
        if (keyword.empty()) {
            entry.Error("has no keyword; the entry is skipped");
            continue;
        }
        DescriptionKeyword read{keyword, glm::vec4(1.0f)};
        if (entry["Color"].Exists()) read.Color = entry.Color("Color", read.Color);
        else engine::Log::Warning("Content file " + root.File() + ": \"" + entry.Key() + "\" (" + keyword +
                                  ") has no Color; white is used");
        // Definitions can be shorter than Keywords, so match them by keyword, never by index: if
        // the second of three keywords has none, Definitions[1] belongs to the third.
        if (const engine::ContentReader definition = entry["Definition"]; definition.Exists()) {
            if (definition.IsString()) table.Definitions.emplace_back(keyword, definition.AsString(""));
            else definition.Error("is not a text; the keyword has no definition");
        }
        table.Keywords.push_back(std::move(read));
    }
    return table;
}

std::optional<DescriptionKeywordTable> DescriptionKeywordTable::Parse(const std::string& file, std::string_view bytes) {
    return Read(engine::ContentReader::Parse(file, bytes));
}

DescriptionKeywordTable DescriptionKeywordTable::Load() {
    std::optional<DescriptionKeywordTable> table = Read(engine::ContentReader::Open(ResourcePath));
    return table ? std::move(*table) : DescriptionKeywordTable();
}
