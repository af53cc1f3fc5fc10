#pragma once
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec4.hpp>

#include "game/core/DescriptionKeyword.h"

class UpgradeableParameter;

// Renders a pact's authored description as rich text: the parameters' four level values in place of "{1}" and
// "{2}" with the current level marked, the level-4 block labelled, the keywords coloured, all in grey.
//
// Descriptions are authored text, so the rendering never trusts them: a block that is opened but not closed, a
// "{[" at the very end, or a placeholder no parameter answers comes out as plain text, never as a read past the end.
class PactDescription {
public:
    struct Options {
        int upgradeIndex = 0;     // 0 to 3
        bool registered = false;  // the pact is in play: its current value is shown pale yellow, else orange
        bool prospective = false; // the next level's value is shown in orange too
        glm::vec4 level4Color{1.0f};
    };

    static std::string Render(std::string_view description, const std::vector<const UpgradeableParameter*>& parameters,
                              const std::vector<DescriptionKeyword>& keywords, const Options& options);

    // "(1/<color=#fffdbf>2</color>/3/5)": the four level values with the current one (and the next, when
    // prospective) coloured.
    static std::string ValueGroup(const UpgradeableParameter& parameter, const Options& options);
    // Replaces the "{[d]...}" block, which ends at the last "}" after its opening, with its labelled level-4 form;
    // the text is returned unchanged when it holds no whole block.
    static std::string RenderLevel4Block(std::string text, const glm::vec4& level4Color);
    // Colours each keyword that stands in the text before a blank or a full stop, or between a blank and a comma:
    // every occurrence of it, also inside longer words. Markup tags are not text and are left alone.
    static std::string ColourKeywords(std::string text, const std::vector<DescriptionKeyword>& keywords);
    // Eight upper-case hexadecimal digits: red, green, blue and alpha, each × 255 and truncated.
    static std::string HexColor(const glm::vec4& color);

    static constexpr const char* RegisteredValueColor = "<color=#fffdbf>";
    static constexpr const char* UnregisteredValueColor = "<color=orange>";
    static constexpr const char* ProspectiveValueColor = "<color=orange>";
    static constexpr const char* TextColor = "<color=#A9A9A9>";
};
