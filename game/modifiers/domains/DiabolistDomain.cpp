#include "engine/core/ClassRegistry.h"
#include "game/modifiers/Domain.h"

// A mark of having beaten the Devil: it changes no rule, it is only shown in the urn and kept with the run.
class DiabolistDomain : public Domain {};

SOULSHOT_REGISTER(Domain, DiabolistDomain);
