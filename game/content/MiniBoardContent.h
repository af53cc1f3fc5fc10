#pragma once

// Registers the between-round boards' templates: the map board with its scenery ("Prefabs/MapBoard"), its piece
// ("Prefabs/MapPiece") and its two targets ("Prefabs/Map/EnemyInteractable", "Prefabs/Map/ShopInteractable"); the
// shop board ("Prefabs/ShopBoard"), its piece ("Prefabs/ShopPiece"), its Leave target
// ("Prefabs/Shop/LeaveInteractable"), the Pact Crystal ("Prefabs/Shop/PactInteractable") and the first floor's back
// wall and shelves ("Prefabs/Shop/ShopBackgroundInteractable"); the exit of the hallway before the secret boss ("Prefabs/HallwayExit"). Safe
// to call more than once.
class MiniPlayer;

namespace MiniBoardContent {

inline constexpr const char* MapBoardPath = "Prefabs/MapBoard";
inline constexpr const char* MapPiecePath = "Prefabs/MapPiece";
inline constexpr const char* EnemyTargetPath = "Prefabs/Map/EnemyInteractable";
inline constexpr const char* ShopTargetPath = "Prefabs/Map/ShopInteractable";
inline constexpr const char* ShopBoardPath = "Prefabs/ShopBoard";
inline constexpr const char* ShopPiecePath = "Prefabs/ShopPiece";
inline constexpr const char* LeaveTargetPath = "Prefabs/Shop/LeaveInteractable";
inline constexpr const char* PactCrystalPath = "Prefabs/Shop/PactInteractable";
inline constexpr const char* ShopBackgroundPath = "Prefabs/Shop/ShopBackgroundInteractable";
inline constexpr const char* HallwayExitPath = "Prefabs/HallwayExit";

// The shooters' authored values: the placement circle's spot (world, units), how far from it the piece may be put
// (units), the launch speed per unit of strength (units/s) and the strength cap.
inline constexpr float PlacementCircleZ = -1.0f;
inline constexpr float MaxPlacementDist = 0.25f;
inline constexpr float FiringMultiplier = 2.5f;
inline constexpr float MaxFiringStrength = 1.5f;

void RegisterTemplates();

// Gives a between-round shooter its piece template, its placement circle (a child object at the spot above) and
// the firing values above.
void SetUpShooter(MiniPlayer& shooter, const char* piecePrefab);

}  // namespace MiniBoardContent
