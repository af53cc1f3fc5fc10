#include "engine/core/ClassRegistry.h"
#include "game/modifiers/ShopTagArtifact.h"

// Makes IGNITE one of the next shop's two tags.
class CodexGigasArtifact : public ShopTagArtifact {
public:
    CodexGigasArtifact() : ShopTagArtifact(AbilityTag::IGNITE) {}
};

SOULSHOT_REGISTER(Artifact, CodexGigasArtifact);
