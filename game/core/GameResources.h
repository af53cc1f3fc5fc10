#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/services/AnimationCurve.h"
#include "game/core/DescriptionKeyword.h"
#include "game/core/EventArgs.h"

class EnemyBehavior;
class Aura;
class GameState;

// The kind of a chance roll: loaded dice help a POSITIVE roll and hinder a NEGATIVE one.
enum class ChanceType : int { POSITIVE = 0, NEGATIVE = 1 };

// The game's shared tuning values and authored tables, the run-wide switches that run modifiers change, and the
// shared helpers for random spots, directions and chance rolls. The authored values are read from
// "content/Tuning/GameResources.json" when the object wakes.
class GameResources : public engine::Component {
public:
    using BehaviorFactory = std::function<std::unique_ptr<EnemyBehavior>()>;
    // The challenge enemies' behaviours, in their draw's order.
    static constexpr const char* ChallengeBehaviorNames[] = {
        "GeometricAnomalyBehavior", "SpinningWallsBehavior", "InterconnectedSpacetimeBehavior",
        "InvertedBurstBehavior",    "RedirectionBehavior",   "SirensSongBehavior"};

    static inline engine::Handle<GameResources> Instance;

    static constexpr int DefaultPieceCap = 150;  // pieces

    // Summons place no piece while more than this many pieces are on the board; back to 150 at each run reset.
    int PieceCap = DefaultPieceCap;
    // When false, GetRandomWallPrefab gives the clear wall; back to true at each run reset.
    bool SpawnRandomWalls = true;

    // Layer masks (bit per layer) and layer indices, authored.
    unsigned BoardSelectLayerMask = 0;
    unsigned WallLayerMask = 0;
    unsigned ObstacleLayerMask = 0;
    unsigned InteractableLayerMask = 0;
    unsigned EnvironmentLayerMask = 0;
    unsigned PieceLayerMask = 0;
    unsigned SpawnCheckLayerMask = 0;
    int PieceLayer = 0;  // a flare's spread skips pieces on this layer
    int WallLayer = 0;   // walls on this layer deflect pieces at random

    // Speed cap (units/s) of the player's and the Envy enemies' pieces over ActiveTurnTime / 20.
    engine::AnimationCurve DevilsMist;
    // Easing (0..1 over 0..1) of the intro and of notifications.
    engine::AnimationCurve EaseCurve;

    int RouletteSpinsPerRound = 0;  // spins
    glm::vec4 RedPortalColor{1.0f};
    glm::vec4 BluePortalColor{1.0f};
    glm::vec4 BlueRouletteColor{1.0f};
    glm::vec4 RedRouletteColor{1.0f};
    std::vector<std::string> LayerNames;
    std::map<Rarity, int> RarityCosts;  // gold
    float SecondLegendaryFruitChance = 0.0f;  // fraction 0..1
    // Words coloured in descriptions, in the table's order, and what they mean ("Tuning/DescriptionKeywords").
    std::vector<DescriptionKeyword> DescriptionKeywords;
    std::vector<std::pair<std::string, std::string>> DescriptionDefinitions;
    std::vector<BehaviorFactory> ChallengeBehaviors;
    glm::vec4 Level4Color{1.0f};
    std::vector<std::string> DevilNames;
    // Dialogue portraits, as picture resource paths.
    std::string TutorialImpDefault;
    std::string TutorialImpTalking;
    std::string RuravDefault;
    std::string clearWall;   // template path of the wall given when random walls are off
    float TimeScale = 1.0f;  // the engine's time scale, set when the object wakes

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    void Reset();

    // What GetRandomBoardPosition gives when it finds no free spot: a point under the table.
    static constexpr glm::vec3 NoFreeSpot{-1.0f, -1.0f, -1.0f};
    static bool IsNoFreeSpot(const glm::vec3& spot) { return spot == NoFreeSpot; }

    // A free spot for a piece or bolt of that radius, or NoFreeSpot when none is found.
    glm::vec3 GetRandomBoardPosition(float collisionRadius, bool allowBoardEvents);
    // A free spot for an aura of that radius (in tenths of a unit); never fails: after 100 touching attempts it
    // gives an untested spot.
    glm::vec3 GetRandomAuraPosition(float auraRadius);

    static glm::vec3 GetRandomBoardDirection();
    static glm::vec3 GetRandomBoardDirectionTowardsCenter(const glm::vec3& position, float deviation);
    static std::vector<glm::vec3> GetPositionsFromPieceCount(int count);
    static glm::vec3 PolarToRectangular(float r, float theta);
    static int GetRandomID();
    std::string GetRandomWallPrefab() const;
    bool PercentageChance(ChanceType type, float chance);

    // Reads the authored values (the layer names first, since the masks are built from them). Safe to call more
    // than once; a missing or bad file is logged and leaves the defaults.
    void LoadTuning(const std::string& path);
    // Names the game's layers and sets which of them pass through each other, from the authored data; the
    // templates call this before they build objects.
    static void EnsureLayers();

    static constexpr const char* TuningPath = "Tuning/GameResources.json";

    // The saved run (GameResourcesSavedRun.cpp). The state last read from or written to the file; none when there is
    // no saved run.
    static inline std::shared_ptr<GameState> CurrentGameState;
    static constexpr const char* SaveFileName = "localgamestate.save";  // in the data folder
    static constexpr const char* TestStateFileName = "teststate.txt";   // the same text; nothing reads it
    // Takes a snapshot of the run and replaces the file with it (atomically); nothing in multiplayer mode.
    static void SaveCurrentGameState();
    // Reads the file into CurrentGameState, applying nothing; true when a saved run was read. A damaged file is
    // logged, set aside as "<name>.corrupt" and reads as no saved run.
    static bool LoadPreviousGameState();
    // Deletes the file (never the test copy) and forgets the held state; nothing in multiplayer mode.
    static void ClearPreviousGameState();

private:
    static std::vector<BehaviorFactory>& SharedBehaviorFactories();
};

// The file of a content resource path.
std::string ContentFile(const std::string& resourcePath);
