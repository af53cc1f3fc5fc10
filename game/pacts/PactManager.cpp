/*
 * Keeps the pacts in play and decides which assets may be offered. Awake collects the offerable
 * assets, and the draws, pools and lookups work on them or on lists the caller passes in. A pact
 * made by AddPact is held by owned while RegisteredPacts points to it without owning it. From
 * there its ownership moves either to a PactSetAside, which can bring it back, or to retired,
 * which Update empties one frame later. Any new path that removes a pact must unregister it before
 * it is freed, or the list keeps a dangling pointer.
 */
#include "game/pacts/PactManager.h"

#include <algorithm>

#include "engine/core/ClassRegistry.h"
#include "engine/core/Log.h"
#include "engine/services/Random.h"
#include "game/core/EventManager.h"
#include "game/core/Game.h"
#include "game/core/Player.h"
#include "game/presentation/FXManager.h"
#include "game/progression/StatsManager.h"

namespace {

bool Contains(const std::vector<AbilityTag>& tags, AbilityTag tag) {
    return std::find(tags.begin(), tags.end(), tag) != tags.end();
}

// The assets of the list whose rarity has that value, in list order.
std::vector<const PactAsset*> RaritySet(const std::vector<const PactAsset*>& list, Rarity rarity) {
    std::vector<const PactAsset*> out;
    // Null entries are dropped, but an asset listed twice stays twice and so is twice as likely to
    // be picked within its rarity.
    for (const PactAsset* asset : list)
        if (asset && asset->Rarity == rarity) out.push_back(asset);
    return out;
}

}  // namespace

void PactManager::Awake() {
    Instance = this;
    // Only assets a pact class answers to can be offered: the rest would be bought and then never made.
    std::vector<std::string> classless;
    for (const PactAsset& asset : PactAsset::LoadAll()) {
        // The list keeps the asset's address, so the loaded assets must stay in place for as long
        // as the manager uses them.
        if (engine::ClassRegistry<Pact>::Has(asset.PactIdentifier)) availablePacts.push_back(&asset);
        else classless.push_back(asset.PactIdentifier);
    }
    if (!classless.empty()) {
        std::string names;
        for (const std::string& name : classless) names += (names.empty() ? "" : ", ") + name;
        engine::Log::Warning(std::to_string(classless.size()) + " pact assets name no pact class and are not offered: " +
                             names);
    }
    // Must follow the loop above, because FindAvailablePact searches the list that loop fills.
    for (const auto& [identifier, level] : DevPacts) {
        if (const PactAsset* asset = FindAvailablePact(identifier)) debugPacts.emplace_back(asset, level);
        else engine::Log::Error("Development pact " + identifier + " names no available pact; it is not granted.");
    }
}

void PactManager::Start() {
    if (Game* game = Game::Instance.Get()) {
        // The game keeps this test, so it captures a handle and not a bare pointer: once the
        // manager is gone, the test answers false.
        const engine::Handle<PactManager> self(this);
        game->SetRitualSourceTest([self] {
            if (!self) return false;
            for (const Pact* pact : self->RegisteredPacts)
                if (pact->AssetReference && pact->AssetReference->IsSource &&
                    pact->AssetReference->HasTag(AbilityTag::RITUAL))
                    return true;
            return false;
        });
    }
    EventManager::GameStarted.Subscribe(this, &PactManager::OnGameStarted);
    // Lets OnDestroy unsubscribe only if Start got as far as subscribing.
    subscribed = true;
    GrantDebugPacts();
}

void PactManager::Update() {
    // Frees the pacts retired since the last update. A pointer to a destroyed pact therefore holds
    // only until this line next runs.
    retired.clear();
    // Walks a copy: a pact is never added or removed from inside a tick, but a copy keeps that a promise and not a
    // hazard.
    std::vector<engine::Handle<Pact>> ticking(RegisteredPacts.begin(), RegisteredPacts.end());
    for (const engine::Handle<Pact>& pact : ticking)
        if (pact) pact->Tick();
}

void PactManager::OnDisable() { DestroyAllPacts(); }

void PactManager::OnDestroy() {
    if (subscribed) EventManager::GameStarted.Unsubscribe(this, &PactManager::OnGameStarted);
    subscribed = false;
    DestroyAllPacts();
    if (Instance == this) Instance = nullptr;
}

PactManager::~PactManager() {
    if (Instance == this) Instance = nullptr;
    // The list of plain pointers is emptied before the pacts they point to are freed.
    RegisteredPacts.clear();
    owned.clear();
    retired.clear();
}

void PactManager::OnGameStarted(bool load) {
    // The run's reset has just ended every pact; a fresh run starts with the development pacts again.
    if (!load) GrantDebugPacts();
}

