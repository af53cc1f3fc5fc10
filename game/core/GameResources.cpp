/*
 * Loads the game's shared tuning from one JSON file when the object wakes, then serves shared
 * draws: free spots for pieces and auras, headings, wall templates and chance rolls. Awake
 * publishes the object as Instance first, and LoadTuning names the layers before it turns layer
 * names into masks. The two spot finders test against those masks and against the board's radii,
 * so they depend on both a loaded object and a live board. The piece spot and the chance roll
 * raise an event before drawing, and use whatever values the listeners leave in its arguments.
 */
#include "game/core/GameResources.h"

#include <charconv>
#include <cmath>
#include <numbers>

#include "engine/core/ClassRegistry.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Content.h"
#include "engine/platform/ContentReader.h"
#include "engine/services/Random.h"
#include "game/content/DescriptionKeywordTable.h"
#include "game/core/EffectPlayer.h"
#include "game/core/EventManager.h"
#include "game/core/LayerTable.h"
#include "game/board/GameBoard.h"
#include "game/enemies/EnemyBehavior.h"

namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
constexpr float kTinyLength = 0.00001f;  // units: below this a vector has no direction

// The time scale an author may set: slower than a hundredth stalls the game, faster than a hundredfold outruns the
// physics step cap.
constexpr float kMinTimeScale = 0.01f;
constexpr float kMaxTimeScale = 100.0f;

// Sets one bit per named layer, so names that resolve to layers 3 and 5 give 8 + 32 = 40. A bad
// entry costs only its own bit, and a name listed twice changes nothing.
unsigned ReadMask(const engine::ContentReader& list) {
    unsigned mask = 0;
    for (const auto& entry : list.Elements()) {
        const std::string name = entry.AsString("");
        if (!entry.IsString()) continue;  // logged by the read
        int layer = engine::Layers::NameToLayer(name);
        if (layer < 0) {
            entry.Error("names an unknown layer \"" + name + "\"; left out of the mask");
            continue;
        }
        mask |= 1u << unsigned(layer);
    }
    return mask;
}

// The fallback covers three cases: no value, a value that isn't text, and a name no layer has.
// LoadTuning passes the field's present value, so a bad entry leaves the field as it was.
int ReadLayer(const engine::ContentReader& value, int fallback) {
    if (!value.Exists()) return fallback;
    const std::string name = value.AsString("");
    if (!value.IsString()) return fallback;
    int layer = engine::Layers::NameToLayer(name);
    if (layer < 0) {
        value.Error("names an unknown layer \"" + name + "\"; using " + std::to_string(fallback));
        return fallback;
    }
    return layer;
}

// The game's layers by name, and the pairs of them whose objects pass through each other.
void NameLayers(const engine::ContentReader& root) {
    const LayerTable table = LayerTable::Read(root);
    // Names go in before anything below, because both the pairs and the masks are resolved through
    // NameToLayer.
    for (const auto& [layer, name] : table.Names) engine::Layers::SetName(layer, name);
    for (const auto& pair : table.IgnoredPairs) {
        int a = engine::Layers::NameToLayer(pair.first);
        int b = engine::Layers::NameToLayer(pair.second);
        if (a < 0 || b < 0) {
            pair.where.Error("names an unknown layer; left out");
            continue;
        }
        engine::Physics::IgnoreLayerCollision(a, b, true);
    }
    // Layers that meet only the ones listed: sensors that need to see just a few kinds of object, so that Bullet
    // never pairs them with the rest.
    for (const auto& [name, others] : root["LayersMeetingOnly"].Members()) {
        const int layer = engine::Layers::NameToLayer(name);
        if (layer < 0 || !others.IsArray()) {
            others.Error(layer < 0 ? "is keyed by an unknown layer; left out" : "is not a list of layer names; left out");
            continue;
        }
        const unsigned meets = ReadMask(others);
        // The loop includes the layer itself, so its objects pass through each other unless it is
        // in its own list. An empty list makes the layer meet nothing. Pairs are only switched off
        // here, so a later load doesn't bring a pair back.
        for (int other = 0; other < engine::Layers::kCount; ++other)
            if ((meets & (1u << unsigned(other))) == 0) engine::Physics::IgnoreLayerCollision(layer, other, true);
    }
}

