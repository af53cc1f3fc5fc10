#pragma once
// The argument records of the event bus. A raiser makes one record per raise, every listener of that raise gets the
// same object by reference, and the raiser reads back what the listeners left in it.
//
// Fields not given a value here start at zero, false or none. Stored references to scene objects are handles, so a
// listener that keeps a record's piece sees none once the piece is gone.
#include <cstdint>
#include <optional>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Handle.h"
#include "engine/core/SharedList.h"

namespace engine {
class GameObject;
struct Collision;
}  // namespace engine

class Piece;
class Owner;
class Aura;
class Bolt;
class Trail;
class Sigil;
class PactAsset;
class SigilAsset;
class UpgradeAsset;

// Enumerations owned by the classes that use them; they are defined there with these underlying types.
enum class PieceEliminationMethod : int;
enum class PieceEliminationFX : int;
enum class PieceStatus : int;
enum class BoardState : int;
enum class SummonSource : int;
enum class BoltSource : int;
enum class ChanceType : int;
enum class AbilityTag : int;
enum class Rarity : int;

enum class RoundResult : int { WIN = 0, LOSS = 1, TIE = 2 };

using PieceRef = engine::Handle<::Piece>;

// Turn, round and chance records.

struct TurnArgs {
    engine::Handle<::Owner> TurnOwner;  // the player or the current enemy
    int TurnCount = 0;                  // the round's turn number
    int PieceCount = 1;                 // pieces the enemy turn plays; read back after TurnStarted of an enemy turn
    bool LastTurn = false;              // the player's last shot of the round
};

struct RoundStartedArgs {
    int CurrentPhase = 0;  // 1-based phase of the encounter; 0 in the endless mode
};

struct RoundEndedArgs {
    RoundResult Result = RoundResult::WIN;
    std::int64_t ScoreGained = 0;    // the round's final score
    std::int64_t ScoreToAttain = 0;  // the phase's goal
    int CurrentPhase = 0;            // 1-based
    int GoldToAward = 0;             // gold for a won final phase; written by the round-end screen before the raise
    bool FinalPhase = false;         // the encounter's last phase
    bool FinalBoss = false;          // the run's last encounter
};

struct PercentageChanceArgs {
    float Chance = 0.0f;  // 0 to 1
    int Rolls = 0;
    bool DiceLoaded = false;  // roll twice
    ::ChanceType ChanceType{};
};

// Shot and contact records.

struct PieceFiredArgs {
    PieceRef Piece;
    engine::Handle<engine::GameObject> FiringPlane;  // the piece's aiming plane
    glm::vec3 Direction{0.0f};                       // the plane's forward direction
    bool UseCollider = false;
    float FiringStrength = 0.0f;  // firing strength × firing multiplier
};

struct PieceFiringArgs {
    PieceRef Piece;
};

struct PieceHitArgs {
    PieceRef Piece;     // the piece reporting the contact
    PieceRef PieceHit;  // the other piece
    // The physics layer's contact data; valid only while the event is being raised.
    const engine::Collision* Collision = nullptr;
};

struct PieceHitEtherealArgs {
    PieceRef Piece;
    PieceRef PieceHit;
};

struct WallHitArgs {
    engine::Handle<engine::GameObject> Wall;
    PieceRef Piece;
    glm::vec3 NewVelocity{0.0f};  // the computed bounce, units/s; the piece takes what listeners leave here
    glm::vec3 Normal{0.0f};       // contact normal
    bool PlaySFX = true;
};

struct PieceHoveredArgs {
    PieceRef Piece;
};

// Elimination and scoring records.

struct PieceEliminatedArgs {
    PieceRef Piece;
    PieceEliminationMethod Method{};
    float SoulCount = 0.0f;  // Souls to pay
    bool Cancelled = false;
    PieceEliminationFX FX{};
};

struct PostEliminatedArgs {
    PieceRef Piece;
    PieceEliminationMethod Method{};
    float SoulCount = 0.0f;  // as read back from the PieceEliminated record
};

struct PieceScoredArgs {
    PieceRef Piece;
    float ScoreMultiplier = 1.0f;
    float Score = 0.0f;  // ring score
    float AdditionalScore = 0.0f;
    bool DontScore = false;
};

struct BoardScoreArgs {
    std::vector<PieceRef> Pieces;
    std::vector<float> Scores;
};

struct CenterScoreArgs {
    PieceRef Piece;
    float Score = 0.0f;
    float AdditionalScore = 0.0f;
    float ScoreMultiplier = 1.0f;
};

// Piece state records.