// The first step of each entry adds the pact and each further step upgrades it: level 3 means one
// AddPact and two Upgrade calls, and level 0 grants nothing. If the pact can't be made, the rest
// of its levels are skipped.
void PactManager::GrantDebugPacts() {
    for (const auto& [asset, level] : debugPacts) {
        if (!asset) continue;
        for (int i = 0; i < level; ++i) {
            if (i == 0) {
                if (!AddPact(*asset)) break;
                continue;
            }
            for (Pact* pact : RegisteredPacts)
                if (pact->AssetReference == asset) {
                    pact->Upgrade();
                    break;
                }
        }
    }
}

// The order matters: the manager takes ownership, the asset is set, the pact is registered, and
// only then is it announced. RegisterPact can thus already read AssetReference, and listeners of
// PactAdded get a pact that is fully set up.
Pact* PactManager::AddPact(const PactAsset& asset) {
    std::unique_ptr<Pact> made = engine::ClassRegistry<Pact>::Create(asset.PactIdentifier);
    if (!made) {
        engine::Log::Error("The pact " + asset.PactIdentifier + " has no pact class; it is not added.");
        return nullptr;
    }
    Pact* pact = made.get();
    owned.push_back(std::move(made));
    pact->AssetReference = &asset;
    ::Player* player = Game::Instance ? Game::Instance->Player.Get() : nullptr;
    // The game's own player comes first; the global one is used when there is no game or the game
    // has no player.
    pact->RegisterPact(player ? player : Player::Instance.Get());
    FXManager::QueueSFX("PactBuy", 1.0f);

    // The new pact is already in the list, so the one that completes the trio counts at once. The
    // match is on DisplayName, so changing one of those names in the content stops the stat from
    // being set.
    bool simurgh = false, leviathan = false, behemoth = false;
    for (const Pact* held : RegisteredPacts) {
        if (!held->AssetReference) continue;
        const std::string& name = held->AssetReference->DisplayName;
        simurgh = simurgh || name == "Simurgh";
        leviathan = leviathan || name == "Leviathan";
        behemoth = behemoth || name == "Behemoth";
    }
    if (simurgh && leviathan && behemoth)
        if (StatsManager* stats = StatsManager::Instance.Get()) stats->SetSteamStat(EndbringerStat, 1.0f);

    EventManager::PactAdded.Raise(*pact);
    return pact;
}

// Does nothing for null or for a pact that is no longer alive. The pact leaves the list before
// PactRemoved is raised but is freed only at a later Update, so listeners see the list without it
// and can still read the pact itself.
void PactManager::DestroyPact(Pact* pact) {
    if (!pact || !pact->IsAlive()) return;
    pact->UnregisterPact();
    EventManager::PactRemoved.Raise(*pact);
    // A pact that is still registered stays owned, since freeing it would leave a dangling pointer
    // in RegisteredPacts. One that owned does not hold, such as a pact set aside, is not retired
    // here.
    if (!pact->IsRegistered()) {
        auto it = std::find_if(owned.begin(), owned.end(), [pact](const auto& p) { return p.get() == pact; });
        if (it != owned.end()) {
            pact->Retire();
            retired.push_back(std::move(*it));
            owned.erase(it);
        }
    }
}

// Takes the front pact again and again instead of iterating, because UnregisterPact changes the
// list during the walk. Each pass must remove the front pact, by its own UnregisterPact or by the
// erase below.
void PactManager::DestroyAllPacts() {
    while (!RegisteredPacts.empty()) {
        Pact* first = RegisteredPacts.front();
        first->UnregisterPact();
        // A class whose UnregisterPact forgot the base would keep this loop going for ever.
        if (!RegisteredPacts.empty() && RegisteredPacts.front() == first) {
            engine::Log::Error("The pact " + first->PactName + " stayed registered after UnregisterPact; it is taken out.");
            RegisteredPacts.erase(RegisteredPacts.begin());
        }
    }
    RetireUnlisted();
}

// Retires everything in owned without looking at the list, so RegisteredPacts must be empty before
// the call.
void PactManager::RetireUnlisted() {
    for (auto& pact : owned) {
        pact->Retire();
        retired.push_back(std::move(pact));
    }
    owned.clear();
}

