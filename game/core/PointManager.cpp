/*
 * Keeps the counters that make up the score and the coin purse, and works out what a round pays.
 * Score changes pass through one shared helper that lets listeners alter the amount, applies it,
 * updates the interface and announces it; coins take a simpler path of their own. The end of a
 * round arrives as an event, and a win turns round results, wager and interest into a single coin
 * payment. Tuning sets starting values and prices, which reach the live counters and overrides
 * through the reset methods, so it has to be loaded before them.
 */
#include "game/core/PointManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/platform/ContentReader.h"
#include "engine/services/Mathf.h"
#include "game/core/EventManager.h"
#include "game/presentation/PointNumber.h"
#include "game/presentation/StatusText.h"
#include "game/enemies/BaseEnemy.h"
#include "game/enemies/ChallengeEnemy.h"
#include "game/enemies/WallEnemy.h"
#include "game/presentation/GameUI.h"
#include "game/progression/Shop.h"

namespace {

constexpr std::int64_t kInt64Max = std::numeric_limits<std::int64_t>::max();

// Truncates towards zero; values past the 64-bit range saturate and NaN reads as 0.
std::int64_t ToInt64(float value) {
    // NaN has to be caught first: it fails both comparisons below and would reach the cast, whose
    // result is undefined for it.
    if (std::isnan(value)) return 0;
    // The literal is exactly 2^63 as a float, one past the largest 64-bit integer, so equality
    // must saturate too. The next smaller float is well inside the range and casts exactly.
    if (value >= 9.2233720368547758e18f) return kInt64Max;
    if (value <= -9.2233720368547758e18f) return std::numeric_limits<std::int64_t>::min();
    return std::int64_t(value);
}

// The product of non-negative factors, saturated at the largest 64-bit value.
std::int64_t SaturatingProduct(std::int64_t a, std::int64_t b) {
    // Besides giving the product of a zero factor, this keeps the division below from dividing by
    // zero.
    if (a <= 0 || b <= 0) return 0;
    // Tests for overflow before multiplying, because signed overflow is undefined. With positive
    // integers, a exceeds the truncated quotient exactly when a * b would exceed the maximum.
    if (a > kInt64Max / b) return kInt64Max;
    return a * b;
}

void ApplyCounter(float& count, float delta, float floor) {
    // Rounded up also for a loss: 3 - 0.5 stays 3.
    float next = std::ceil(count + delta);
    if (std::isnan(next)) next = floor;
    // Not std::max: on a tie it keeps its first argument, and ceil(-0.5) is -0, which a plain text prints as "-0".
    count = next > floor ? next : floor;
}

}  // namespace

void PointManager::Awake() { Instance = this; }

void PointManager::Start() { EventManager::RoundEnded.Subscribe(this, &PointManager::OnRoundEnded); }

void PointManager::OnDestroy() {
    EventManager::RoundEnded.Unsubscribe(this, &PointManager::OnRoundEnded);
    // Cleared only while it still points here, so destroying an old manager does not unregister
    // one that has since taken its place.
    if (Instance == this) Instance = nullptr;
}

namespace {

// One counter's change: the Pre event (whose delta the adder reads back), the rounded change with its floor, the
// interface, the Changed event with the requested delta, and the floating number.
void ChangeCounter(PointManager& points, float& count, float floor, float delta, std::optional<glm::vec3> position,
                   engine::Event<PointArgs&>& preChanged, engine::Event<PointArgs&>& changed,
                   void (GameUI::*show)(float), float fontSize, const glm::vec4& color) {
    PointArgs pre;
    pre.AmountDelta = delta;
    preChanged.Raise(pre);
    // The count and the interface change before the Changed event goes out, so its listeners read
    // the new total. If a Pre listener doubles a delta of 5, the counter gains 10 while the event
    // and the floating number still say 5.
    ApplyCounter(count, pre.AmountDelta, floor);
    if (GameUI::Instance) (GameUI::Instance.Get()->*show)(count);
    PointArgs after;
    after.AmountDelta = delta;
    changed.Raise(after);
    if (position) points.CreatePointNumber(*position, delta, fontSize, color);
}

}  // namespace

void PointManager::AddSouls(float delta, std::optional<glm::vec3> position) {
    ChangeCounter(*this, SoulCount, 0.0f, delta, position, EventManager::PreSoulsChanged, EventManager::SoulsChanged,
                  &GameUI::SetSoulAmount, SoulFontSize, soulColor);
}

// The floor is 1, not 0 as for Souls, because this counter is a factor of the final score and a
// loss must not wipe out the product: 2 - 5 ends at 1.
void PointManager::AddAlbedo(float delta, std::optional<glm::vec3> position, bool /*playSFX*/) {
    ChangeCounter(*this, AlbedoCount, 1.0f, delta, position, EventManager::PreAlbedoChanged,
                  EventManager::AlbedoChanged, &GameUI::SetAlbedoAmount, AlbedoFontSize, albedoColor);
}

