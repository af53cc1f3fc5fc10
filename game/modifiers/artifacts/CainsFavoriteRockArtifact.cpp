#include "engine/core/ClassRegistry.h"
#include "game/core/EventManager.h"
#include "game/modifiers/Artifact.h"
#include "game/progression/Shop.h"

// Makes the second floor free for the stay that follows the next round, then is used up.
class CainsFavoriteRockArtifact : public Artifact {
public:
    void Activate() override {
        Artifact::Activate();
        Listen(EventManager::ShopEntered, this, &CainsFavoriteRockArtifact::ShopEntered);
    }

private:
    void ShopEntered(bool firstTime) {
        // A later entry in the same stay leaves it waiting for the next round's first one.
        if (!firstTime) return;
        if (Shop* shop = Shop::Instance.Get()) shop->ShopFree = true;
        Deactivate();
    }
};

SOULSHOT_REGISTER(Artifact, CainsFavoriteRockArtifact);
