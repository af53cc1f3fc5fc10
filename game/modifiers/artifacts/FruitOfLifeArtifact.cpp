#include "engine/core/ClassRegistry.h"
#include "game/modifiers/ArtifactManager.h"
#include "game/modifiers/FruitArtifact.h"

// The second fruit: with the Fruit of Knowledge it opens the legendary offer.
class FruitOfLifeArtifact : public FruitArtifact {
protected:
    bool OtherFruitHeld() const override {
        return ArtifactManager::Instance && ArtifactManager::Instance->FruitOfKnowledge();
    }
};

SOULSHOT_REGISTER(Artifact, FruitOfLifeArtifact);
