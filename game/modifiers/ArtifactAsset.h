#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/modifiers/ArtifactType.h"
#include "game/pacts/AbilityAsset.h"

namespace engine {
class ContentReader;
}

// The authored record of an artifact, one file an artifact under the content folder's "Abilities/Artifacts", named
// after the identifier without its "Artifact" ending ("CodexGigas" holds "CodexGigasArtifact").
struct ArtifactAsset : AbilityAsset {
    static constexpr const char* Folder = "Abilities/Artifacts";
    static constexpr const char* IdentifierEnding = "Artifact";

    std::string ArtifactIdentifier;   // names the artifact class; with "Artifact" made "Upgrade", also its model
    std::string ArtifactDescription;  // hover text
    ArtifactType Type = ArtifactType::TYPE_ARTIFACT;

    // The model's template path: "Prefabs/UpgradeModels/" + the identifier with every "Artifact" made "Upgrade".
    std::string ModelPath() const;

    static std::optional<ArtifactAsset> Read(const engine::ContentReader& root);
    static std::optional<ArtifactAsset> Parse(const std::string& file, std::string_view bytes);
    // Every readable asset of the folder, in file-name order, read once for the process.
    static const std::vector<ArtifactAsset>& LoadAll();
    // The asset at a resource path such as "Abilities/Artifacts/CodexGigas"; none, and an error in the log, when no
    // such asset was read.
    static const ArtifactAsset* Load(const std::string& resourcePath);
};
