#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/modifiers/Artifact.h"
#include "game/modifiers/ArtifactAsset.h"

// The four artifact slots: one type artifact, one rarity artifact and the two fruits.
class ArtifactManager : public engine::Component {
public:
    static inline engine::Handle<ArtifactManager> Instance;

    // The table a saved run's identifiers are looked up in: at wake, every artifact asset of the content.
    std::vector<const ArtifactAsset*> availableArtifacts;
    std::vector<const ArtifactAsset*> debugArtifacts;  // nothing reads it

    const std::vector<const ArtifactAsset*>& AvailableArtifacts() const { return availableArtifacts; }

    Artifact* TypeArtifact() const { return typeArtifact.get(); }
    Artifact* RarityArtifact() const { return rarityArtifact.get(); }
    Artifact* FruitOfKnowledge() const { return fruitOfKnowledge.get(); }
    Artifact* FruitOfLife() const { return fruitOfLife.get(); }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // Makes the asset's artifact, puts it in its slot and activates it. A type or rarity artifact takes its slot
    // when that is empty; otherwise an identifier with "Knowledge" or "Life" takes that fruit's slot (a fruit already
    // there is deactivated and replaced); anything else is refused. True only for the type and rarity slots.
    bool AddArtifact(const ArtifactAsset& asset);
    // Deactivates the rarity and the type artifact, then both fruits.
    void DestroyAllArtifacts();
    // Deactivates both fruits, Knowledge first, and empties their slots.
    void ResetLegendaries();
    // The held artifacts in the order type, rarity, Fruit of Knowledge, Fruit of Life.
    std::vector<Artifact*> GetArtifacts() const;

    // Empties the type or the rarity slot, whichever artifact is in it; a legendary type empties nothing.
    void EmptySlotOf(ArtifactType type);

private:
    void Retire(std::unique_ptr<Artifact>& slot);

    std::unique_ptr<Artifact> typeArtifact;
    std::unique_ptr<Artifact> rarityArtifact;
    std::unique_ptr<Artifact> fruitOfKnowledge;
    std::unique_ptr<Artifact> fruitOfLife;
    // Emptied slots' artifacts, freed at the next frame: an artifact empties its slot from inside its own handler.
    std::vector<std::unique_ptr<Artifact>> retired;
};