PactSetAside PactManager::SetAsidePacts() {
    PactSetAside setAside;
    // A copy, because unregistering below changes RegisteredPacts.
    const std::vector<Pact*> listed = RegisteredPacts;
    for (Pact* pact : listed) {
        auto it = std::find_if(owned.begin(), owned.end(), [pact](const auto& p) { return p.get() == pact; });
        if (it == owned.end()) continue;
        // Ownership of all the pacts moves out before the first one is unregistered. If an
        // UnregisterPact led to DestroyAllPacts, RetireUnlisted would no longer find them in owned
        // and could not end them.
        setAside.Pacts.push_back(std::move(*it));
        owned.erase(it);
    }
    for (Pact* pact : listed) pact->UnregisterPact();
    return setAside;
}

// Each pact is registered with its asset still set, then goes back to owned. The set-aside ends up
// empty, so giving it back a second time does nothing.
void PactManager::GiveBackPacts(PactSetAside& setAside) {
    ::Player* player = Player::Instance.Get();
    for (auto& pact : setAside.Pacts) {
        if (!pact) continue;
        pact->RegisterPact(player);
        owned.push_back(std::move(pact));
    }
    setAside.Pacts.clear();
}

// Rolls the rarity first, then picks evenly within that rarity's set, so the number of assets in a
// set does not change the odds of its rarity. An empty set passes the roll down: with neither
// legendary nor rare assets, a draw of 0.99 becomes 0.9, then 0.65, and lands on common. The
// fallback values must stay on the right side of the thresholds for this to work.
const PactAsset* PactManager::GetRandomPactAsset(const std::vector<const PactAsset*>& pactList) const {
    const std::vector<const PactAsset*> common = RaritySet(pactList, Rarity::COMMON);
    const std::vector<const PactAsset*> rare = RaritySet(pactList, Rarity::RARE);
    const std::vector<const PactAsset*> legendary = RaritySet(pactList, Rarity::LEGENDARY);
    // With nothing to draw from, the roll would draw for ever.
    if (common.empty() && rare.empty() && legendary.empty()) {
        engine::Log::Error("A random pact was drawn from a list with no pact to draw; none is given.");
        return nullptr;
    }
    engine::Random& random = engine::Random::Instance();
    for (;;) {
        float r = random.Value();
        const std::vector<const PactAsset*>* set = nullptr;
        if (r > CommonThreshold && double(r) > RareThreshold) {
            if (!legendary.empty()) set = &legendary;
            else r = RareFallbackDraw;
        }
        if (!set && r > CommonThreshold) {
            if (!rare.empty()) set = &rare;
            else r = CommonFallbackDraw;
        }
        if (!set) {
            // Nothing lies below common, so the roll starts over. A list of legendaries alone
            // keeps drawing until a value above 0.98 comes up.
            if (common.empty()) continue;  // a new draw
            set = &common;
        }
        return (*set)[std::size_t(random.Range(0, int(set->size())))];
    }
}

// Repeats are thrown away and drawn again, so the count is first cut to what the pool can give: a
// pool of A, A, B with a count of 5 yields two assets. Without that limit the loop would never
// end. The draws use the full pool, where a duplicate still raises its asset's odds.
std::vector<const PactAsset*> PactManager::DrawDistinctPactAssets(const std::vector<const PactAsset*>& pool,
                                                                  std::size_t count) const {
    std::vector<const PactAsset*> distinct;
    for (const PactAsset* asset : pool)
        if (asset && std::find(distinct.begin(), distinct.end(), asset) == distinct.end()) distinct.push_back(asset);
    const std::size_t wanted = std::min(count, distinct.size());
    std::vector<const PactAsset*> drawn;
    while (drawn.size() < wanted) {
        const PactAsset* asset = GetRandomPactAsset(pool);
        if (!asset) break;  // nothing in the pool can be drawn; already logged
        if (std::find(drawn.begin(), drawn.end(), asset) == drawn.end()) drawn.push_back(asset);
    }
    return drawn;
}

std::vector<AbilityTag> PactManager::GetOwnedTags(bool sourcesOnly) const {
    std::vector<AbilityTag> tags;
    for (const Pact* pact : RegisteredPacts) {
        const PactAsset* asset = pact->AssetReference;
        if (!asset || (sourcesOnly && !asset->IsSource)) continue;
        for (AbilityTag tag : asset->Tags)
            if (!Contains(tags, tag)) tags.push_back(tag);
    }
    return tags;
}

