#include "engine/core/ClassRegistry.h"
#include "game/modifiers/ArtifactUpgrade.h"

// Grants the artifact of the same name.
class RamsHornUpgrade : public ArtifactUpgrade {
public:
    RamsHornUpgrade() : ArtifactUpgrade("Abilities/Artifacts/RamsHorn") {}
};

SOULSHOT_REGISTER(Upgrade, RamsHornUpgrade);
