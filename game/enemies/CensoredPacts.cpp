/*
 * Censor and GiveBack are two halves of one exchange over removedPacts: the first unregisters a
 * pact and stores its handle, the second registers those still alive with the current player and
 * empties the list. ChooseForEnemy only picks a candidate and changes nothing.
 */
#include "game/enemies/CensoredPacts.h"

#include "game/core/Player.h"
#include "game/pacts/Pact.h"
#include "game/pacts/PactAsset.h"
#include "game/presentation/GameUI.h"
#include "game/presentation/PointsScreen.h"

namespace {

void RefreshHud() {
    if (PointsScreen* hud = GameUI::Instance ? GameUI::Instance->PointsScreen.Get() : nullptr) hud->RefreshPacts();
}

}  // namespace

void CensoredPacts::Censor(Pact& pact) {
    pact.UnregisterPact();
    removedPacts.emplace_back(&pact);
    RefreshHud();
}

void CensoredPacts::GiveBack() {
    if (removedPacts.empty()) return;
    // A pact that the run ended in the meantime is gone; the others rejoin the list.
    for (const engine::Handle<Pact>& pact : removedPacts)
        if (pact) pact->RegisterPact(Player::Instance.Get());
    removedPacts.clear();
    RefreshHud();
}

Pact* CensoredPacts::ChooseForEnemy(const std::vector<Pact*>& registered) {
    Pact* highest = nullptr;
    for (Pact* pact : registered) {
        if (!pact) continue;
        if (pact->AssetReference && pact->AssetReference->Rarity == Rarity::LEGENDARY) return pact;
        // Strictly greater keeps the earlier pact on a tie: levels 2, 3, 3 give the second one.
        if (!highest || pact->Level() > highest->Level()) highest = pact;
    }
    return highest;
}
