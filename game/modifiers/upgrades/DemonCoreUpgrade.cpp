#include "engine/core/ClassRegistry.h"
#include "game/modifiers/ArtifactUpgrade.h"

// Grants the artifact of the same name.
class DemonCoreUpgrade : public ArtifactUpgrade {
public:
    DemonCoreUpgrade() : ArtifactUpgrade("Abilities/Artifacts/DemonCore") {}
};

SOULSHOT_REGISTER(Upgrade, DemonCoreUpgrade);
