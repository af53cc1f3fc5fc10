#pragma once
#include <optional>
#include <string_view>

// What an ability works through. The member names are also text: the tag icons are found under "TagIcons/" + the
// name, and the Pact Crystal's tooltip prints them.
enum class AbilityTag : int { BURST = 0, BOLT = 1, IGNITE = 2, VOID = 3, ORDAIN = 4, PROJECTION = 5, GENERIC = 6, RITUAL = 7 };

// The member's name ("BURST"); empty for a value that names no member.
std::string_view AbilityTagName(AbilityTag tag);
// The member an authored name stands for, or none.
std::optional<AbilityTag> AbilityTagFromName(std::string_view name);
