/*
 * Connects one button of the wager box to one challenge asset. GreedEnemy fills the asset in after
 * building the button; a click then hands it to whichever enemy is current, and hovering feeds its
 * text to the tooltip.
 */
#include "game/enemies/GreedChallengeOption.h"

#include "engine/core/Log.h"
#include "engine/ui/Label.h"
#include "game/enemies/GreedEnemy.h"
#include "game/modifiers/ChallengeAsset.h"
#include "game/presentation/Tooltip.h"

void GreedChallengeOption::SetChallengeAsset(const ChallengeAsset* asset) {
    // A null asset is allowed for a button with nothing to offer: it blanks the title, and
    // OnPointerEnter then shows no tooltip.
    AssetReference = asset;
    if (titleText) titleText->SetText(asset ? asset->ChallengeName : "");
}

void GreedChallengeOption::Select() {
    auto* greed = dynamic_cast<GreedEnemy*>(Enemy::Instance.Get());
    if (!greed) {
        // A wager box outliving its Lord, or one shown by another enemy, has no one to take the wager.
        engine::Log::Error("A wager challenge was picked while the enemy is not the Lord of Greed; nothing is taken.");
        return;
    }
    greed->SelectChallenge(AssetReference);
}

void GreedChallengeOption::OnPointerEnter(const engine::PointerEventData&) {
    if (Tooltip* tooltip = Tooltip::Instance.Get(); tooltip && AssetReference)
        tooltip->ShowInfo(AssetReference->ChallengeName, AssetReference->ChallengeDesc, gameObject(), false);
}

void GreedChallengeOption::OnPointerExit(const engine::PointerEventData&) {
    if (Tooltip* tooltip = Tooltip::Instance.Get()) tooltip->HideInfo(gameObject(), false);
}
