#include "engine/core/ClassRegistry.h"
#include "game/modifiers/ArtifactUpgrade.h"

// Grants the artifact of the same name.
class PutridCrystalUpgrade : public ArtifactUpgrade {
public:
    PutridCrystalUpgrade() : ArtifactUpgrade("Abilities/Artifacts/PutridCrystal") {}
};

SOULSHOT_REGISTER(Upgrade, PutridCrystalUpgrade);
