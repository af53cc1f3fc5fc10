#include "engine/core/ClassRegistry.h"
#include "game/modifiers/ShopTagArtifact.h"

// Makes ORDAIN one of the next shop's two tags.
class CrownOfThornsArtifact : public ShopTagArtifact {
public:
    CrownOfThornsArtifact() : ShopTagArtifact(AbilityTag::ORDAIN) {}
};

SOULSHOT_REGISTER(Artifact, CrownOfThornsArtifact);
