/*
 * Scans a description once per defined term and joins a rich-text line for each hit; no hit gives
 * an empty string.
 */
#include "game/presentation/KeywordExplanations.h"

std::string KeywordExplanations::ShownName(const std::string& keyword) {
    if (keyword == "Void" || keyword == "Summon" || keyword == "Invoke") return keyword + " (X)";
    return keyword;
}

std::string KeywordExplanations::Build(const std::string& text, const Definitions& definitions) {
    std::string out;
    for (const auto& [keyword, explanation] : definitions) {
        // An empty keyword would be found in any text.
        if (keyword.empty() || text.find(keyword) == std::string::npos) continue;
        out += "<color=white>" + ShownName(keyword) + "</color> - " + explanation + "\n";
    }
    return out;
}
