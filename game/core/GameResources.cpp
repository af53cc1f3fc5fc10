#include "game/core/GameResources.h"

#include <cmath>
#include <fstream>
#include <numbers>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/ClassRegistry.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Content.h"
#include "game/presentation/FXManager.h"
#include "engine/services/Random.h"
#include "game/core/EventManager.h"
#include "game/board/GameBoard.h"
#include "game/enemies/EnemyBehavior.h"

namespace {

using json = nlohmann::json;

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
constexpr float kTinyLength = 0.00001f;  // units: below this a vector has no direction

bool ReadJsonFile(const std::string& path, json& out) {
    std::ifstream in(path);
    if (!in) {
        engine::Log::Error("Could not open tuning file: " + path);
        return false;
    }
    try {
        out = json::parse(in);
        return true;
    } catch (const std::exception& e) {
        engine::Log::Error("Bad tuning file " + path + ": " + e.what());
        return false;
    }
}

glm::vec4 ReadColor(const json& j, const glm::vec4& fallback) {
    if (!j.is_array() || j.size() < 3) return fallback;
    glm::vec4 c(1.0f);
    for (std::size_t i = 0; i < j.size() && i < 4; ++i) c[int(i)] = j[i].get<float>();
    return c;
}

unsigned ReadMask(const json& j) {
    unsigned mask = 0;
    if (!j.is_array()) return mask;
    for (const auto& name : j) {
        int layer = engine::Layers::NameToLayer(name.get<std::string>());
        if (layer < 0) {
            engine::Log::Error("Unknown layer in a tuning mask: " + name.get<std::string>());
            continue;
        }
        mask |= 1u << unsigned(layer);
    }
    return mask;
}

int ReadLayer(const json& j, int fallback) {
    if (!j.is_string()) return fallback;
    int layer = engine::Layers::NameToLayer(j.get<std::string>());
    if (layer < 0) {
        engine::Log::Error("Unknown layer in the tuning values: " + j.get<std::string>());
        return fallback;
    }
    return layer;
}

// The game's layers by name, and the pairs of them whose objects pass through each other.
void NameLayers(const json& root) {
    if (root.contains("Layers") && root["Layers"].is_object())
        for (auto& [index, name] : root["Layers"].items()) engine::Layers::SetName(std::stoi(index), name.get<std::string>());
    if (root.contains("IgnoredLayerPairs") && root["IgnoredLayerPairs"].is_array()) {
        for (const auto& pair : root["IgnoredLayerPairs"]) {
            if (!pair.is_array() || pair.size() != 2) continue;
            int a = engine::Layers::NameToLayer(pair[0].get<std::string>());
            int b = engine::Layers::NameToLayer(pair[1].get<std::string>());
            if (a < 0 || b < 0) {
                engine::Log::Error("Unknown layer in a tuning layer pair: " + pair.dump());
                continue;
            }
            engine::Physics::IgnoreLayerCollision(a, b, true);
        }
    }
    // Layers that meet only the ones listed: sensors that need to see just a few kinds of object, so that Bullet
    // never pairs them with the rest.
    if (root.contains("LayersMeetingOnly") && root["LayersMeetingOnly"].is_object()) {
        for (auto& [name, others] : root["LayersMeetingOnly"].items()) {
            const int layer = engine::Layers::NameToLayer(name);
            if (layer < 0 || !others.is_array()) {
                engine::Log::Error("Unknown layer or no list in a tuning layer's meetings: " + name);
                continue;
            }
            const unsigned meets = ReadMask(others);
            for (int other = 0; other < engine::Layers::kCount; ++other)
                if ((meets & (1u << unsigned(other))) == 0) engine::Physics::IgnoreLayerCollision(layer, other, true);
        }
    }
}

}  // namespace

std::string ContentFile(const std::string& resourcePath) {
    return engine::Content::Root() + "/" + resourcePath;
}

std::vector<GameResources::BehaviorFactory>& GameResources::SharedBehaviorFactories() {
    // Made once and reused by every later wake-up.
    static std::vector<BehaviorFactory> factories = [] {
        std::vector<BehaviorFactory> f;
        for (const char* name : {"GeometricAnomalyBehavior", "SpinningWallsBehavior",
                                 "InterconnectedSpacetimeBehavior", "InvertedBurstBehavior", "RedirectionBehavior",
                                 "SirensSongBehavior"}) {
            std::string n(name);
            f.push_back([n] { return engine::ClassRegistry<EnemyBehavior>::Create(n); });
        }
        return f;
    }();
    return factories;
}

void GameResources::EnsureLayers() {
    json root;
    if (ReadJsonFile(ContentFile(TuningPath), root)) NameLayers(root);
}

