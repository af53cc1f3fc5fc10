#include "engine/core/ClassRegistry.h"
#include "game/modifiers/ArtifactUpgrade.h"

// Grants the artifact of the same name.
class FruitOfLifeUpgrade : public ArtifactUpgrade {
public:
    FruitOfLifeUpgrade() : ArtifactUpgrade("Abilities/Artifacts/FruitOfLife") {}
};

SOULSHOT_REGISTER(Upgrade, FruitOfLifeUpgrade);
