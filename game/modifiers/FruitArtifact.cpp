/*
 * Runs the base activation for either fruit, and only when the other one is already held shows the
 * legendary offer and then resets the legendaries. Without a pact manager the offer is given an
 * empty pool.
 */
#include "game/modifiers/FruitArtifact.h"

#include "game/modifiers/ArtifactManager.h"
#include "game/modifiers/PactOffer.h"
#include "game/pacts/PactManager.h"

void FruitArtifact::Activate() {
    Artifact::Activate();
    if (!OtherFruitHeld()) return;
    PactManager* pacts = PactManager::Instance.Get();
    PactOffer::Show(pacts ? pacts->GetLegendaryPactPool() : std::vector<const PactAsset*>{});
    if (ArtifactManager* manager = ArtifactManager::Instance.Get()) manager->ResetLegendaries();
}
