/*
 * Checks whether some registered pact can still gain a level under the crystal's rarity limit,
 * then either lets the player pick one and upgrades it, or shows a message that there is none.
 * Both paths end in the base ApplyUpgrade, which runs last.
 */
#include "game/modifiers/ChannelingCrystalUpgrade.h"

#include <algorithm>

#include "game/pacts/Pact.h"
#include "game/pacts/PactManager.h"

engine::Routine ChannelingCrystalUpgrade::ApplyUpgrade() {
    co_await engine::WaitForSeconds(EffectDelaySeconds);
    PactManager* pacts = PactManager::Instance.Get();
    const bool commonsOnly = commonOnly;
    // With no pact manager the answer is false and the message is shown. A pact without an asset
    // has no known rarity, so it counts only when every rarity is allowed.
    const bool any = pacts && std::any_of(pacts->RegisteredPacts.begin(), pacts->RegisteredPacts.end(),
                                          [commonsOnly](const Pact* p) {
                                              return p->Level() != p->MaxLevel() &&
                                                     (!commonsOnly ||
                                                      (p->AssetReference && p->AssetReference->Rarity == Rarity::COMMON));
                                          });
    if (any) {
        std::vector<Rarity> rarities = {Rarity::COMMON};
        if (!commonsOnly) rarities = {Rarity::COMMON, Rarity::RARE, Rarity::LEGENDARY};
        Pact* picked = nullptr;
        co_await PickPact(rarities, true, "CHOOSE A PACT TO UPGRADE", &picked);
        // Stays null when the pick ends without a choice written to it; then no pact is raised.
        if (picked) picked->Upgrade();
    } else {
        const std::string text =
            commonsOnly ? "You don't have any upgradeable common pacts." : "You don't have any upgradeable pacts.";
        co_await Oops(text);
    }
    co_await Upgrade::ApplyUpgrade();
}
