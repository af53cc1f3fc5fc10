#pragma once
#include <map>
#include <string>

#include <glm/vec4.hpp>

// The game's terms as descriptions use them: the colour each keyword is shown in and what it means.
struct KeywordExplanations {
    std::map<std::string, glm::vec4> Keywords;     // keyword -> colour (linear 0..1, alpha last)
    std::map<std::string, std::string> Definitions;  // keyword -> explanation

    // The keyword panel's text for a description: one line per defined keyword found in it (a case-sensitive
    // substring, so "Void" is found in "Voidborn"), in the table's order.
    static std::string Build(const std::string& text, const std::map<std::string, std::string>& definitions);
    // How a keyword is named in the panel ("Void (X)" for the ones that take a count).
    static std::string ShownName(const std::string& keyword);

    // The authored tables ("Text/Descriptions"). A missing or bad file is logged and gives empty tables.
    static KeywordExplanations Load(const std::string& resourcePath);
    static constexpr const char* DefaultPath = "Text/Descriptions";
};