// The rules run from the row's contents to the player's pacts, and the first one that fails
// decides, so the logged reason is only the first of possibly several.
bool PactManager::FilterPactForShop(const std::vector<const PactAsset*>& currentShopAssets, const PactAsset& asset,
                                    AbilityTag pactTag, Rarity requiredRarity) const {
    bool rowHasSource = false, rowHasRequiredRarity = false;
    for (const PactAsset* held : currentShopAssets) {
        if (!held) continue;
        // Two different assets with the same identifier count as the same pact.
        if (held == &asset || held->PactIdentifier == asset.PactIdentifier) return false;
        // Both flags describe the row so far: a source or an asset of the required rarity already
        // in it lifts that demand from the later ones. Any source will do, whatever its tags.
        rowHasSource = rowHasSource || held->IsSource;
        rowHasRequiredRarity = rowHasRequiredRarity || held->Rarity == requiredRarity;
    }
    // With no source pact for the row's tag and none in the row, the candidate must itself be a
    // source, and not a duo.
    if (!Contains(GetOwnedTags(true), pactTag) && !rowHasSource) {
        if (!asset.IsSource) {
            engine::Log::Warning("Skipping, not a required source pact: " + asset.DisplayName);
            return false;
        }
        if (asset.IsDuo()) {
            engine::Log::Warning("Skipping, it's a source pact but it's a duo: " + asset.DisplayName);
            return false;
        }
    }
    if (asset.IsDuo()) {
        // Here the tags of all registered pacts count, not only those of sources. A duo with two
        // tags is refused if the player has just one of them.
        const std::vector<AbilityTag> owned = GetOwnedTags(false);
        for (AbilityTag tag : asset.Tags)
            if (!Contains(owned, tag)) {
                engine::Log::Warning("Skipping, it's a duo and you don't have all the tags: " + asset.DisplayName);
                return false;
            }
    }
    // A required rarity of 1 (RARE and NONE share it) asks for no rarity at all.
    if (static_cast<int>(requiredRarity) != 1 && !rowHasRequiredRarity && asset.Rarity != requiredRarity) {
        engine::Log::Warning("Skipping, not the required rarity: " + asset.DisplayName);
        return false;
    }
    if (AtMaxLevel(asset)) {
        engine::Log::Warning("Skipping, already max level.");
        return false;
    }
    if (asset.Unlockable && !IsPactUnlocked(asset)) {
        engine::Log::Warning("Skipping, pact is locked.");
        return false;
    }
    // Comes after the rarity rule, so a legendary is refused even when requiredRarity asks for
    // one.
    if (asset.Rarity == Rarity::LEGENDARY) {
        engine::Log::Warning("Skipping, it's a legendary.");
        return false;
    }
    return true;
}

// Matches on the asset's address, whereas the pools below look the pact up by identifier. A pact
// the player doesn't hold is not at max level.
bool PactManager::AtMaxLevel(const PactAsset& asset) const {
    for (const Pact* pact : RegisteredPacts)
        if (pact->AssetReference == &asset && pact->Level() == pact->MaxLevel()) return true;
    return false;
}

// An asset is locked only if it is unlockable, names a challenge, and that challenge is not
// reported complete; with no test set, such an asset stays locked.
bool PactManager::IsPactUnlocked(const PactAsset& p) const {
    if (!p.Unlockable || p.RequiredChallenge.empty()) return true;
    return ChallengeCompleteTest && ChallengeCompleteTest(p.RequiredChallenge);
}

// A pact the player holds below its max level stays in the pool, so a draw from it can turn out to
// be an upgrade.
std::vector<const PactAsset*> PactManager::GetGenericPactPool() const {
    std::vector<const PactAsset*> pool;
    for (const PactAsset* asset : availablePacts) {
        if (!asset || !asset->HasTag(AbilityTag::GENERIC) || asset->Rarity == Rarity::LEGENDARY) continue;
        if (!IsPactUnlocked(*asset)) continue;
        const Pact* held = FindRegisteredPact(asset->PactIdentifier);
        if (held && held->Level() == held->MaxLevel()) continue;
        pool.push_back(asset);
    }
    return pool;
}

// Same rules as the generic pool for unlocks and levels, but no tag is asked for.
std::vector<const PactAsset*> PactManager::GetLegendaryPactPool() const {
    std::vector<const PactAsset*> pool;
    for (const PactAsset* asset : availablePacts) {
        if (!asset || asset->Rarity != Rarity::LEGENDARY || !IsPactUnlocked(*asset)) continue;
        const Pact* held = FindRegisteredPact(asset->PactIdentifier);
        if (held && held->Level() == held->MaxLevel()) continue;
        pool.push_back(asset);
    }
    return pool;
}

Pact* PactManager::FindRegisteredPact(const std::string& identifier) const {
    for (Pact* pact : RegisteredPacts)
        if (pact->AssetReference && pact->AssetReference->PactIdentifier == identifier) return pact;
    return nullptr;
}

const PactAsset* PactManager::FindAvailablePact(const std::string& identifier) const {
    for (const PactAsset* asset : availablePacts)
        if (asset && asset->PactIdentifier == identifier) return asset;
    return nullptr;
}
