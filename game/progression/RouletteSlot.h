#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Collider;
class Image;
class MeshRenderer;
}  // namespace engine
class UpgradeAsset;

// A pocket of the roulette's wheel: it holds one upgrade, shows by its cover whether winning it is good news and
// by its icon which pool it came from, and names itself the spin's pocket when the ball enters its trigger.
class RouletteSlot : public engine::Component {
public:
    static constexpr const char* IconFolder = "Prefabs/RouletteIcons/";

    engine::Handle<engine::MeshRenderer> slotCover;  // set in the scene
    engine::Handle<engine::Image> img;               // set in the scene

    // Keeps the prize, colours the cover red for a NEGATIVE one and blue otherwise, and shows its pool's icon.
    void ApplyUpgrade(const UpgradeAsset* randomAsset);
    const UpgradeAsset* GetUpgrade() const { return randomAsset; }

    // "Prefabs/RouletteIcons/-2" for pool -2.
    static std::string IconPath(int rouletteRarity);

    void OnTriggerEnter(engine::Collider& other) override;

private:
    const UpgradeAsset* randomAsset = nullptr;
};
