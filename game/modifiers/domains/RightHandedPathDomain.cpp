#include "engine/core/ClassRegistry.h"
#include "game/modifiers/Domain.h"

// The plain road: it changes no rule, it is only shown in the urn and kept with the run.
class RightHandedPathDomain : public Domain {};

SOULSHOT_REGISTER(Domain, RightHandedPathDomain);
