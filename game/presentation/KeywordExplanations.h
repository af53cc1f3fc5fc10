#pragma once
#include <string>
#include <utility>
#include <vector>

// The keyword panel's text: the game's terms found in a description, with what they mean.
struct KeywordExplanations {
    using Definitions = std::vector<std::pair<std::string, std::string>>;  // keyword -> explanation, in order

    // One line per defined keyword found in the text (a case-sensitive substring, so "Void" is found in
    // "Voidborn"), in the definitions' order.
    static std::string Build(const std::string& text, const Definitions& definitions);
    // How a keyword is named in the panel ("Void (X)" for the ones that take a count).
    static std::string ShownName(const std::string& keyword);
};
