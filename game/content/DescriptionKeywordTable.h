#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/core/DescriptionKeyword.h"

// The description keyword table ("Tuning/DescriptionKeywords"): the words descriptions colour, in the authored
// order, each with its colour and its definition for the tooltips' keyword panel.
struct DescriptionKeywordTable {
    static constexpr const char* ResourcePath = "Tuning/DescriptionKeywords";

    std::vector<DescriptionKeyword> Keywords;
    std::vector<std::pair<std::string, std::string>> Definitions;  // keyword -> explanation, in the authored order

    // The table from a file's bytes; none when the bytes are not a table. Entries at fault are skipped (or, for a
    // missing colour, read as white) and described in `problems`, one line each.
    static std::optional<DescriptionKeywordTable> Parse(std::string_view bytes, std::vector<std::string>& problems);
    // The table from the content folder; a missing or damaged file is logged and gives an empty table.
    static DescriptionKeywordTable Load();
};
