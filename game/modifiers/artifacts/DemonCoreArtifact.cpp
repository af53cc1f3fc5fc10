#include "engine/core/ClassRegistry.h"
#include "game/modifiers/ShopTagArtifact.h"

// Makes VOID one of the next shop's two tags.
class DemonCoreArtifact : public ShopTagArtifact {
public:
    DemonCoreArtifact() : ShopTagArtifact(AbilityTag::VOID) {}
};

SOULSHOT_REGISTER(Artifact, DemonCoreArtifact);
