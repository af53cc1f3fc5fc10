#include "engine/core/ClassRegistry.h"
#include "game/modifiers/ShopTagArtifact.h"

// Makes RITUAL one of the next shop's two tags.
class RamsHornArtifact : public ShopTagArtifact {
public:
    RamsHornArtifact() : ShopTagArtifact(AbilityTag::RITUAL) {}
};

SOULSHOT_REGISTER(Artifact, RamsHornArtifact);
