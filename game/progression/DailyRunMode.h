#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/modifiers/Domain.h"

struct GamemodeAsset;
namespace engine {
class Label;
}

// The daily run's panel: today's two domains, from the statistics server or, without a usable answer, drawn from
// the date so that every player gets the same two that day; and the time left until the next one.
class DailyRunMode : public engine::Component {
public:
    static constexpr const char* GamemodeIdentifier = "DailyRunGamemode";
    static constexpr const char* ResetPrefix = "RESETS IN\n";

    std::vector<DomainAsset> dailyRunDomains;
    const GamemodeAsset* dailyRunGamemode = nullptr;
    engine::Handle<engine::Label> dailyRunChallengeName1, dailyRunChallengeDescription1;
    engine::Handle<engine::Label> dailyRunChallengeName2, dailyRunChallengeDescription2;
    engine::Handle<engine::Label> resetText;
    const DomainAsset* dailyDomain1 = nullptr;
    const DomainAsset* dailyDomain2 = nullptr;
    int dailyRunIndex1 = 0;
    int dailyRunIndex2 = 0;

    void OnEnable() override;
    void Update() override;
    void Descend();

    // "20240101": the UTC date of a moment as eight digits.
    static std::string DateDigits(std::int64_t utcSeconds);
    // The two draws the date's digits give among n domains.
    static std::pair<int, int> DateIndices(const std::string& dateDigits, int n);
    // The server's indices when both lie in 0 .. n - 1, else the date's.
    static std::pair<int, int> ChooseIndices(int serverIndex1, int serverIndex2, int n, std::int64_t utcSeconds);
    // "Hh Mm Ss" from a moment to the next midnight UTC, without leading zeros.
    static std::string TimeToReset(std::int64_t utcSeconds);
};
