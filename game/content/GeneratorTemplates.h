#pragma once

// Registers the board generator's object templates: every aura kind under "Prefabs/Auras/", "Prefabs/Bolt", and
// "Prefabs/Pulse" with its "Prefabs/Arc". Their authored looks are read from "Prefabs/Generator" in the content
// folder; a missing or bad file is logged and leaves plain defaults. Safe to call more than once.
class GeneratorTemplates {
public:
    static constexpr const char* ContentPath = "Prefabs/Generator";

    static void Register();
};
