#pragma once
#include <cstdint>

// The first header byte of a lobby or room message: which server module it is for.
enum class ModuleType : std::uint8_t { NONE = 0, MAIN = 1, LOGIN = 2, GAMEROOM = 3, DB = 4 };
