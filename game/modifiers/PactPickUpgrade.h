#pragma once
#include <string>
#include <vector>

#include "game/modifiers/Upgrade.h"
#include "game/pacts/Rarity.h"

class Pact;

// An upgrade in which the player picks one of their pacts in the urn menu: the channeling crystals and the rites.
class PactPickUpgrade : public Upgrade {
protected:
    // Runs the urn's selection and hands back the picked pact (none without an urn), with the selection cleared and
    // the urn closed.
    static engine::Routine PickPact(std::vector<Rarity> allowedRarities, bool upgradeableOnly, std::string message,
                                    Pact** picked);
    // Shows the "Oops!" message with that text and ends once the player has closed it.
    static engine::Routine Oops(std::string text);
};
