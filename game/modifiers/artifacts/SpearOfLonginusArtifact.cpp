#include "engine/core/ClassRegistry.h"
#include "game/modifiers/ShopTagArtifact.h"

// Makes BOLT one of the next shop's two tags.
class SpearOfLonginusArtifact : public ShopTagArtifact {
public:
    SpearOfLonginusArtifact() : ShopTagArtifact(AbilityTag::BOLT) {}
};

SOULSHOT_REGISTER(Artifact, SpearOfLonginusArtifact);
