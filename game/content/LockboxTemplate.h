#pragma once

// Registers "Prefabs/Lockbox": the sigil box on the table, its hinged lid and its slots, each slot with its sigil's
// model (hidden until a sigil fills it) and a collider the pointer finds. Safe to call more than once.
class LockboxTemplate {
public:
    static constexpr const char* Path = "Prefabs/Lockbox";
    static constexpr int Slots = 3;

    static void Register();
};
