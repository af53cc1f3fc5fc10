#pragma once
#include <string>

#include <glm/vec4.hpp>

// A word that descriptions colour, with its colour; in the order the description table lists them.
struct DescriptionKeyword {
    std::string Keyword;
    glm::vec4 Color{1.0f};  // linear 0..1, alpha last
};