void GameResources::LoadTuning(const std::string& path) {
    json root;
    if (!ReadJsonFile(path, root)) return;
    try {
        NameLayers(root);
        BoardSelectLayerMask = ReadMask(root.value("BoardSelectLayerMask", json::array()));
        WallLayerMask = ReadMask(root.value("WallLayerMask", json::array()));
        ObstacleLayerMask = ReadMask(root.value("ObstacleLayerMask", json::array()));
        InteractableLayerMask = ReadMask(root.value("InteractableLayerMask", json::array()));
        EnvironmentLayerMask = ReadMask(root.value("EnvironmentLayerMask", json::array()));
        PieceLayerMask = ReadMask(root.value("PieceLayerMask", json::array()));
        SpawnCheckLayerMask = ReadMask(root.value("SpawnCheckLayerMask", json::array()));
        PieceLayer = ReadLayer(root.value("PieceLayer", json()), PieceLayer);
        WallLayer = ReadLayer(root.value("WallLayer", json()), WallLayer);
        if (root.contains("DevilsMist")) {
            if (auto curve = engine::AnimationCurve::FromJson(root["DevilsMist"].dump())) DevilsMist = *curve;
        }
        if (root.contains("EaseCurve")) {
            if (auto curve = engine::AnimationCurve::FromJson(root["EaseCurve"].dump())) EaseCurve = *curve;
        }
        RouletteSpinsPerRound = root.value("RouletteSpinsPerRound", RouletteSpinsPerRound);
        RedPortalColor = ReadColor(root.value("RedPortalColor", json()), RedPortalColor);
        BluePortalColor = ReadColor(root.value("BluePortalColor", json()), BluePortalColor);
        BlueRouletteColor = ReadColor(root.value("BlueRouletteColor", json()), BlueRouletteColor);
        RedRouletteColor = ReadColor(root.value("RedRouletteColor", json()), RedRouletteColor);
        Level4Color = ReadColor(root.value("Level4Color", json()), Level4Color);
        LayerNames = root.value("LayerNames", LayerNames);
        DevilNames = root.value("DevilNames", DevilNames);
        if (root.contains("RarityCosts")) {
            for (auto& [rarity, cost] : root["RarityCosts"].items())
                RarityCosts[static_cast<Rarity>(std::stoi(rarity))] = cost.get<int>();
        }
        SecondLegendaryFruitChance = root.value("SecondLegendaryFruitChance", SecondLegendaryFruitChance);
        if (root.contains("DescriptionKeywords")) {
            for (auto& [word, colour] : root["DescriptionKeywords"].items())
                DescriptionKeywords[word] = ReadColor(colour, glm::vec4(1.0f));
        }
        if (root.contains("DescriptionDefinitions")) {
            for (auto& [word, text] : root["DescriptionDefinitions"].items())
                DescriptionDefinitions[word] = text.get<std::string>();
        }
        TutorialImpDefault = root.value("TutorialImpDefault", TutorialImpDefault);
        TutorialImpTalking = root.value("TutorialImpTalking", TutorialImpTalking);
        RuravDefault = root.value("RuravDefault", RuravDefault);
        clearWall = root.value("clearWall", clearWall);
        TimeScale = root.value("TimeScale", TimeScale);
    } catch (const std::exception& e) {
        engine::Log::Error("Bad tuning value in " + path + ": " + e.what());
    }
}

void GameResources::Awake() {
    Instance = this;
    LoadTuning(ContentFile(TuningPath));
    for (auto& factory : SharedBehaviorFactories()) ChallengeBehaviors.push_back(factory);
    engine::Time::SetTimeScale(TimeScale);
}

void GameResources::Update() {
    // A development key with no other effect.
    if (engine::Input::GetKeyDown(engine::KeyCode::P)) FXManager::QueueSFX("Puh");
}

void GameResources::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void GameResources::Reset() {
    SpawnRandomWalls = true;
    PieceCap = DefaultPieceCap;
}

glm::vec3 GameResources::GetRandomBoardDirection() {
    glm::vec3 v = engine::Random::Instance().OnUnitSphere();
    v.y = 0.0f;
    float length = std::sqrt(v.x * v.x + v.z * v.z);
    if (length <= kTinyLength) return glm::vec3(0.0f);
    return v / length;
}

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
    const glm::vec3 none(-1.0f, -1.0f, -1.0f);
    GameBoard* board = GameBoard::Instance.Get();
    PreRandomPositionGeneratedArgs args;
    args.Range = board ? board->ThirdCircleRadius - board->PieceRadius : 0.0f;
    args.CountOffset = 0;
    if (allowBoardEvents) EventManager::PreRandomPositionGenerated.Raise(args);
    int n = args.CountOffset;
    if (n > 99) return none;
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
        if (n >= 99) return none;
        n += 1;
    }
}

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
    float r = random.Range(0.0f, edge);
    float a = random.Range(0.0f, kTwoPi);
    return glm::vec3(r * std::cos(a), 0.0f, r * std::sin(a));
}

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

glm::vec3 GameResources::PolarToRectangular(float r, float theta) {
    return glm::vec3(r * std::cos(theta), 0.0f, r * std::sin(theta));
}

int GameResources::GetRandomID() { return engine::Random::Instance().Range(111111111, 999999999); }

std::string GameResources::GetRandomWallPrefab() const {
    if (!SpawnRandomWalls) return clearWall;
    std::vector<std::string> walls = engine::Templates::LoadAll("Prefabs/BoardWalls");
    if (walls.empty()) {
        // The random pool is authored content; without it the clear wall keeps the enemy's set-up going.
        engine::Log::Error("No wall templates under Prefabs/BoardWalls; using the clear wall.");
        return clearWall;
    }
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
    if (type == ChanceType::POSITIVE) return roll1 <= args.Chance || roll2 <= args.Chance;
    return roll1 <= args.Chance && roll2 <= args.Chance;
}
