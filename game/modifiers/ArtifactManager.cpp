/*
 * Owns the held artifacts in four slots and decides which slot a granted asset may take.
 * AddArtifact creates, stores and then activates; an artifact being deactivated calls back into
 * EmptySlotOf, so a slot can change during that call. Artifacts leaving a slot go through Retire
 * into the retired list, which Update clears on its next run.
 */
#include "game/modifiers/ArtifactManager.h"

#include "engine/core/ClassRegistry.h"
#include "engine/core/Log.h"

void ArtifactManager::Awake() {
    Instance = this;
    if (availableArtifacts.empty())
        for (const ArtifactAsset& asset : ArtifactAsset::LoadAll()) availableArtifacts.push_back(&asset);
}

void ArtifactManager::Update() { retired.clear(); }

void ArtifactManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

bool ArtifactManager::AddArtifact(const ArtifactAsset& asset) {
    std::unique_ptr<Artifact>* slot = nullptr;
    bool typedSlot = false;
    if (asset.Type == ArtifactType::RARITY_ARTIFACT && !rarityArtifact) {
        slot = &rarityArtifact;
        typedSlot = true;
    } else if (asset.Type == ArtifactType::TYPE_ARTIFACT && !typeArtifact) {
        slot = &typeArtifact;
        typedSlot = true;
    } else if (asset.ArtifactIdentifier.find("Knowledge") != std::string::npos) {
        slot = &fruitOfKnowledge;
    } else if (asset.ArtifactIdentifier.find("Life") != std::string::npos) {
        slot = &fruitOfLife;
    }
    if (!slot) return false;
    // Made before the slot is touched, so an identifier without a class leaves a held fruit in
    // place.
    std::unique_ptr<Artifact> made = engine::ClassRegistry<Artifact>::Create(asset.ArtifactIdentifier);
    if (!made) {
        engine::Log::Error("Artifact " + asset.DisplayName + " names no artifact class; it is not added");
        return false;
    }
    // A fruit granted again replaces the one held; the old one's model leaves the rug with it.
    if (*slot) {
        Artifact* old = slot->get();
        old->Deactivate();
        // Deactivate may have emptied the slot already, so it is retired here only if the old
        // artifact is still in it.
        if (slot->get() == old) Retire(*slot);
    }
    *slot = std::move(made);
    Artifact* artifact = slot->get();
    artifact->AssetReference = &asset;
    artifact->Activate();
    return typedSlot;
}

void ArtifactManager::DestroyAllArtifacts() {
    // No Retire is needed for these two: their own Deactivate empties the slot through
    // EmptySlotOf.
    if (rarityArtifact) rarityArtifact->Deactivate();
    if (typeArtifact) typeArtifact->Deactivate();
    ResetLegendaries();
}

void ArtifactManager::ResetLegendaries() {
    for (std::unique_ptr<Artifact>* slot : {&fruitOfKnowledge, &fruitOfLife}) {
        if (!*slot) continue;
        (*slot)->Deactivate();
        Retire(*slot);
    }
}

std::vector<Artifact*> ArtifactManager::GetArtifacts() const {
    std::vector<Artifact*> out;
    for (const std::unique_ptr<Artifact>* slot : {&typeArtifact, &rarityArtifact, &fruitOfKnowledge, &fruitOfLife})
        if (*slot) out.push_back(slot->get());
    return out;
}

void ArtifactManager::EmptySlotOf(ArtifactType type) {
    if (type == ArtifactType::RARITY_ARTIFACT) Retire(rarityArtifact);
    else if (type == ArtifactType::TYPE_ARTIFACT) Retire(typeArtifact);
}

void ArtifactManager::Retire(std::unique_ptr<Artifact>& slot) {
    // Moving leaves the slot null, so a second call for the same slot does nothing.
    if (slot) retired.push_back(std::move(slot));
}
