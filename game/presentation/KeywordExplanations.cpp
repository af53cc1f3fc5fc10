#include "game/presentation/KeywordExplanations.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/Content.h"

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
    std::string path = engine::Content::Find(resourcePath, {".json"});
    std::ifstream file(path);
    if (path.empty() || !file) {
        engine::Log::Error("Keyword explanations not found: " + resourcePath);
        return out;
    }
    try {
        nlohmann::json root = nlohmann::json::parse(file);
        for (auto& [word, colour] : root.at("DescriptionKeywords").items()) {
            glm::vec4 c(1.0f);
            for (int i = 0; i < 4 && i < int(colour.size()); ++i) c[i] = colour.at(i).get<float>();
            out.Keywords[word] = c;
        }
        for (auto& [word, text] : root.at("DescriptionDefinitions").items())
            out.Definitions[word] = text.get<std::string>();
    } catch (const std::exception& e) {
        engine::Log::Error("Keyword explanations " + resourcePath + " could not be read: " + e.what());
        out = KeywordExplanations();
    }
    return out;
}