struct IgniteArgs {
    PieceRef Piece;
    float BurnTime = 0.0f;   // seconds between burn ticks
    float FlareTime = 0.0f;  // seconds between flares
    std::vector<float> BurnTimeMultipliers;
    std::vector<float> FlareTimeMultipliers;
    float SpreadRange = 0.0f;
    int SoulGain = 0;  // Souls per burn tick
};

struct BurnArgs {
    PieceRef Piece;
    int SoulGain = 0;
};

struct FlareArgs {
    PieceRef Piece;
    float SpreadRange = 0.0f;
};

struct PostFlareArgs {
    std::vector<PieceRef> FlaredPieces;  // the pieces this flare ignited
};

struct ResistanceArgs {
    PieceRef Piece;
    float Resistance = 0.0f;  // the new deceleration, units/s²
};

struct PieceStatusChangeRequestArgs {
    PieceRef Piece;
    PieceStatus Status{};
    int Charges = 0;  // requested change, may be negative
};

struct PieceStatusChangedArgs {
    PieceRef Piece;
    PieceStatus Status{};
    int Charges = 0;          // the requested change
    int PreviousCharges = 0;  // charges before the change
};

struct BoardStateArgs {
    BoardState State{};  // the new state
};

// Generator, aura, trail and bolt records.

struct SummonArgs {
    engine::SharedList<SummonSource> Sources;  // the summon's own list; another list put here is read back
    int SourceID = 0;
    int Count = 0;  // pieces to make
    std::optional<glm::vec3> Position;
    int OrdainCount = 0;  // how many of them are ordained
};

struct PostSummonArgs {
    engine::SharedList<SummonSource> Sources;  // the summon's own list, not what Summoned's listeners put in its place
    int SourceID = 0;
    int Count = 0;
    std::vector<PieceRef> Pieces;  // one entry per requested piece, none where there was no room
    std::vector<glm::vec3> Positions;
    float Delay = 0.0f;  // seconds
    std::optional<glm::vec3> SourcePosition;
};

struct BurstArgs {
    engine::Handle<::Owner> Owner;
    glm::vec3 Position{0.0f};
    float Strength = 0.0f;
    float DirectionMultiplier = 1.0f;  // 1 pushes out, -1 pulls in
};

struct PostBurstArgs {
    std::vector<PieceRef> Pieces;  // the pieces the burst pushed
};

struct AuraArgs {
    engine::Handle<::Aura> Aura;
    PieceRef AttachedPiece;  // may be none
    PieceRef EventPiece;     // the piece entering or leaving
};

struct TrailArgs {
    engine::Handle<::Trail> Trail;
    PieceRef AttachedPiece;
    PieceRef EventPiece;
};

struct BoltCreatedArgs {
    int Count = 0;
    // The caller's list, which the bolts keep: listeners that change it change every bolt's sources, while another
    // list put here reaches no bolt.
    engine::SharedList<BoltSource> Sources;
    std::vector<std::optional<glm::vec3>> Positions;
    std::vector<std::optional<glm::vec3>> Directions;
    float Speed = 0.0f;  // units/s
    float Strength = 0.0f;
    PieceRef SourcePiece;
};

struct BoltHitArgs {
    engine::Handle<::Bolt> Bolt;
    PieceRef HitPiece;  // may be none
    bool HitWall = false;
    bool DestroyOnHit = true;
};

// Points, placement, shop, pact and sigil records.

struct PointArgs {
    float AmountDelta = 0.0f;  // the change
};

struct PreRandomPositionGeneratedArgs {
    float Range = 0.0f;  // largest radius of a random spot, units
    int CountOffset = 0;  // attempts already used
};

struct ShopHoverArgs {
    const PactAsset* Pact = nullptr;    // the stand's pact, or none
    const SigilAsset* Sigil = nullptr;  // the stand's sigil, or none
};

struct ShopTagArgs {
    std::vector<AbilityTag> SelectedTags;
};

struct ShopPactArgs {
    // 1 is what both RARE and NONE map to, and what the shop's filter takes as no requirement.
    Rarity RequiredRarity = static_cast<Rarity>(1);
};

struct UpgradeArgs {};

struct UpgradeCostCalculatedArgs {
    int Cost = 0;  // price, gold
    const UpgradeAsset* Asset = nullptr;
};

struct PactTypesDisplayedArgs {
    bool Display = true;  // show the pact's tag icons
};

struct SigilRegisteredArgs {
    ::Sigil* Sigil = nullptr;
    PieceRef Piece;
};

struct SigilUnregisteredArgs {
    ::Sigil* Sigil = nullptr;
    PieceRef Piece;
};
