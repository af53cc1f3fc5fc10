#pragma once
#include <cstdint>

// The second header byte of a lobby or room message; GAME also opens the two-byte in-game player messages.
enum class ServiceType : std::uint8_t { NONE = 0, LOBBY = 1, GAME = 2 };
