#pragma once
#include "engine/core/Handle.h"

class Owner;

// When a registered turn routine runs: at every turn's end or start, or only at its owner's.
enum class RoutineType : int { EVERY_TURN_END = 0, OWNER_TURN_END = 1, EVERY_TURN_START = 2, OWNER_TURN_START = 3 };

struct RoutineData {
    engine::Handle<Owner> RoutineOwner;
    ::RoutineType RoutineType{};
};
