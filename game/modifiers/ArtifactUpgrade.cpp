/*
 * Waits out the effect delay, grants the artifact, then runs the base upgrade's routine, which
 * follows even when the asset or the manager is absent.
 */
#include "game/modifiers/ArtifactUpgrade.h"

#include "game/modifiers/ArtifactAsset.h"
#include "game/modifiers/ArtifactManager.h"

engine::Routine ArtifactUpgrade::ApplyUpgrade() {
    co_await engine::WaitForSeconds(EffectDelaySeconds);
    Grant(path);
    co_await Upgrade::ApplyUpgrade();
}

void ArtifactUpgrade::Grant(const std::string& artifactPath) {
    const ArtifactAsset* asset = ArtifactAsset::Load(artifactPath);
    ArtifactManager* manager = ArtifactManager::Instance.Get();
    if (asset && manager) manager->AddArtifact(*asset);
}
