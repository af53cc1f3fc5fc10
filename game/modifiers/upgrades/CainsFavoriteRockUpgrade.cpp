#include "engine/core/ClassRegistry.h"
#include "game/modifiers/ArtifactUpgrade.h"

// Grants the artifact of the same name.
class CainsFavoriteRockUpgrade : public ArtifactUpgrade {
public:
    CainsFavoriteRockUpgrade() : ArtifactUpgrade("Abilities/Artifacts/CainsFavoriteRock") {}
};

SOULSHOT_REGISTER(Upgrade, CainsFavoriteRockUpgrade);
