#pragma once

// Registers the upgrades' models under "Prefabs/UpgradeModels/" + each upgrade's identifier: small shapes that bob on
// a Hover. The models of the upgrades that grant an artifact also lie on the rug as that artifact's model, and carry
// an ArtifactTooltip for it and a trigger the pointer finds. Safe to call more than once.
namespace UpgradeModels {

void RegisterTemplates();

}  // namespace UpgradeModels
