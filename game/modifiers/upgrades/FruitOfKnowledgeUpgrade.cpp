#include "engine/core/ClassRegistry.h"
#include "game/modifiers/ArtifactUpgrade.h"

// Grants the artifact of the same name.
class FruitOfKnowledgeUpgrade : public ArtifactUpgrade {
public:
    FruitOfKnowledgeUpgrade() : ArtifactUpgrade("Abilities/Artifacts/FruitOfKnowledge") {}
};

SOULSHOT_REGISTER(Upgrade, FruitOfKnowledgeUpgrade);
