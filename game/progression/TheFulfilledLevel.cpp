/*
 * Registers this level type by name during static initialisation, as "TheFulfilledLevel".
 */
#include "game/progression/TheFulfilledLevel.h"

namespace {
const bool registered = CampaignLevel::Registry::Register<TheFulfilledLevel>("TheFulfilledLevel");
}
