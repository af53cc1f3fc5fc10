/*
 * Mirrors one of the manager's slots in an image and opens the shared tooltip for the artifact in
 * it. OnEnable sets the image from the slot, and Entered shows text only while that image is on.
 */
#include "game/modifiers/ArtifactContainer.h"

#include "game/modifiers/ArtifactAsset.h"
#include "game/modifiers/ArtifactManager.h"
#include "game/presentation/Tooltip.h"

void ArtifactContainer::OnEnable() {
    ArtifactManager* manager = ArtifactManager::Instance.Get();
    if (!manager || !img) return;
    if (type == ArtifactType::TYPE_ARTIFACT) img->SetActive(manager->TypeArtifact() != nullptr);
    else if (type == ArtifactType::RARITY_ARTIFACT) img->SetActive(manager->RarityArtifact() != nullptr);
}

void ArtifactContainer::Entered() {
    ArtifactManager* manager = ArtifactManager::Instance.Get();
    if (!manager || !img || !img->ActiveSelf() || !Tooltip::Instance) return;
    const Artifact* held = type == ArtifactType::TYPE_ARTIFACT ? manager->TypeArtifact() : manager->RarityArtifact();
    // The image tells the slot's state at the last enabling, so the slot itself is checked too: it
    // may have been emptied since.
    if (!held || !held->AssetReference) return;
    Tooltip::Instance->ShowInfo(held->AssetReference->DisplayName, held->AssetReference->ArtifactDescription,
                                gameObject(), false);
}

void ArtifactContainer::Exited() {
    if (Tooltip::Instance) Tooltip::Instance->HideInfo(gameObject(), false);
}
