/*
 * Chooses the day's two domains, shows them with a countdown to the next UTC midnight, and starts
 * the run with them. The server's indices are used when both fit the list; otherwise the UTC date
 * is hashed into a seed, so players with the same list get the same pair on the same day. OnEnable
 * stores the choice that Descend later adds to the run.
 */
#include "game/progression/DailyRunMode.h"

#include <cstdio>
#include <cstring>

#include "engine/core/GameObject.h"
#include "engine/services/Sha256.h"
#include "engine/services/SubtractiveRandom.h"
#include "engine/services/UtcClock.h"
#include "engine/ui/Label.h"
#include "game/modifiers/DomainManager.h"
#include "game/presentation/MainMenu.h"
#include "game/progression/StatsManager.h"

namespace {

constexpr std::int64_t kSecondsPerDay = 86400;

}  // namespace

std::string DailyRunMode::DateDigits(std::int64_t utcSeconds) {
    const engine::UtcClock::Date date = engine::UtcClock::DateOf(utcSeconds);
    char digits[16];
    // Zero padding keeps the fields at a fixed width, so month 3 and day 7 end the text in "0307".
    // The text is the hash input, so a change of format changes every day's pair.
    std::snprintf(digits, sizeof digits, "%04d%02d%02d", date.year, date.month, date.day);
    return digits;
}

std::pair<int, int> DailyRunMode::DateIndices(const std::string& dateDigits, int n) {
    const engine::Sha256::Digest digest = engine::Sha256::Of(dateDigits);
    // Joins the first four digest bytes lowest first by shifting, so the seed does not depend on
    // the machine's byte order.
    const std::uint32_t bits = std::uint32_t(digest[0]) | std::uint32_t(digest[1]) << 8 |
                               std::uint32_t(digest[2]) << 16 | std::uint32_t(digest[3]) << 24;
    std::int32_t seed;
    // Copies the bits as they are, so a value above the signed range becomes a negative seed.
    std::memcpy(&seed, &bits, sizeof seed);
    engine::SubtractiveRandom random(seed);
    const int first = random.Next(n);
    // Second draw from the same generator: the order of the draws decides which domain is first,
    // and both may be equal.
    return {first, random.Next(n)};
}

std::pair<int, int> DailyRunMode::ChooseIndices(int serverIndex1, int serverIndex2, int n, std::int64_t utcSeconds) {
    // Both indices or neither: with n = 5, a server pair of 2 and 7 is dropped whole. The -1 used
    // for a missing manager fails here too.
    if (serverIndex1 >= 0 && serverIndex1 < n && serverIndex2 >= 0 && serverIndex2 < n)
        return {serverIndex1, serverIndex2};
    return DateIndices(DateDigits(utcSeconds), n);
}

std::string DailyRunMode::TimeToReset(std::int64_t utcSeconds) {
    std::int64_t intoDay = utcSeconds % kSecondsPerDay;
    // The remainder of a negative time is negative in C++; -1 becomes 86399, one second before
    // midnight.
    if (intoDay < 0) intoDay += kSecondsPerDay;
    const std::int64_t left = kSecondsPerDay - intoDay;
    // With 7384 seconds left this gives "2h 3m 4s". Exactly at midnight a whole day is left, shown
    // as "24h 0m 0s".
    return std::to_string(left / 3600) + "h " + std::to_string(left / 60 % 60) + "m " + std::to_string(left % 60) +
           "s";
}

void DailyRunMode::OnEnable() {
    // Cleared before the early return, so with an empty list Descend adds no domains left from an
    // earlier showing.
    dailyDomain1 = dailyDomain2 = nullptr;
    const int n = int(dailyRunDomains.size());
    if (n == 0) return;
    StatsManager* stats = StatsManager::Instance.Get();
    const auto [i1, i2] = ChooseIndices(stats ? stats->DailyRunID1 : -1, stats ? stats->DailyRunID2 : -1, n,
                                        engine::UtcClock::NowSeconds());
    dailyRunIndex1 = i1;
    dailyRunIndex2 = i2;
    // Points into dailyRunDomains itself, so that list must not be resized between here and
    // Descend.
    dailyDomain1 = &dailyRunDomains[i1];
    dailyDomain2 = &dailyRunDomains[i2];
    if (dailyRunChallengeName1) dailyRunChallengeName1->SetText(dailyDomain1->DisplayName);
    if (dailyRunChallengeDescription1) dailyRunChallengeDescription1->SetText(dailyDomain1->DomainDescription);
    if (dailyRunChallengeName2) dailyRunChallengeName2->SetText(dailyDomain2->DisplayName);
    if (dailyRunChallengeDescription2) dailyRunChallengeDescription2->SetText(dailyDomain2->DomainDescription);
    Update();
}

void DailyRunMode::Update() {
    if (resetText) resetText->SetText(ResetPrefix + TimeToReset(engine::UtcClock::NowSeconds()));
}

void DailyRunMode::Descend() {
    if (DomainManager* manager = DomainManager::Instance.Get()) {
        // The same domain twice is added twice: the day's rule applies doubly.
        for (const DomainAsset* domain : {dailyDomain1, dailyDomain2})
            if (domain && !domain->DomainIdentifier.empty()) manager->AddDomain(*domain);
    }
    // The domains are added before the game is entered, and the run starts even if neither was
    // chosen.
    if (MainMenu* menu = MainMenu::Instance.Get()) menu->EnterGame(dailyRunGamemode, false);
    gameObject()->SetActive(false);
}
