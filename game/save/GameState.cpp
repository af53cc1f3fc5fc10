/*
 * Copies the run out of the live managers and puts it back. Both directions go through the
 * managers' Instance handles and pass over a manager that is not there. Save stores identifiers
 * instead of pointers; Load looks each one up among the available assets and adds the object anew
 * through its manager. The counters and flags are then written over whatever the managers hold,
 * and the gamemode is set last.
 */
#include "game/save/GameState.h"

#include "engine/core/Log.h"
#include "game/core/GameManager.h"
#include "game/core/GamemodeAsset.h"
#include "game/core/PointManager.h"
#include "game/modifiers/ArtifactManager.h"
#include "game/modifiers/DomainManager.h"
#include "game/pacts/PactManager.h"
#include "game/progression/Roulette.h"
#include "game/progression/RouletteWall.h"
#include "game/progression/Shop.h"

namespace {

// The first asset of the list whose identifier field holds that identifier, or none.
template <class Asset>
const Asset* FirstWith(const std::vector<Asset>& assets, std::string Asset::*identifier, const std::string& id) {
    for (const Asset& asset : assets)
        if (asset.*identifier == id) return &asset;
    return nullptr;
}

}  // namespace

// Appends to the three lists without clearing them, so call it on a fresh record; a second call
// would enter each pact, artifact and domain twice. Fields whose manager is missing keep the value
// they had. Objects without an asset reference are left out, since they have no identifier to be
// found by later.
void GameState::Save() {
    if (PactManager* pacts = PactManager::Instance.Get())
        for (const Pact* pact : pacts->RegisteredPacts)
            if (pact->AssetReference) Pacts.push_back({pact->AssetReference->PactIdentifier, pact->Level()});
    if (ArtifactManager* artifacts = ArtifactManager::Instance.Get())
        for (const Artifact* artifact : artifacts->GetArtifacts())
            if (artifact->AssetReference) Artifacts.push_back({artifact->AssetReference->ArtifactIdentifier});
    if (DomainManager* domains = DomainManager::Instance.Get())
        for (Domain* domain : domains->RegisteredDomains)
            if (domain->AssetReference)
                Domains.push_back({domain->AssetReference->DomainIdentifier, domain->SaveDomain().ByteArray()});
    if (Shop* shop = Shop::Instance.Get()) ShopState = shop->GetShopState();
    // Fetched once and used twice: for the gamemode here and for the indexes further down.
    GameManager* run = GameManager::Instance.Get();
    if (run && run->Gamemode()) Gamemode.GamemodeIdentifier = run->Gamemode()->GamemodeIdentifier;
    if (PointManager* points = PointManager::Instance.Get()) {
        Gold = points->CoinCount;
        GoldSpent = points->GoldSpent;
    }
    if (Roulette* roulette = Roulette::Instance.Get()) {
        UnlimitedSpins = roulette->UnlimitedSpins;
        // The wall can be missing even when the roulette exists; the tries then keep the record's
        // own value.
        if (const RouletteWall* wall = roulette->Wall()) RouletteTriesLeft = wall->TriesLeft;
    }
    if (run) {
        AggregatedIndex = run->aggregatedIndex;
        AggregatedPhasedIndex = run->aggregatedPhasedIndex;
        LevelIndex = run->levelIndex;
        EnemyIndex = run->enemyIndex;
        EndlessMode = run->ContinueEndless;
        EndlessScore = run->endlessScore;
        DidivCondition = run->DidivCondition;
        TopScore = run->topScore;
    }
}