// An absent list keeps the fallback, while a list that is present but empty gives an empty result.
// Entries that aren't text are dropped and the others keep their order.
std::vector<std::string> ReadNames(const engine::ContentReader& list, const std::vector<std::string>& fallback) {
    if (!list.Exists()) return fallback;
    std::vector<std::string> names;
    for (const auto& entry : list.Elements()) {
        std::string name = entry.AsString("");
        if (entry.IsString()) names.push_back(std::move(name));
    }
    return names;
}

}  // namespace

std::string ContentFile(const std::string& resourcePath) {
    return engine::Content::Root() + "/" + resourcePath;
}

std::vector<GameResources::BehaviorFactory>& GameResources::SharedBehaviorFactories() {
    // Made once and reused by every later wake-up.
    // Only a behaviour whose class exists gets a factory: a challenge enemy must never draw one that makes nothing.
    static std::vector<BehaviorFactory> factories = [] {
        std::vector<BehaviorFactory> f;
        std::string missing;
        for (const char* name : ChallengeBehaviorNames) {
            std::string n(name);
            if (!engine::ClassRegistry<EnemyBehavior>::Has(n)) {
                missing += (missing.empty() ? "" : ", ") + n;
                continue;
            }
            // The name is captured by value, since the factory outlives this loop and builds a new
            // behaviour at each call.
            f.push_back([n] { return engine::ClassRegistry<EnemyBehavior>::Create(n); });
        }
        if (!missing.empty())
            engine::Log::Info("Challenge behaviours without a class, left out of the challenge enemies' draw: " +
                                 missing + ".");
        return f;
    }();
    return factories;
}

// Needs no GameResources object, so layers can be named before one wakes. LoadTuning names them
// again from its own file, which repeats the same settings when the path is the same.
void GameResources::EnsureLayers() { NameLayers(engine::ContentReader::OpenFile(ContentFile(TuningPath))); }

// Most reads pass the field's current value as the fallback, so a missing key keeps what is there.
// The masks are the exception: ReadMask starts from 0, so an earlier mask never survives a reload.
void GameResources::LoadTuning(const std::string& path) {
    const engine::ContentReader root = engine::ContentReader::OpenFile(path);
    NameLayers(root);
    BoardSelectLayerMask = ReadMask(root["BoardSelectLayerMask"]);
    WallLayerMask = ReadMask(root["WallLayerMask"]);
    ObstacleLayerMask = ReadMask(root["ObstacleLayerMask"]);
    InteractableLayerMask = ReadMask(root["InteractableLayerMask"]);
    EnvironmentLayerMask = ReadMask(root["EnvironmentLayerMask"]);
    PieceLayerMask = ReadMask(root["PieceLayerMask"]);
    SpawnCheckLayerMask = ReadMask(root["SpawnCheckLayerMask"]);
    PieceLayer = ReadLayer(root["PieceLayer"], PieceLayer);
    WallLayer = ReadLayer(root["WallLayer"], WallLayer);
    DevilsMist = root.Curve("DevilsMist", DevilsMist);
    EaseCurve = root.Curve("EaseCurve", EaseCurve);
    RouletteSpinsPerRound = root.Int("RouletteSpinsPerRound", RouletteSpinsPerRound, 0, 100);
    RedPortalColor = root.Color("RedPortalColor", RedPortalColor);
    BluePortalColor = root.Color("BluePortalColor", BluePortalColor);
    BlueRouletteColor = root.Color("BlueRouletteColor", BlueRouletteColor);
    RedRouletteColor = root.Color("RedRouletteColor", RedRouletteColor);
    Level4Color = root.Color("Level4Color", Level4Color);
    LayerNames = ReadNames(root["LayerNames"], LayerNames);
    DevilNames = ReadNames(root["DevilNames"], DevilNames);
    // Rarities run from LEGENDARY 0 to COMMON 3.
    for (const auto& [rarity, cost] : root["RarityCosts"].Members()) {
        int r = -1;
        auto [end, ec] = std::from_chars(rarity.data(), rarity.data() + rarity.size(), r);
        // The whole key must be a number: "2" passes, "2x" stops before its end, and "4" is out of
        // range. The starting -1 is also outside the range.
        if (ec != std::errc() || end != rarity.data() + rarity.size() || r < 0 || r > 3) {
            cost.Error("is not keyed by a rarity from 0 to 3; left out");
            continue;
        }
        // Indexing the map adds a missing rarity at 0, so 0 is the fallback for a cost that had no
        // value before.
        RarityCosts[static_cast<Rarity>(r)] = cost.AsInt(RarityCosts[static_cast<Rarity>(r)], 0, 1'000'000);
    }
    SecondLegendaryFruitChance = root.Float("SecondLegendaryFruitChance", SecondLegendaryFruitChance, 0.0f, 1.0f);
    TutorialImpDefault = root.String("TutorialImpDefault", TutorialImpDefault);
    TutorialImpTalking = root.String("TutorialImpTalking", TutorialImpTalking);
    RuravDefault = root.String("RuravDefault", RuravDefault);
    clearWall = root.String("clearWall", clearWall);
    TimeScale = root.Float("TimeScale", TimeScale, kMinTimeScale, kMaxTimeScale);
}

