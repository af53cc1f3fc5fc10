/*
 * Converts tags to names and back through one table, whose index is the tag's value.
 */
#include "game/pacts/AbilityTag.h"

#include <array>

namespace {

// The order must follow the enum's values: VOID is 3, so its name sits at index 3.
constexpr std::array<std::string_view, 8> kNames = {"BURST",  "BOLT",       "IGNITE",  "VOID",
                                                    "ORDAIN", "PROJECTION", "GENERIC", "RITUAL"};

}  // namespace

std::string_view AbilityTagName(AbilityTag tag) {
    const int index = static_cast<int>(tag);
    if (index < 0 || index >= int(kNames.size())) return {};
    return kNames[std::size_t(index)];
}

std::optional<AbilityTag> AbilityTagFromName(std::string_view name) {
    for (std::size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name) return static_cast<AbilityTag>(int(i));
    return std::nullopt;
}