// Adds to what the managers already hold and removes nothing from their lists, so the run's pacts,
// artifacts and domains should be empty beforehand.
void GameState::Load() const {
    if (PactManager* pacts = PactManager::Instance.Get()) {
        // A pact that clears the others when it joins (Insanity) must not clear the ones the saved run gives back.
        pacts->RestoringRun = true;
        for (const SerializedPact& saved : Pacts) {
            const PactAsset* asset = pacts->FindAvailablePact(saved.PactIdentifier);
            // An identifier without an available asset drops that one pact, and the loop goes on
            // with the next.
            if (!asset) continue;
            // Levels are regained by upgrading, counting from 1: a saved level of 3 calls Upgrade
            // twice, at 1 and at 2. If MaxLevel is 2, the loop stops after one call.
            Pact* pact = pacts->AddPact(*asset);
            if (!pact) continue;
            // A pact with one level (a legendary one, or one without parameters) stays at it.
            for (int level = 1; level < saved.Level && level < pact->MaxLevel(); ++level) pact->Upgrade();
        }
        // Lowered again once the saved pacts are in, so that pacts added later behave normally.
        pacts->RestoringRun = false;
    }

    if (ArtifactManager* artifacts = ArtifactManager::Instance.Get())
        for (const SerializedArtifact& saved : Artifacts) {
            // Stays null when nothing matches. The test on asset in the loop makes the first match
            // win.
            const ArtifactAsset* asset = nullptr;
            for (const ArtifactAsset* available : artifacts->AvailableArtifacts())
                if (!asset && available && available->ArtifactIdentifier == saved.ArtifactIdentifier) asset = available;
            engine::Log::Info("Artifact id: " + saved.ArtifactIdentifier + " " + (asset ? "here" : "null"));
            if (asset) artifacts->AddArtifact(*asset);
        }

    if (DomainManager* domains = DomainManager::Instance.Get())
        for (const SerializedDomain& saved : Domains) {
            const DomainAsset* asset = domains->FindAvailableDomain(saved.DomainIdentifier);
            if (!asset) continue;
            Domain* domain = domains->AddDomain(*asset);
            if (!domain) continue;
            // Wraps the bytes that SaveDomain produced, so LoadDomain must read the fields in the
            // order SaveDomain wrote them.
            NetPacket packet(saved.DomainData);
            try {
                domain->LoadDomain(packet);
            } catch (const NetPacketError& e) {
                // The domain keeps what it had before the read; the rest of the run is still rebuilt.
                engine::Log::Warning("The saved state of the domain " + saved.DomainIdentifier +
                                     " is damaged (" + e.what() + "); it starts afresh.");
            }
        }

    if (Shop* shop = Shop::Instance.Get()) shop->SetShopState(ShopState);
    Roulette* roulette = Roulette::Instance.Get();
    if (roulette) roulette->UnlimitedSpins = UnlimitedSpins;
    if (PointManager* points = PointManager::Instance.Get()) {
        // Takes away the present coins and then adds the saved ones, so the change goes through
        // AddCoins both times. With 30 held and 120 saved, the calls are -30 and +120.
        points->AddCoins(-points->CoinCount);
        points->AddCoins(Gold);
        // Assigned after both AddCoins calls, so the saved total is what remains.
        points->GoldSpent = GoldSpent;
    }
    // Needs both the roulette and its wall; without either, the saved tries are not applied.
    if (RouletteWall* wall = roulette ? roulette->Wall() : nullptr) wall->TriesLeft = RouletteTriesLeft;

    if (GameManager* run = GameManager::Instance.Get()) {
        run->aggregatedIndex = AggregatedIndex;
        run->aggregatedPhasedIndex = AggregatedPhasedIndex;
        run->levelIndex = LevelIndex;
        run->enemyIndex = EnemyIndex;
        run->ContinueEndless = EndlessMode;
        run->endlessScore = EndlessScore;
        run->DidivCondition = DidivCondition;
        run->topScore = TopScore;
        // The reader refuses a file whose gamemode is unknown, so a state read from disk always finds one here.
        const GamemodeAsset* mode = GamemodeAsset::Find(Gamemode.GamemodeIdentifier);
        // The indexes and flags above already hold the saved values when SetGamemode runs; keep
        // that order. An unknown gamemode is logged and leaves the current one in place.
        if (mode) run->SetGamemode(mode);
        else engine::Log::Error("The saved run's gamemode " + Gamemode.GamemodeIdentifier + " is unknown.");
    }
}
