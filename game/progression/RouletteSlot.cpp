/*
 * Ties one upgrade to one pocket and reports the ball's arrival there. ApplyUpgrade stores the
 * asset and dresses the cover and icon from it; OnTriggerEnter writes this slot into the board's
 * SelectedSlot, through which the pocket's prize can be looked up.
 */
#include "game/progression/RouletteSlot.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Graphic.h"
#include "game/core/GameResources.h"
#include "game/modifiers/UpgradeAsset.h"
#include "game/pacts/TagIcons.h"
#include "game/progression/RouletteBoard.h"
#include "game/progression/RoulettePiece.h"

std::string RouletteSlot::IconPath(int rouletteRarity) { return IconFolder + std::to_string(rouletteRarity); }

void RouletteSlot::ApplyUpgrade(const UpgradeAsset* asset) {
    randomAsset = asset;
    // An empty pool leaves the pocket empty: it keeps its last look and wins nothing.
    if (!asset) return;
    if (engine::MeshRenderer* cover = slotCover.Get()) {
        const GameResources* resources = GameResources::Instance.Get();
        // Without the shared resources the cover turns white, whatever the upgrade's type.
        const glm::vec4 colour = !resources ? glm::vec4(1.0f)
                                 : asset->UpgradeType == UpgradeType::NEGATIVE ? resources->RedRouletteColor
                                                                                : resources->BlueRouletteColor;
        // Each pocket has its own colour: the cover's material is its own copy.
        if (!cover->material) cover->material = std::make_shared<engine::Material>();
        else cover->material = cover->material->Clone();
        cover->material->SetColor(colour);
    }
    if (engine::Image* icon = img.Get()) icon->texture = TagIcons::Sprite(IconPath(asset->RouletteRarity));
}

void RouletteSlot::OnTriggerEnter(engine::Collider& other) {
    if (!other.gameObject()->GetComponentInParent<RoulettePiece>()) return;
    // Each entry overwrites the one before, so a ball that rolls through one pocket into another
    // leaves the later one selected.
    if (RouletteBoard* board = RouletteBoard::Instance.Get()) board->SelectedSlot = this;
}