void PointManager::AddRubedo(float delta, std::optional<glm::vec3> position, bool /*playSFX*/) {
    ChangeCounter(*this, RubedoCount, 1.0f, delta, position, EventManager::PreRubedoChanged,
                  EventManager::RubedoChanged, &GameUI::SetRubedoAmount, RubedoFontSize, rubedoColor);
}

void PointManager::AddCoins(int delta) {
    // Summed in 64 bits, so a large payout cannot wrap past the clamp.
    const std::int64_t next = std::int64_t(CoinCount) + delta;
    // A price above the balance empties the purse without going negative: 3 coins and a delta of
    // -5 leave 0, yet GoldSpent below grows by 5.
    CoinCount = int(std::clamp<std::int64_t>(next, 0, MaxCoins));
    if (GameUI::Instance) GameUI::Instance->SetCoinAmount(CoinCount);
    PointArgs changed;
    changed.AmountDelta = float(delta);
    // Raised after the balance is updated but before GoldSpent is, so a listener that reads
    // GoldSpent here still sees the total without this purchase.
    EventManager::GoldChanged.Raise(changed);
    if (delta < 0) {
        // The requested amount, even where the clamp took less.
        const std::int64_t spent = std::int64_t(GoldSpent) - std::int64_t(delta);
        GoldSpent = int(std::min<std::int64_t>(spent, std::numeric_limits<int>::max()));
    }
}

// The direct zeroing skips the events; the adders then raise them and refresh the interface. Pre
// listeners can therefore alter the starting amounts, and a starting Albedo or Rubedo of 0 comes
// out as 1 through the floor.
void PointManager::ResetPoints() {
    SoulCount = 0.0f;
    AlbedoCount = 0.0f;
    RubedoCount = 0.0f;
    AddSouls(float(InitialSouls));
    AddAlbedo(float(InitialAlbedo));
    AddRubedo(float(InitialRubedo));
}

void PointManager::ResetGold() {
    WagerGold = 0.0f;
    CoinCount = 0;
    GoldSpent = 0;
    AddCoins(InitialGold);
}

// The cap and the pact cost are copied into overrides, which the getters read. Tuning loaded after
// this call does not affect those two until the next reset.
void PointManager::ResetMultipliers() {
    OverrideInterestCap = InterestCap;
    OverridePactCost = DefaultPactCost;
    BaseMultiplier = 1;
    BaseOffset = 0;
    ChrysopoeiaMultiplier = 1;
    InterestMultiplier = 1;
    PactSellAmount = 3;
}

// Souls 50, Albedo 3 and Rubedo 2 score 300. Saturating after the first product also holds for the
// second, so a huge score stays at the maximum instead of wrapping.
std::int64_t PointManager::GetFinalScore() const {
    return SaturatingProduct(SaturatingProduct(ToInt64(SoulCount), ToInt64(AlbedoCount)), ToInt64(RubedoCount));
}

int PointManager::GetEnemyGold(const Enemy* enemy) const {
    const bool plain = Enemy::Is<BaseEnemy>(enemy) || Enemy::Is<ChallengeEnemy>(enemy) || Enemy::Is<WallEnemy>(enemy);
    const int base = plain ? BaseEnemyGoldAmount : BossEnemyGoldAmount;
    // The offset is added before multiplying, so it is scaled as well: base 3, offset 1 and
    // multiplier 2 pay 8.
    return BaseMultiplier * (BaseOffset + base);
}

int PointManager::GetChrysopoeiaGold(float ratio) const {
    int tier = 0;
    // Tested from the highest tier down, since a large ratio meets the lower thresholds too. The
    // bounds are inclusive: 2.0 pays tier 2, and anything under 1.5 pays nothing.
    if (ratio >= 4.0f) tier = ChrysopoeiaTier3Gold;
    else if (ratio >= 2.0f) tier = ChrysopoeiaTier2Gold;
    else if (ratio >= 1.5f) tier = ChrysopoeiaTier1Gold;
    return engine::Mathf::RoundToInt(float(tier) * float(ChrysopoeiaMultiplier));
}

int PointManager::GetInterest() const {
    // A threshold of 0 would divide by zero; no interest is paid then.
    if (!(InterestThreshold > 0.0f)) return 0;
    // Only full thresholds count. With 23 coins and a threshold of 5 there are 4 steps; a cap of 3
    // and a multiplier of 2 then pay 6.
    const float steps = std::floor(float(CoinCount) / InterestThreshold);
    // A tiny threshold can give more steps than an int holds, and that cast would be undefined, so
    // the count saturates before the cap is applied.
    const int whole = steps >= float(std::numeric_limits<int>::max()) ? std::numeric_limits<int>::max() : int(steps);
    return InterestMultiplier * std::min(whole, OverrideInterestCap);
}

