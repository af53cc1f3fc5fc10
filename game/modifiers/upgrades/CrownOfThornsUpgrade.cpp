#include "engine/core/ClassRegistry.h"
#include "game/modifiers/ArtifactUpgrade.h"

// Grants the artifact of the same name.
class CrownOfThornsUpgrade : public ArtifactUpgrade {
public:
    CrownOfThornsUpgrade() : ArtifactUpgrade("Abilities/Artifacts/CrownOfThorns") {}
};

SOULSHOT_REGISTER(Upgrade, CrownOfThornsUpgrade);
