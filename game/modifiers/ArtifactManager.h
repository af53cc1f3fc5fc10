#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/modifiers/Artifact.h"

// The four artifact slots: the type artifact, the rarity artifact and the two legendary fruits.
class ArtifactManager : public engine::Component {
public:
    static inline engine::Handle<ArtifactManager> Instance;

    std::vector<ArtifactAsset> availableArtifacts;

    void Awake() override;

    // The held artifacts in slot order: type, rarity, fruit of knowledge, fruit of life.
    std::vector<Artifact*> GetArtifacts() const;
    // True when the artifact went into the rarity or the type slot.
    bool AddArtifact(const ArtifactAsset& asset);
    void DestroyAllArtifacts();

private:
    std::unique_ptr<Artifact> typeArtifact;
    std::unique_ptr<Artifact> rarityArtifact;
    std::unique_ptr<Artifact> fruitOfKnowledge;
    std::unique_ptr<Artifact> fruitOfLife;
};
