/*
 * Keeps unfinished challenges running and starts the next ones as others are completed.
 * UpdateActiveChallenges creates those whose prerequisites are met, Update ticks them, and an
 * award comes back through CompleteChallenge, which for a stored challenge writes the statistic
 * and updates again. The objects belong to owned, while activeChallenges holds plain pointers to
 * the ones still running; an object found only in owned is freed by the next Update.
 */
#include "game/modifiers/ChallengeManager.h"

#include <algorithm>

#include "engine/core/ClassRegistry.h"
#include "engine/core/Log.h"
#include "game/core/EventManager.h"
#include "game/pacts/PactManager.h"
#include "game/presentation/GameUI.h"
#include "game/presentation/NotificationScreen.h"
#include "game/progression/StatsManager.h"

void ChallengeManager::Awake() {
    Instance = this;
    EventManager::SteamInitialized.Subscribe(this, &ChallengeManager::SteamInitialized);
    PactManager::ChallengeCompleteTest = [](const std::string& identifier) {
        // The instance is looked up at each call, so the test still finds the asset when no
        // manager exists.
        ChallengeManager* manager = Instance.Get();
        const ChallengeAsset* asset = manager ? manager->FindAsset(identifier) : ChallengeAsset::Find(identifier);
        return asset && IsChallengeComplete(*asset);
    };
}

void ChallengeManager::Start() { StartRoutine(ActivateAfterStart()); }

engine::Routine ChallengeManager::ActivateAfterStart() {
    for (int i = 0; i < StartFrames; ++i) co_await engine::WaitForEndOfFrame();
    UpdateActiveChallenges();
}

void ChallengeManager::Update() {
    // A tick must not complete or create a challenge: the list is walked as it stands.
    for (std::size_t i = 0; i < activeChallenges.size(); ++i) activeChallenges[i]->Tick();
    // Freed after the walk, when no challenge's own Tick is still running.
    FreeDropped();
}

void ChallengeManager::OnDisable() {
    EventManager::SteamInitialized.Unsubscribe(this, &ChallengeManager::SteamInitialized);
    // Handlers come off before the pointers are dropped; the objects stay in owned until Update or
    // OnDestroy frees them.
    for (Challenge* c : activeChallenges) c->Deactivate();
    activeChallenges.clear();
}

void ChallengeManager::OnDestroy() {
    // Must come first, because it still calls into the challenges that the next line deletes; on a
    // second run its list is empty.
    OnDisable();
    owned.clear();
    if (Instance == this) Instance = nullptr;
}

bool ChallengeManager::IsChallengeComplete(const ChallengeAsset& asset) {
    StatsManager* stats = StatsManager::Instance.Get();
    // Compared exactly, as CompleteChallenge writes exactly 1.0; without a StatsManager nothing
    // counts as complete.
    return stats && stats->GetSteamStat(asset.APIString) == 1.0f;
}

bool ChallengeManager::IsChallengeActive(const ChallengeAsset& asset) const {
    return std::any_of(activeChallenges.begin(), activeChallenges.end(),
                       [&asset](const Challenge* c) { return c->AssetReference == &asset; });
}

Challenge* ChallengeManager::CreateChallenge(const ChallengeAsset& asset) {
    std::unique_ptr<Challenge> made = engine::ClassRegistry<Challenge>::Create(asset.ChallengeIdentifier);
    if (!made) {
        engine::Log::Error("Challenge " + asset.ChallengeName + " names no challenge class (" +
                           asset.ChallengeIdentifier + "); it is not pursued");
        return nullptr;
    }
    Challenge* challenge = made.get();
    owned.push_back(std::move(made));
    challenge->AssetReference = &asset;
    challenge->Activate();
    // Listed only after Activate, so an award made inside Activate would find no entry and be
    // ignored by CompleteChallenge.
    activeChallenges.push_back(challenge);
    return challenge;
}

void ChallengeManager::CompleteChallenge(Challenge& challenge) {
    const auto listed = std::find(activeChallenges.begin(), activeChallenges.end(), &challenge);
    if (listed == activeChallenges.end()) return;  // already completed: a challenge is awarded once
    const ChallengeAsset* asset = challenge.AssetReference;
    const bool stored = asset && asset->SteamChallenge;
    EventManager::ChallengeCompleted.Raise(challenge);
    if (stored) {
        GameUI* ui = GameUI::Instance.Get();
        if (NotificationScreen* banner = ui ? ui->NotificationScreen.Get() : nullptr)
            banner->DisplayMessage("Challenge Complete", "You have completed " + asset->ChallengeName);
    }
    challenge.Deactivate();
    // Only the pointer goes; the object lives on in owned, so the handler that made the award can
    // still return into it.
    std::erase(activeChallenges, &challenge);
    if (stored) {
        // The statistic must be written before the update: it keeps this challenge from being
        // created again and lets one that names it as a prerequisite start at once.
        if (StatsManager* stats = StatsManager::Instance.Get()) stats->SetSteamStat(asset->APIString, 1.0f);
        UpdateActiveChallenges();
    }
}

void ChallengeManager::UpdateActiveChallenges() {
    for (const ChallengeAsset* asset : steamChallengeAssets) {
        if (!asset) continue;
        const bool complete = IsChallengeComplete(*asset);
        // Stays true for an empty prerequisite list, so such a challenge starts unless it is
        // complete or already active.
        bool ready = true;
        for (const std::string& name : asset->Prerequisites) {
            const ChallengeAsset* prerequisite = FindAsset(name);
            // A prerequisite that names no challenge can never be met.
            if (!prerequisite || !IsChallengeComplete(*prerequisite)) ready = false;
        }
        if (ready && !complete && !IsChallengeActive(*asset)) CreateChallenge(*asset);
    }
}

void ChallengeManager::SteamInitialized() { UpdateActiveChallenges(); }

const ChallengeAsset* ChallengeManager::FindAsset(const std::string& identifier) const {
    // The manager's own list is searched before the loaded assets.
    for (const ChallengeAsset* asset : steamChallengeAssets)
        if (asset && asset->ChallengeIdentifier == identifier) return asset;
    return ChallengeAsset::Find(identifier);
}

void ChallengeManager::FreeDropped() {
    std::erase_if(owned, [this](const std::unique_ptr<Challenge>& c) {
        return std::find(activeChallenges.begin(), activeChallenges.end(), c.get()) == activeChallenges.end();
    });
}
