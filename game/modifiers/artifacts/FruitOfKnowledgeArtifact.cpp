#include "engine/core/ClassRegistry.h"
#include "game/modifiers/ArtifactManager.h"
#include "game/modifiers/FruitArtifact.h"

// The first fruit: with the Fruit of Life it opens the legendary offer.
class FruitOfKnowledgeArtifact : public FruitArtifact {
protected:
    bool OtherFruitHeld() const override {
        return ArtifactManager::Instance && ArtifactManager::Instance->FruitOfLife();
    }
};

SOULSHOT_REGISTER(Artifact, FruitOfKnowledgeArtifact);
