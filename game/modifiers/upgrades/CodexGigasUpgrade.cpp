#include "engine/core/ClassRegistry.h"
#include "game/modifiers/ArtifactUpgrade.h"

// Grants the artifact of the same name.
class CodexGigasUpgrade : public ArtifactUpgrade {
public:
    CodexGigasUpgrade() : ArtifactUpgrade("Abilities/Artifacts/CodexGigas") {}
};

SOULSHOT_REGISTER(Upgrade, CodexGigasUpgrade);
