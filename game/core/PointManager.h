#pragma once
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/core/EventArgs.h"

class Enemy;

// The round's three counters and the run's gold, with the round-end payout and the economy's multipliers.
// Souls, Albedo and Rubedo are whole numbers after every change (rounded up, also for losses); the round's score
// is their product.
class PointManager : public engine::Component {
public:
    static inline engine::Handle<PointManager> Instance;

    static constexpr int MaxCoins = 1'000'000;  // gold
    // Font sizes of the floating numbers, canvas units.
    static constexpr float SoulFontSize = 330.0f;
    static constexpr float AlbedoFontSize = 550.0f;
    static constexpr float RubedoFontSize = 782.0f;

    int CoinCount = 0;         // gold, 0..MaxCoins
    float SoulCount = 0.0f;    // whole number >= 0 after each change
    float AlbedoCount = 0.0f;  // whole number >= 1 after each change
    float RubedoCount = 0.0f;  // whole number >= 1 after each change
    float WagerGold = 0.0f;    // gold wagered for this encounter; paid after a won final phase, cleared at round end

    std::string pointNumber;  // template path of the floating number
    std::string statusText;   // template path of the floating status text
    glm::vec4 soulColor{1.0f}, albedoColor{1.0f}, rubedoColor{1.0f};
    const glm::vec4& SoulColor() const { return soulColor; }
    const glm::vec4& AlbedoColor() const { return albedoColor; }
    const glm::vec4& RubedoColor() const { return rubedoColor; }

    int InitialGold = 0;    // gold at the start of a run
    int InitialSouls = 0;   // counters at the start of every round
    int InitialAlbedo = 1;
    int InitialRubedo = 1;
    int ChrysopoeiaTier1Gold = 0;  // gold for beating the goal 1.5 times
    int ChrysopoeiaTier2Gold = 0;  // ... 2 times
    int ChrysopoeiaTier3Gold = 0;  // ... 4 times
    float InterestThreshold = 10.0f;  // gold per step of interest; a value <= 0 pays none
    int DefaultPactCost = 0;          // gold, the pact crystal's price at a run start
    int BaseEnemyGoldAmount = 3;      // gold of a plain, challenge or wall enemy
    int BossEnemyGoldAmount = 4;      // gold of any other enemy
    int BaseMultiplier = 1;
    int BaseOffset = 0;  // gold
    int ChrysopoeiaMultiplier = 1;
    int InterestMultiplier = 1;
    int GoldSpent = 0;        // gold spent in the run
    int PactSellAmount = 3;   // gold the urn pays for a sold pact
    int InterestCap = 0;      // interest steps, at a run start
    int OverrideInterestCap = 0;
    int OverridePactCost = 0;  // gold

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void AddSouls(float delta, std::optional<glm::vec3> position = std::nullopt);
    void AddAlbedo(float delta, std::optional<glm::vec3> position = std::nullopt, bool playSFX = false);
    void AddRubedo(float delta, std::optional<glm::vec3> position = std::nullopt, bool playSFX = false);
    void AddCoins(int delta);

    void ResetPoints();
    void ResetGold();
    void ResetMultipliers();

    // The product of the three counters; saturates at the largest 64-bit value instead of overflowing.
    std::int64_t GetFinalScore() const;
    int GetEnemyGold(const Enemy* enemy) const;
    int GetChrysopoeiaGold(float ratio) const;
    // Score over goal. Against a goal of 0 or less any score above 0 beats every tier and none scores no tier,
    // without dividing by zero.
    static float GoalRatio(float score, float goal) {
        if (goal > 0.0f) return score / goal;
        return score > 0.0f ? std::numeric_limits<float>::max() : 0.0f;
    }
    int GetInterest() const;
    int GetPactCost() const;

    void CreatePointNumber(const glm::vec3& position, float number, float fontSize, const glm::vec4& color);
    void CreateStatusText(const glm::vec3& position, const std::string& text, const glm::vec4& color);

    // The counters' authored values, from "Tuning/PointManager.json"; a missing or bad file keeps the defaults.
    void LoadTuning(const std::string& resourcePath = TuningPath);
    static constexpr const char* TuningPath = "Tuning/PointManager";

private:
    void OnRoundEnded(RoundEndedArgs& args);
};
