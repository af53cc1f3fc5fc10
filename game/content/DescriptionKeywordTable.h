#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/core/DescriptionKeyword.h"

namespace engine {
class ContentReader;
}

// The description keyword table ("Tuning/DescriptionKeywords"): the words descriptions colour, in the authored
// order, each with its colour and its definition for the tooltips' keyword panel.
struct DescriptionKeywordTable {
    static constexpr const char* ResourcePath = "Tuning/DescriptionKeywords";

    std::vector<DescriptionKeyword> Keywords;
    std::vector<std::pair<std::string, std::string>> Definitions;  // keyword -> explanation, in the authored order

    // The table from a content file; none when the file holds no list of keywords. An entry without a keyword is
    // skipped, one without a colour is white and one with a bad definition has none; each is logged at its key.
    static std::optional<DescriptionKeywordTable> Read(const engine::ContentReader& root);
    // The same from a file's bytes; `file` names it in the log.
    static std::optional<DescriptionKeywordTable> Parse(const std::string& file, std::string_view bytes);
    // The table from the content folder; a missing or damaged file is logged and gives an empty table.
    static DescriptionKeywordTable Load();
};
