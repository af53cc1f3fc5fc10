#include "engine/core/ClassRegistry.h"
#include "game/modifiers/Domain.h"

// The ascended Lord of Sloth's mark: the Lord brings the trials, the domain only shows in the urn and is kept with the
// run.
class TheTiredTyrantDomain : public Domain {};

SOULSHOT_REGISTER(Domain, TheTiredTyrantDomain);
