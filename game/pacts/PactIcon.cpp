#include "game/pacts/PactIcon.h"

#include <glm/vec4.hpp>

#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"
#include "game/pacts/Pact.h"
#include "game/pacts/PactAsset.h"

namespace {

// The plate's colour by rarity: grey-violet common, blue rare, gold legendary.
glm::vec4 RarityColor(Rarity rarity) {
    switch (rarity) {
        case Rarity::LEGENDARY: return {0.55f, 0.42f, 0.12f, 1.0f};
        case Rarity::RARE: return {0.16f, 0.26f, 0.5f, 1.0f};
        default: return {0.3f, 0.2f, 0.35f, 1.0f};
    }
}

// Up to three letters: the initials of the pact's words ("Desperate Plea" gives "DP").
std::string Initials(const std::string& name) {
    std::string out;
    bool wordStart = true;
    for (char c : name) {
        if (c == ' ' || c == '-') {
            wordStart = true;
            continue;
        }
        if (wordStart && out.size() < 3) out += c;
        wordStart = false;
    }
    return out;
}

}  // namespace

void PactIcon::SetPact(Pact* shown, bool /*upgradeableOnly*/) {
    pact = shown;
    const PactAsset* asset = shown ? shown->AssetReference : nullptr;
    if (!asset) return;
    if (icon) icon->color = RarityColor(asset->Rarity);
    if (nameText) nameText->SetText(Initials(asset->DisplayName));
    if (levelText) levelText->SetText("Lv " + std::to_string(shown->Level()));
}
