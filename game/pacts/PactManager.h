#pragma once
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/pacts/AbilityTag.h"
#include "game/pacts/Pact.h"
#include "game/pacts/PactAsset.h"
#include "game/pacts/PactSetAside.h"
#include "game/pacts/Rarity.h"

// Owns the player's pacts: makes a pact from its asset and registers it, removes one or all of them, ticks the
// registered ones every frame, and answers what the shop, the run, the upgrades and the artifacts ask about pacts
// (a random asset by rarity, whether an asset may join a shop row, the owned tags, unlocks, the generic and
// legendary pools). It does not hold the player to five pacts; the screens that add pacts do.
class PactManager : public engine::Component {
public:
    static inline engine::Handle<PactManager> Instance;

    // The rarity roll's thresholds: a draw up to the first is common, up to the second rare, above it legendary.
    static constexpr float CommonThreshold = 0.7f;
    static constexpr double RareThreshold = 0.98;
    static constexpr float CommonFallbackDraw = 0.65f;  // where an empty rare set sends the roll
    static constexpr float RareFallbackDraw = 0.9f;     // where an empty legendary set sends the roll

    // The pacts in play, in registration order; changed only by Pact::RegisterPact and Pact::UnregisterPact.
    std::vector<Pact*> RegisteredPacts;
    // Set while the saved run's pacts are given back: they were already in play once, so a pact that acts once at
    // its first registration (Insanity's sacrifice) holds back.
    bool RestoringRun = false;
    // Every pact asset the game can offer; at wake, the content's assets that a pact class answers to.
    std::vector<const PactAsset*> availablePacts;
    // Granted, at the given levels, when the scene starts and again at each fresh run's start; a development aid.
    std::vector<std::pair<const PactAsset*, int>> debugPacts;

    // What the program's --dev-pacts asks for (identifier, level); turned into debugPacts when the manager wakes.
    static inline std::vector<std::pair<std::string, int>> DevPacts;
    // Whether the challenge of that identifier is complete; without one, no challenge is.
    static inline std::function<bool(const std::string& challenge)> ChallengeCompleteTest;

    const std::vector<const PactAsset*>& AvailablePacts() const { return availablePacts; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;
    ~PactManager() override;

    // A new pact of the asset's class, registered for the match's player at level 1; none (logged) when no pact
    // class answers to the asset's identifier.
    Pact* AddPact(const PactAsset& asset);
    // Unregisters the pact for good and announces it.
    void DestroyPact(Pact* pact);
    // Unregisters every pact for good, announcing nothing.
    void DestroyAllPacts();

    // Takes every registered pact out of play, keeping it alive with its level and state in the result.
    PactSetAside SetAsidePacts();
    // Registers the pacts of a set-aside again, for the player, at the end of the list, in their order.
    void GiveBackPacts(PactSetAside& setAside);

    // One asset of the list, drawn by rarity; none (logged) for a list that holds nothing to draw.
    const PactAsset* GetRandomPactAsset(const std::vector<const PactAsset*>& pactList) const;
    // Draws by rarity until it holds min(count, the pool's distinct assets) distinct assets, in the order drawn.
    std::vector<const PactAsset*> DrawDistinctPactAssets(const std::vector<const PactAsset*>& pool,
                                                         std::size_t count) const;
    // The tags of the registered pacts (only the source pacts' when sourcesOnly), each once, in first-seen order.
    std::vector<AbilityTag> GetOwnedTags(bool sourcesOnly) const;
    // Whether the asset may join a shop row that already holds currentShopAssets and shows pactTag; each refusal
    // past the first rule is logged as a warning starting "Skipping, ".
    bool FilterPactForShop(const std::vector<const PactAsset*>& currentShopAssets, const PactAsset& asset,
                           AbilityTag pactTag, Rarity requiredRarity) const;
    bool IsPactUnlocked(const PactAsset& p) const;
    std::vector<const PactAsset*> GetGenericPactPool() const;
    std::vector<const PactAsset*> GetLegendaryPactPool() const;

    // The first registered pact made from an asset with that identifier, or none.
    Pact* FindRegisteredPact(const std::string& identifier) const;
    // The available asset with that identifier, or none.
    const PactAsset* FindAvailablePact(const std::string& identifier) const;

    static constexpr const char* EndbringerStat = "ENDBRINGER_STATUS";

private:
    void GrantDebugPacts();
    void OnGameStarted(bool load);
    bool AtMaxLevel(const PactAsset& asset) const;
    // Ends, for good, every pact this manager holds that is no longer in the list.
    void RetireUnlisted();

    std::vector<std::unique_ptr<Pact>> owned;    // every pact this manager made that is not set aside or retired
    std::vector<std::unique_ptr<Pact>> retired;  // freed at the next frame, so no caller is left holding freed memory
    bool subscribed = false;
};
