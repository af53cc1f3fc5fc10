/*
 * Owns the sigil objects and tracks which are attached. Awake copies the shop-eligible assets,
 * AddSigil turns an asset into a live sigil and removes it from that copy, and sigils then enter
 * and leave RegisteredSigils through their own register and unregister calls. The other lists hold
 * raw pointers into the owned set, so they are valid only as long as this manager.
 */
#include "game/modifiers/SigilManager.h"

#include <algorithm>

#include "engine/core/ClassRegistry.h"
#include "engine/core/Log.h"
#include "engine/platform/ContentReader.h"
#include "game/core/EventManager.h"
#include "game/modifiers/Sigil.h"
#include "game/modifiers/SigilSlot.h"

void SigilManager::Awake() {
    Instance = this;
    // A copy, so that erasing from it here and in AddSigil leaves the shared loaded list whole.
    availableSigils = SigilAsset::LoadAll();
    std::erase_if(availableSigils, [](const SigilAsset& a) { return !a.CanAppearInShop; });
    if (!UseDebugSigils) return;
    const engine::ContentReader list = engine::ContentReader::Open(DebugListPath)["Sigils"];
    for (const engine::ContentReader& entry : list.Elements()) {
        const std::string id = entry.AsString("");
        bool found = false;
        // Searches the full list rather than availableSigils, so a debug entry may name a sigil
        // that cannot appear in the shop.
        for (const SigilAsset& asset : SigilAsset::LoadAll())
            if (asset.SigilIdentifier == id) {
                debugSigils.push_back(asset);
                found = true;
            }
        if (!found) entry.Error("names no sigil asset: " + id);
    }
}

void SigilManager::Start() {
    EventManager::RoundStarted.Subscribe(this, &SigilManager::RoundStarted);
    for (const SigilAsset& asset : debugSigils) AddSigil(asset);
}

void SigilManager::Update() {
    // A tick must not attach or detach a sigil: the live list is walked as it stands.
    for (std::size_t i = 0; i < RegisteredSigils.size(); ++i) RegisteredSigils[i]->Tick();
}

void SigilManager::OnDisable() {
    // UnregisterSigil normally erases the sigil from this list, so the front is read afresh on
    // each pass instead of iterating.
    while (!RegisteredSigils.empty()) {
        Sigil* first = RegisteredSigils.front();
        first->UnregisterSigil();
        // If the sigil is still at the front, for example because Instance no longer points to
        // this manager, it is erased by hand; otherwise the loop would never end.
        if (!RegisteredSigils.empty() && RegisteredSigils.front() == first) RegisteredSigils.erase(RegisteredSigils.begin());
    }
}

void SigilManager::OnDestroy() {
    EventManager::RoundStarted.Unsubscribe(this, &SigilManager::RoundStarted);
    // The scene is going: the sigils go with it, without announcements to listeners that may be gone too.
    RegisteredSigils.clear();
    if (Instance == this) Instance = nullptr;
}

Sigil* SigilManager::AddSigil(const SigilAsset& asset) {
    std::unique_ptr<Sigil> made = engine::ClassRegistry<Sigil>::Create(asset.SigilIdentifier);
    if (!made) {
        engine::Log::Error("Sigil " + asset.DisplayName + " names no sigil class (" + asset.SigilIdentifier +
                           "); it is not added");
        return nullptr;
    }
    // Copied because `asset` may refer to an element of availableSigils. The erase below shifts
    // and destroys elements there, so comparing against asset.SigilIdentifier during it could
    // match the wrong ones.
    const std::string id = asset.SigilIdentifier;
    Sigil* s = Keep(std::move(made));
    // The asset the sigil points at outlives the available list, which loses it now.
    for (const SigilAsset& a : SigilAsset::LoadAll())
        if (a.SigilIdentifier == id) s->AssetReference = &a;
    AddedSigils.push_back(s);
    EventManager::SigilAdded.Raise(*s);
    // Runs after the announcement, so SigilAdded listeners still find the asset among the
    // available ones.
    std::erase_if(availableSigils, [&](const SigilAsset& a) { return a.SigilIdentifier == id; });
    return s;
}

Sigil* SigilManager::Keep(std::unique_ptr<Sigil> sigil) {
    if (!sigil) return nullptr;
    // Each sigil has its own allocation, so the raw pointers handed out survive the vector
    // growing.
    sigils.push_back(std::move(sigil));
    return sigils.back().get();
}

std::vector<Sigil*> SigilManager::GetPieceSigils(const Piece& piece) const {
    std::vector<Sigil*> out;
    for (Sigil* s : RegisteredSigils)
        if (s->AttachedPiece.Get() == &piece) out.push_back(s);
    return out;
}

void SigilManager::RefreshAllSigils() {
    for (const auto& handle : sigilSlots)
        if (SigilSlot* slot = handle.Get()) slot->Refresh();
}

void SigilManager::RoundStarted(RoundStartedArgs&) { RefreshAllSigils(); }
