#include "engine/core/ClassRegistry.h"
#include "game/modifiers/ShopTagArtifact.h"

// Makes BURST one of the next shop's two tags.
class PutridCrystalArtifact : public ShopTagArtifact {
public:
    PutridCrystalArtifact() : ShopTagArtifact(AbilityTag::BURST) {}
};

SOULSHOT_REGISTER(Artifact, PutridCrystalArtifact);
