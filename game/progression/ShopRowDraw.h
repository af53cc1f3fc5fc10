#pragma once
#include <cstddef>
#include <vector>

#include "game/pacts/AbilityTag.h"
#include "game/pacts/Rarity.h"

class PactManager;
struct PactAsset;

// Draws one of the shop's pact rows for a tag, one asset a step, through the pact manager's rarity roll and its shop
// filter. The row wants min(3, the tag's assets) pacts; an asset the filter refuses leaves the candidates until the
// row next grows (a pact joining the row can change the filter's answer), so a tag with too few acceptable assets
// ends with a shorter row instead of drawing for ever.
class ShopRowDraw {
public:
    // The tag's assets among `available`. A required rarity that none of them has is dropped (1 asks for none).
    ShopRowDraw(std::vector<const PactAsset*>& row, const std::vector<const PactAsset*>& available, AbilityTag tag,
                Rarity required, std::size_t length);

    bool Done() const;
    // One draw: logs it, and appends the asset when the filter takes it.
    void Step(const PactManager& pacts, bool logRetrieved);
    Rarity Required() const { return required; }

private:
    std::vector<const PactAsset*>& row;
    std::vector<const PactAsset*> candidates;  // still worth a draw
    std::vector<const PactAsset*> refused;     // refused since the row last grew
    AbilityTag tag;
    Rarity required;
    std::size_t wanted;
};