void GameResources::Awake() {
    Instance = this;
    LoadTuning(ContentFile(TuningPath));
    DescriptionKeywordTable keywords = DescriptionKeywordTable::Load();
    DescriptionKeywords = std::move(keywords.Keywords);
    DescriptionDefinitions = std::move(keywords.Definitions);
    // Copies are appended to this object's own list, so the shared factories stay intact for the
    // next object.
    for (auto& factory : SharedBehaviorFactories()) ChallengeBehaviors.push_back(factory);
    // Must follow LoadTuning, which fills TimeScale; earlier, the engine would get the default of
    // 1.
    engine::Time::SetTimeScale(TimeScale);
}

void GameResources::Update() {
    // A development key with no other effect.
    if (engine::Input::GetKeyDown(engine::KeyCode::P)) EffectPlayer::QueueSFX("Puh");
}

void GameResources::OnDestroy() {
    // Cleared only while it still points here, so a newer object that has taken over keeps its
    // place.
    if (Instance == this) Instance = nullptr;
}

// Restores just the switches that run modifiers change; authored values stay as loaded.
void GameResources::Reset() {
    SpawnRandomWalls = true;
    PieceCap = DefaultPieceCap;
}

// Flattens a random 3D direction onto the table and stretches it back to length 1: (0, 0.8, 0.6)
// becomes (0, 0, 1). A nearly vertical draw has no heading left and gives the zero vector, which
// callers must expect.
glm::vec3 GameResources::GetRandomBoardDirection() {
    glm::vec3 v = engine::Random::Instance().OnUnitSphere();
    v.y = 0.0f;
    float length = std::sqrt(v.x * v.x + v.z * v.z);
    if (length <= kTinyLength) return glm::vec3(0.0f);
    return v / length;
}

// Draws nothing at random: the caller supplies the deviation, in degrees. The centre is the world
// origin, and a position on it gives the zero vector. From (0, 0, 5) the way in is (0, 0, -1), and
// a deviation of 90 turns it to (-1, 0, 0). Any height in the position carries over into the
// result's y.
glm::vec3 GameResources::GetRandomBoardDirectionTowardsCenter(const glm::vec3& position, float deviation) {
    float length = std::sqrt(position.x * position.x + position.y * position.y + position.z * position.z);
    if (length <= kTinyLength) return glm::vec3(0.0f);
    glm::vec3 d = -position / length;
    // A turn about the vertical axis, clockwise seen from above for a positive angle (+z forward, +x right).
    float a = glm::radians(deviation);
    float c = std::cos(a), s = std::sin(a);
    return glm::vec3(d.x * c + d.z * s, d.y, -d.x * s + d.z * c);
}


glm::vec3 GameResources::GetRandomBoardPosition(float collisionRadius, bool allowBoardEvents) {
    GameBoard* board = GameBoard::Instance.Get();
    PreRandomPositionGeneratedArgs args;
    // Keeps a whole piece inside the third circle. Without a board the range is 0, so the tries
    // stay at the centre unless a listener widens it.
    args.Range = board ? board->ThirdCircleRadius - board->PieceRadius : 0.0f;
    args.CountOffset = 0;
    if (allowBoardEvents) EventManager::PreRandomPositionGenerated.Raise(args);
    // The offset counts as tries already spent: 0 leaves 100 tries, 90 leaves 10, 99 leaves one,
    // and 100 or more gives up before testing. A negative offset buys extra tries.
    int n = args.CountOffset;
    if (n > 99) return NoFreeSpot;
    // Pieces placed or moved this frame must count as taken.
    engine::Physics::SyncTransforms();
    auto& random = engine::Random::Instance();
    for (;;) {
        float r = random.Range(0.0f, args.Range);
        float a = random.Range(0.0f, kTwoPi);
        glm::vec3 spot(r * std::cos(a), 0.0f, r * std::sin(a));
        if (engine::Physics::OverlapCapsule(spot, spot + glm::vec3(0, 1, 0), collisionRadius, SpawnCheckLayerMask,
                                            false)
                .empty())
            return spot;
        if (n >= 99) return NoFreeSpot;
        n += 1;
    }
}

