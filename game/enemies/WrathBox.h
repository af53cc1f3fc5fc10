#pragma once
#include <string>

#include "engine/core/Routine.h"

// The Wrath enemies' phase-change scream in the dialogue box's wrath box: the letter A over and over, typed out in
// the large box that swells with it, not to be clicked away; it goes on by itself 2 s after it is typed.
class WrathBox {
public:
    static constexpr float ExpireSeconds = 2.0f;

    static std::string Letters(int count) { return std::string(std::size_t(count > 0 ? count : 0), 'A'); }
    // Waited for until the box has closed; nothing where the scene has no dialogue box.
    static engine::Routine Scream(std::string name, int letters, std::string portrait);
};