int PointManager::GetPactCost() const {
    const Shop* shop = Shop::Instance.Get();
    // The discount is worked out on every call and never stored, so it cannot build up and ends as
    // soon as either flag is cleared.
    if (shop && shop->Upgraded && shop->ShopUpgradeReducesCost) return OverridePactCost - 1;
    return OverridePactCost;
}

void PointManager::OnRoundEnded(RoundEndedArgs& args) {
    // Any result other than a win forfeits the wager and pays no gold at all.
    if (args.Result != RoundResult::WIN) {
        WagerGold = 0.0f;
        return;
    }
    const float ratio = GoalRatio(float(args.ScoreGained), float(args.ScoreToAttain));
    std::int64_t gold = std::int64_t(args.GoldToAward) + GetChrysopoeiaGold(ratio);
    // Interest is taken on the balance before this payout, because AddCoins runs afterwards. An
    // award of 4, a ratio bonus of 3, a wager of 2 and interest of 1 arrive as one change of 10.
    if (args.FinalPhase) gold += engine::Mathf::RoundToInt(WagerGold) + std::int64_t(GetInterest());
    AddCoins(int(std::clamp<std::int64_t>(gold, std::numeric_limits<int>::min(), std::numeric_limits<int>::max())));
    WagerGold = 0.0f;
}

void PointManager::CreatePointNumber(const glm::vec3& position, float number, float fontSize,
                                     const glm::vec4& color) {
    // An empty template name turns floating numbers off; the counters work the same without them.
    if (pointNumber.empty()) return;
    engine::GameObject* object = engine::Templates::Instantiate(pointNumber);
    if (!object) return;
    object->transform().SetPosition(position + glm::vec3(0.0f, 0.1f, 0.0f));
    if (auto* number_ = object->GetComponent<PointNumber>()) number_->Init(number, fontSize, color);
}

void PointManager::CreateStatusText(const glm::vec3& position, const std::string& text, const glm::vec4& color) {
    if (statusText.empty()) return;
    engine::GameObject* object = engine::Templates::Instantiate(statusText);
    if (!object) return;
    object->transform().SetPosition(position);
    if (auto* status = object->GetComponent<StatusText>()) status->Init(text, color);
}

void PointManager::LoadTuning(const std::string& resourcePath) {
    const engine::ContentReader j = engine::ContentReader::Open(resourcePath);
    // Counters and prices start at zero or more. A million leaves room for every multiplier without nearing the
    // limits of the 64-bit score.
    constexpr int kMaxStart = 1'000'000;
    InitialGold = j.Int("InitialGold", InitialGold, 0, kMaxStart);
    InitialSouls = j.Int("InitialSouls", InitialSouls, 0, kMaxStart);
    InitialAlbedo = j.Int("InitialAlbedo", InitialAlbedo, 0, kMaxStart);
    InitialRubedo = j.Int("InitialRubedo", InitialRubedo, 0, kMaxStart);
    ChrysopoeiaTier1Gold = j.Int("ChrysopoeiaTier1Gold", ChrysopoeiaTier1Gold, 0, kMaxStart);
    ChrysopoeiaTier2Gold = j.Int("ChrysopoeiaTier2Gold", ChrysopoeiaTier2Gold, 0, kMaxStart);
    ChrysopoeiaTier3Gold = j.Int("ChrysopoeiaTier3Gold", ChrysopoeiaTier3Gold, 0, kMaxStart);
    // Zero is accepted here and means that GetInterest pays nothing.
    InterestThreshold = j.Float("InterestThreshold", InterestThreshold, 0.0f, float(kMaxStart));
    InterestCap = j.Int("InterestCap", InterestCap, 0, kMaxStart);
    DefaultPactCost = j.Int("DefaultPactCost", DefaultPactCost, 0, kMaxStart);
    BaseEnemyGoldAmount = j.Int("BaseEnemyGoldAmount", BaseEnemyGoldAmount, 0, kMaxStart);
    BossEnemyGoldAmount = j.Int("BossEnemyGoldAmount", BossEnemyGoldAmount, 0, kMaxStart);
    pointNumber = j.String("pointNumber", pointNumber);
    statusText = j.String("statusText", statusText);
    soulColor = j.Color("soulColor", soulColor);
    albedoColor = j.Color("albedoColor", albedoColor);
    rubedoColor = j.Color("rubedoColor", rubedoColor);
}