// Only walls and obstacles block an aura, so it may land on pieces, and no event is raised.
glm::vec3 GameResources::GetRandomAuraPosition(float auraRadius) {
    GameBoard* board = GameBoard::Instance.Get();
    float edge = board ? board->ThirdCircleRadius : 0.0f;
    float range = board ? board->ThirdCircleRadius - board->PieceRadius : 0.0f;
    engine::Physics::SyncTransforms();
    auto& random = engine::Random::Instance();
    for (int attempt = 0; attempt < 100; ++attempt) {
        float r = random.Range(0.0f, range);
        float a = random.Range(0.0f, kTwoPi);
        glm::vec3 spot(r * std::cos(a), 0.0f, r * std::sin(a));
        // An aura's radius is counted in tenths of a unit.
        if (engine::Physics::OverlapCapsule(spot, spot + glm::vec3(0, 1, 0), 0.1f * auraRadius,
                                            WallLayerMask | ObstacleLayerMask, false)
                .empty())
            return spot;
    }
    // The last resort reaches out to the circle's edge itself, without the piece-radius margin
    // that the tested spots keep.
    float r = random.Range(0.0f, edge);
    float a = random.Range(0.0f, kTwoPi);
    return glm::vec3(r * std::cos(a), 0.0f, r * std::sin(a));
}

// Spreads the pieces evenly on a ring about the centre, the first on the +x axis. A piece radius
// of 0.5 and a count of 8 give a circumference of 8 and so a ring radius of about 1.27. A single
// piece also sits on its ring, not at the centre.
std::vector<glm::vec3> GameResources::GetPositionsFromPieceCount(int count) {
    std::vector<glm::vec3> out;
    if (count <= 0) return out;
    GameBoard* board = GameBoard::Instance.Get();
    float pieceRadius = board ? board->EnemyPieceRadius : 0.0f;
    // The circle whose circumference holds count discs side by side.
    float R = pieceRadius * 2.0f * float(count) / kTwoPi;
    for (int i = 0; i < count; ++i) {
        float a = float(i) * kTwoPi / float(count);
        out.emplace_back(R * std::cos(a), 0.0f, R * std::sin(a));
    }
    return out;
}

// Theta is in radians: 0 points along +x and a quarter turn along +z.
glm::vec3 GameResources::PolarToRectangular(float r, float theta) {
    return glm::vec3(r * std::cos(theta), 0.0f, r * std::sin(theta));
}

// Nothing compares the number with those given before, so a repeat is unlikely but possible.
int GameResources::GetRandomID() { return engine::Random::Instance().Range(111111111, 999999999); }

std::string GameResources::GetRandomWallPrefab() const {
    if (!SpawnRandomWalls) return clearWall;
    std::vector<std::string> walls = engine::Templates::LoadAll("Prefabs/BoardWalls");
    if (walls.empty()) {
        // The random pool is authored content; without it the clear wall keeps the enemy's set-up going.
        engine::Log::Error("No wall templates under Prefabs/BoardWalls; using the clear wall.");
        return clearWall;
    }
    // The upper bound is exclusive for whole numbers, so the index stays within the list.
    return walls[engine::Random::Instance().Range(0, int(walls.size()))];
}

bool GameResources::PercentageChance(ChanceType type, float chance) {
    PercentageChanceArgs args;
    args.Chance = chance;
    args.ChanceType = type;
    args.DiceLoaded = false;
    EventManager::PercentageChance.Raise(args);
    float roll1 = engine::Random::Instance().Value();
    if (!args.DiceLoaded) return roll1 <= args.Chance;
    float roll2 = engine::Random::Instance().Value();
    // Reads the caller's type, not the one in the arguments, so a listener can change the chance
    // and load the dice but can't switch the kind of roll.
    if (type == ChanceType::POSITIVE) return roll1 <= args.Chance || roll2 <= args.Chance;
    return roll1 <= args.Chance && roll2 <= args.Chance;
}
