/*
 * Turns a challenge's state into the look of one tree node and its hover text. Refresh asks for
 * the state, stores it in available and complete, and picks the border colour, check and icon from
 * them. Hovering words its text from the stored flags, so a change of state shows only after
 * another Refresh. A private flag pairs the hiding of the tooltip with an earlier showing.
 */
#include "game/progression/MasteryNode.h"

#include <memory>

#include "engine/core/ClassRegistry.h"
#include "game/core/PointManager.h"
#include "game/modifiers/ChallengeAsset.h"
#include "game/modifiers/ChallengeManager.h"
#include "game/pacts/Pact.h"
#include "game/pacts/PactAsset.h"
#include "game/pacts/PactManager.h"
#include "game/pacts/TagIcons.h"
#include "game/presentation/Tooltip.h"

void MasteryNode::OnEnable() { Refresh(); }

void MasteryNode::Refresh() {
    ChallengeManager* manager = ChallengeManager::Instance.Get();
    // Without a manager the challenge counts as not active, while completion is asked through a
    // static call that needs no instance here.
    available = assetReference && manager && manager->IsChallengeActive(*assetReference);
    complete = assetReference && ChallengeManager::IsChallengeComplete(*assetReference);
    const PointManager* points = PointManager::Instance.Get();
    if (border) {
        // If both flags hold, the border takes the completed colour, while HoverText words the
        // challenge itself.
        if (complete)
            border->color = points ? points->SoulColor() : glm::vec4(1.0f);
        else if (available)
            border->color = points ? points->RubedoColor() : glm::vec4(1.0f);
        else
            border->color = LockedColor;
    }
    if (check) check->gameObject()->SetActive(complete);
    if (img) {
        const PactAsset* pact = (available || complete) ? UnlockedPact() : nullptr;
        // The first tag of the unlocked pact chooses the icon; a locked node, a challenge without
        // a pact and a pact without tags all get the locked one.
        img->texture = pact && !pact->Tags.empty() ? TagIcons::Sprite(pact->Tags.front())
                                                   : TagIcons::Sprite(TagIcons::LockedPath);
    }
}

const PactAsset* MasteryNode::UnlockedPact() const {
    const PactManager* pacts = PactManager::Instance.Get();
    if (!pacts || !assetReference) return nullptr;
    for (const PactAsset* p : pacts->AvailablePacts())
        if (p && p->Unlockable && p->RequiredChallenge == assetReference->ChallengeIdentifier) return p;
    return nullptr;
}

void MasteryNode::HoverText(std::string& title, std::string& text) const {
    title.clear();
    text.clear();
    if (!assetReference) return;
    if (available) {
        title = assetReference->ChallengeName;
        text = "<b>CHALLENGE:</b> " + assetReference->ChallengeDesc;
    } else if (complete) {
        const PactAsset* asset = UnlockedPact();
        if (!asset) return;
        // Made only to word its description; never registered.
        std::unique_ptr<Pact> pact = engine::ClassRegistry<Pact>::Create(asset->PactIdentifier);
        if (!pact) return;
        pact->AssetReference = asset;
        // The title is set only once the pact has been made, so a failure above leaves it empty
        // and OnPointerEnter shows nothing.
        title = assetReference->ChallengeName;
        text = "<b>PACT UNLOCKED:</b> " + pact->GetFormattedDescription(false);
    }
}

void MasteryNode::OnPointerEnter(const engine::PointerEventData&) {
    std::string title, text;
    HoverText(title, text);
    Tooltip* tooltip = Tooltip::Instance.Get();
    if (title.empty() || !tooltip) return;
    tooltip->ShowInfo(title, text, gameObject(), false);
    showedTooltip = true;
}

void MasteryNode::OnPointerExit(const engine::PointerEventData&) {
    Tooltip* tooltip = Tooltip::Instance.Get();
    // A node that showed no tooltip sends no request to hide one.
    if ((available || complete) && showedTooltip && tooltip) tooltip->HideInfo(gameObject(), false);
    showedTooltip = false;
}
