/*
 * Makes debuffs from the class their asset names, ticks the registered ones and frees those that
 * have ended. The owned list holds the objects while RegisteredDebuffs holds plain pointers to
 * them, so unregistering removes a debuff from play at once but its memory lasts until the sweep
 * in Update.
 */
#include "game/modifiers/DebuffManager.h"

#include <algorithm>

#include "engine/core/ClassRegistry.h"
#include "engine/core/Log.h"
#include "game/core/Game.h"
#include "game/core/Player.h"
#include "game/modifiers/Debuff.h"
#include "game/pacts/Pact.h"

void DebuffManager::Awake() {
    Instance = this;
    AvailableDebuffs = DebuffAsset::LoadAll();
}

void DebuffManager::Update() {
    // A tick must not add or end a debuff: the live list is walked as it stands.
    for (std::size_t i = 0; i < RegisteredDebuffs.size(); ++i) RegisteredDebuffs[i]->Tick();
    FreeUnregistered();
}

void DebuffManager::OnDisable() { DestroyAllDebuffs(); }

void DebuffManager::OnDestroy() {
    DestroyAllDebuffs();
    if (Instance == this) Instance = nullptr;
}

Debuff* DebuffManager::AddDebuff(const DebuffAsset& asset) {
    std::unique_ptr<Debuff> debuff = engine::ClassRegistry<Debuff>::Create(asset.DebuffIdentifier);
    if (!debuff) {
        engine::Log::Error("Debuff " + asset.DisplayName + " names no debuff class (" + asset.DebuffIdentifier +
                           "); it is not added");
        return nullptr;
    }
    Debuff* out = debuff.get();
    owned.push_back(std::move(debuff));
    // Set before RegisterDebuff so that a kind can read its asset while registering. Only the
    // address is kept, so the asset must outlive the debuff.
    out->AssetReference = &asset;
    Game* game = Game::Instance.Get();
    out->RegisterDebuff(game ? game->Player.Get() : nullptr);
    return out;
}

void DebuffManager::DestroyAllDebuffs() {
    // The front is read afresh on each pass because UnregisterDebuff erases from this same list,
    // which would upset an index or iterator. The objects stay in the owned list, so comparing
    // with the pointer afterwards is valid.
    while (!RegisteredDebuffs.empty()) {
        Debuff* first = RegisteredDebuffs.front();
        first->UnregisterDebuff();
        // A kind whose teardown forgot the list must not hold the loop.
        if (!RegisteredDebuffs.empty() && RegisteredDebuffs.front() == first) RegisteredDebuffs.erase(RegisteredDebuffs.begin());
    }
}

void DebuffManager::DestroyPact(Pact& p) { p.UnregisterPact(); }

void DebuffManager::FreeUnregistered() {
    std::erase_if(owned, [](const std::unique_ptr<Debuff>& d) { return !d->Registered(); });
}
