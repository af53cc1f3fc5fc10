/*
 * Works out which button an automatic player should press next in an open Greed box, and presses
 * it on request. For looks up the current enemy and passes it to ForLord or ForCEO, which test the
 * boxes in a fixed order and give at most one step. Nothing is remembered between calls: each
 * reads the boxes afresh, so a wager takes several rounds of For and Apply.
 */
#include "app/GreedBoxChoice.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/core/PointManager.h"
#include "game/enemies/CEOOfHellEnemy.h"
#include "game/enemies/GreedChallengeOption.h"
#include "game/enemies/GreedEnemy.h"

namespace {

bool Shown(const engine::Handle<engine::GameObject>& object) { return object && object->ActiveInHierarchy(); }

// The button of that name among the object's children (its own button when it is one).
engine::Button* ButtonNamed(const engine::Handle<engine::GameObject>& box, const char* name) {
    // Looks at the object itself and its direct children, no deeper. The first child with the name
    // decides, even if it has no button.
    if (!box) return nullptr;
    if (box->name == name) return box->GetComponent<engine::Button>();
    for (engine::Transform* child : box->transform().Children())
        if (child->gameObject().name == name) return child->gameObject().GetComponent<engine::Button>();
    return nullptr;
}

// Only describes the press; Apply carries it out. A missing or hidden button gives no choice.
std::optional<GreedBoxChoice> Press(engine::Button* button, const char* what) {
    if (!button || !button->gameObject()->ActiveInHierarchy()) return std::nullopt;
    return GreedBoxChoice{button, what};
}

// An open dialogue comes before the wager box, and a loan before the stake. With no challenge set,
// the first visible option that has an asset is picked; once one is set, a later call moves on to
// Confirm.
std::optional<GreedBoxChoice> ForLord(GreedEnemy& lord) {
    if (Shown(lord.dialogue.purchaseDialogueBox))
        return Press(ButtonNamed(lord.dialogue.purchaseDialogueBox, "Decline"), "declined the dialogue");
    if (!Shown(lord.wagerBox)) return std::nullopt;
    if (Shown(lord.loanRequest)) return Press(ButtonNamed(lord.loanRequest, "Loan"), "took the loan");
    if (!lord.referenceAsset)
        for (const engine::Handle<GreedChallengeOption>& option : lord.challengeOptions)
            if (option && option->gameObject()->ActiveInHierarchy() && option->AssetReference)
                return Press(option->GetComponent<engine::Button>(), "picked a wager challenge");
    if (Shown(lord.confirmButton)) return Press(ButtonNamed(lord.confirmButton, "Confirm"), "confirmed the wager");
    return std::nullopt;
}

std::optional<GreedBoxChoice> ForCEO(CEOOfHellEnemy& ceo) {
    if (Shown(ceo.dialogue.purchaseDialogueBox))
        return Press(ButtonNamed(ceo.dialogue.purchaseDialogueBox, "Decline"), "declined the dialogue");
    if (Shown(ceo.challengeBox)) {
        if (ceo.challengeID == CEOOfHellEnemy::NoChallenge)
            return Press(ButtonNamed(ceo.challengeBox, "Challenge1"), "picked the CEO's first challenge");
        return Press(ButtonNamed(ceo.challengeBox, "Confirm"), "accepted the CEO's challenge");
    }
    if (Shown(ceo.buySoulBox)) {
        const PointManager* points = PointManager::Instance.Get();
        // Having exactly the fee is enough to pay. Without a PointManager the offer is declined.
        const bool pay = points && points->CoinCount >= CEOOfHellEnemy::SoulFee;
        return Press(ButtonNamed(ceo.buySoulBox, pay ? "Pay" : "Decline"), pay ? "paid the soul fee" : "declined the fee");
    }
    return std::nullopt;
}

}  // namespace

std::optional<GreedBoxChoice> GreedBoxChoice::For() {
    Enemy* enemy = Enemy::Instance.Get();
    // With no enemy both casts give null, and the result is empty.
    if (auto* lord = dynamic_cast<GreedEnemy*>(enemy)) return ForLord(*lord);
    if (auto* ceo = dynamic_cast<CEOOfHellEnemy*>(enemy)) return ForCEO(*ceo);
    return std::nullopt;
}

engine::RectTransform* GreedBoxChoice::Widget() const {
    return button ? button->gameObject()->GetComponent<engine::RectTransform>() : nullptr;
}

void GreedBoxChoice::Apply() const {
    if (button) button->Press();
}
