#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/modifiers/UpgradeType.h"
#include "game/pacts/AbilityAsset.h"

namespace engine {
class ContentReader;
}

// The authored record of an upgrade, one file an upgrade under the content folder's "Upgrades".
class UpgradeAsset : public AbilityAsset {
public:
    static constexpr const char* Folder = "Upgrades";

    std::string UpgradeIdentifier;   // names the upgrade class, and its model under "Prefabs/UpgradeModels/"
    std::string UpgradeDescription;  // under the name on hover and on the roulette's prize screen
    bool AppearInShop = false;       // may be drawn for the second floor
    bool AppearInRoulette = false;   // may land in a roulette pocket
    int Cost = 0;                    // base price on the second floor, gold
    ::UpgradeType UpgradeType = ::UpgradeType::POSITIVE;
    int RouletteRarity = 0;  // the roulette pool (1, 2, 3, -1, -2 or 0) and its pocket's icon

    static constexpr const char* ModelFolder = "Prefabs/UpgradeModels/";
    std::string ModelPath() const { return ModelFolder + UpgradeIdentifier; }

    static std::optional<UpgradeAsset> Read(const engine::ContentReader& root);
    static std::optional<UpgradeAsset> Parse(const std::string& file, std::string_view bytes);
    // Every readable asset of the folder, in file-name order, read once for the process.
    static const std::vector<UpgradeAsset>& LoadAll();
};
