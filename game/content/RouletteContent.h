#pragma once
#include <array>

#include <glm/vec3.hpp>

// Registers the roulette room's templates: the wheel board with its bowl, pockets, entry wall, firing point,
// Rurav's eye and the four lithophone stones ("Prefabs/RouletteBoard"), the ball ("Prefabs/RouletteBall"), the
// room's Leave target ("Prefabs/Roulette/LeaveInteractable") and the shop's door to it
// ("Prefabs/Shop/RouletteInteractable"). Safe to call more than once.
class RoulettePlayer;

namespace RouletteContent {

inline constexpr const char* BoardPath = "Prefabs/RouletteBoard";
inline constexpr const char* BallPath = "Prefabs/RouletteBall";
inline constexpr const char* LeavePath = "Prefabs/Roulette/LeaveInteractable";
inline constexpr const char* DoorPath = "Prefabs/Shop/RouletteInteractable";
inline constexpr const char* StoneNotePrefix = "Stone";  // "Stone0" .. "Stone3"
inline constexpr const char* WheelSound = "RouletteWheel";

// Units and seconds unless said otherwise.
inline constexpr int PocketCount = 20;
inline constexpr float RimRadius = 0.95f;       // the bowl's inner face
inline constexpr float HubRadius = 0.35f;       // the wheel's centre, against which a pocketed ball rests
inline constexpr float PocketOuterRadius = 0.7f;  // where the dividers end
inline constexpr float BallRadius = 0.045f;
inline constexpr float BallMass = 100.0f;       // kg: with the centre pull, 6.5 units/s² towards the hub
inline constexpr float WheelSpeed = 60.0f;      // degrees per second
inline constexpr float FiringMultiplier = 2.5f;
inline constexpr float MaxFiringStrength = 1.5f;
// A flick at the entry wall: at the channel's mouth, this far from the wall (units), with this strength.
inline constexpr glm::vec3 ChannelMouthOffset{0.2f, 0.0f, 0.0f};
inline constexpr float WallShotStrength = 0.8f;
// The song, stone ids played in order.
inline constexpr std::array<int, 8> Song{0, 2, 1, 3, 3, 1, 2, 0};

void RegisterTemplates();

// Gives the roulette's shooter its ball and firing values.
void SetUpShooter(RoulettePlayer& shooter);

}  // namespace RouletteContent
