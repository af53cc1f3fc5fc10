#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "game/modifiers/Challenge.h"
#include "game/modifiers/ChallengeAsset.h"

// Keeps the live challenges: activates every listed one whose prerequisites are complete, ticks them, and completes
// them once. Whether a challenge is complete lives only in its statistic.
class ChallengeManager : public engine::Component {
public:
    static inline engine::Handle<ChallengeManager> Instance;
    // The stored setting that tells the menus a challenge has been completed since the player last looked.
    static constexpr const char* NewAbilityKey = "NewAbility";
    static constexpr int StartFrames = 3;  // frame ends waited before the first activation pass

    std::vector<const ChallengeAsset*> steamChallengeAssets;  // the challenges pursued across runs, in visiting order
    std::vector<Challenge*> activeChallenges;                 // the live objects, in creation order

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

    // The asset's statistic is exactly 1.
    static bool IsChallengeComplete(const ChallengeAsset& asset);
    bool IsChallengeActive(const ChallengeAsset& asset) const;
    // A new live challenge of the class the asset names, activated and listed; none (logged) for an unknown class.
    Challenge* CreateChallenge(const ChallengeAsset& asset);
    void CompleteChallenge(Challenge& challenge);
    void UpdateActiveChallenges();
    void SteamInitialized();
    // A listed asset of that identifier, else the content's; none when neither has one.
    const ChallengeAsset* FindAsset(const std::string& identifier) const;

private:
    engine::Routine ActivateAfterStart();
    void FreeDropped();
    // Every object made, kept until it has left the active list: one completes inside its own handler and must not
    // be freed under it; it goes at the next frame.
    std::vector<std::unique_ptr<Challenge>> owned;
};
