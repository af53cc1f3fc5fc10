#include "game/presentation/KeywordExplanations.h"

#include "engine/platform/ContentReader.h"

std::string KeywordExplanations::ShownName(const std::string& keyword) {
    if (keyword == "Void" || keyword == "Summon" || keyword == "Invoke") return keyword + " (X)";
    return keyword;
}

std::string KeywordExplanations::Build(const std::string& text, const std::map<std::string, std::string>& definitions) {
    std::string out;
    for (const auto& [keyword, explanation] : definitions) {
        if (keyword.empty() || text.find(keyword) == std::string::npos) continue;
        out += "<color=white>" + ShownName(keyword) + "</color> - " + explanation + "\n";
    }
    return out;
}

KeywordExplanations KeywordExplanations::Load(const std::string& resourcePath) {
    KeywordExplanations out;
    const engine::ContentReader root = engine::ContentReader::Open(resourcePath);
    for (const auto& [word, colour] : root["DescriptionKeywords"].Members())
        out.Keywords[word] = colour.AsColor(glm::vec4(1.0f));
    for (const auto& [word, text] : root["DescriptionDefinitions"].Members()) {
        std::string definition = text.AsString("");
        if (text.IsString()) out.Definitions[word] = std::move(definition);
    }
    return out;
}
