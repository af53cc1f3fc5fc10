#include "engine/core/ClassRegistry.h"
#include "game/core/EventManager.h"
#include "game/modifiers/Domain.h"

// The shop's two pact rows are always of the RITUAL type. It answers the first of the two tag events, so the
// artifacts that edit the tags after it still have their say.
class RoutineDomain : public Domain {
public:
    void RegisterDomain(Owner* owner) override {
        Domain::RegisterDomain(owner);
        Listen(EventManager::PreShopTagsSelected, this, &RoutineDomain::PreShopTagsSelected);
    }

    void PreShopTagsSelected(ShopTagArgs& args) { args.SelectedTags = {AbilityTag::RITUAL, AbilityTag::RITUAL}; }
};

SOULSHOT_REGISTER(Domain, RoutineDomain);
