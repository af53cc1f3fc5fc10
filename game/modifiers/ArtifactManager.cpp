#include "game/modifiers/ArtifactManager.h"

#include "engine/core/ClassRegistry.h"

void ArtifactManager::Awake() { Instance = this; }

std::vector<Artifact*> ArtifactManager::GetArtifacts() const {
    std::vector<Artifact*> out;
    for (const auto* slot : {&typeArtifact, &rarityArtifact, &fruitOfKnowledge, &fruitOfLife})
        if (*slot) out.push_back(slot->get());
    return out;
}

bool ArtifactManager::AddArtifact(const ArtifactAsset& asset) {
    std::unique_ptr<Artifact> made = engine::ClassRegistry<Artifact>::Create(asset.ArtifactIdentifier);
    if (!made) return false;
    std::unique_ptr<Artifact>* slot = nullptr;
    bool typedSlot = false;
    if (asset.Type == ArtifactType::RARITY && !rarityArtifact) {
        slot = &rarityArtifact;
        typedSlot = true;
    } else if (asset.Type == ArtifactType::TYPE && !typeArtifact) {
        slot = &typeArtifact;
        typedSlot = true;
    } else if (asset.ArtifactIdentifier.find("Knowledge") != std::string::npos) {
        slot = &fruitOfKnowledge;
    } else if (asset.ArtifactIdentifier.find("Life") != std::string::npos) {
        slot = &fruitOfLife;
    }
    if (!slot) return false;
    if (*slot) (*slot)->Deactivate();
    *slot = std::move(made);
    (*slot)->AssetReference = &asset;
    (*slot)->Activate();
    return typedSlot;
}

void ArtifactManager::DestroyAllArtifacts() {
    // The slots keep their artifacts: a run reset switches them off rather than taking them away.
    for (auto* slot : {&rarityArtifact, &typeArtifact})
        if (*slot) (*slot)->Deactivate();
    for (auto* slot : {&fruitOfKnowledge, &fruitOfLife})
        if (*slot) (*slot)->ResetArtifact();
}
