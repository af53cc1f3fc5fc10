#pragma once
#include <string>

#include "engine/core/Object.h"

// Which slot an artifact asset fills.
enum class ArtifactType : int { RARITY = 0, TYPE = 1, FRUIT = 2 };

// The authored record of an artifact: its identifier names the class that plays it.
struct ArtifactAsset {
    std::string ArtifactIdentifier;
    ArtifactType Type = ArtifactType::FRUIT;
};

// A held artifact. An artifact class registers itself by its identifier.
class Artifact : public engine::Object {
public:
    const ArtifactAsset* AssetReference = nullptr;
    bool IsActive = false;

    virtual void Activate() { IsActive = true; }
    virtual void Deactivate() { IsActive = false; }
    // A legendary fruit's own state back to its start; the base has none.
    virtual void ResetArtifact() {}
};
