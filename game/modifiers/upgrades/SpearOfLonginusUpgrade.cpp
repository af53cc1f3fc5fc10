#include "engine/core/ClassRegistry.h"
#include "game/modifiers/ArtifactUpgrade.h"

// Grants the artifact of the same name.
class SpearOfLonginusUpgrade : public ArtifactUpgrade {
public:
    SpearOfLonginusUpgrade() : ArtifactUpgrade("Abilities/Artifacts/SpearOfLonginus") {}
};

SOULSHOT_REGISTER(Upgrade, SpearOfLonginusUpgrade);
