#pragma once

// Registers the shop's second floor's templates: an upgrade stand ("Prefabs/Shop/UpgradeInteractable"), the lock
// ("Prefabs/Shop/ShopLockInteractable") and its animation ("Prefabs/Shop/ShopLockVFX"), the stairs up from the first
// floor ("Prefabs/Shop/SecondFloorInteractable"), and the rug on which the artifacts lie ("Prefabs/Rug"). Safe to
// call more than once.
namespace SecondFloorContent {

inline constexpr const char* UpgradeStandPath = "Prefabs/Shop/UpgradeInteractable";
inline constexpr const char* LockPath = "Prefabs/Shop/ShopLockInteractable";
inline constexpr const char* LockVFXPath = "Prefabs/Shop/ShopLockVFX";
inline constexpr const char* StairsPath = "Prefabs/Shop/SecondFloorInteractable";
inline constexpr const char* RugPath = "Prefabs/Rug";
// A child of a target that a shot should aim at instead of the target's centre (the stairs, past the crystal).
inline constexpr const char* AimPointName = "AimPoint";

void RegisterTemplates();

}  // namespace SecondFloorContent
