/*
 * Registers this level type by name during static initialisation, as "TheUncensoredLevel".
 */
#include "game/progression/TheUncensoredLevel.h"

namespace {
const bool registered = CampaignLevel::Registry::Register<TheUncensoredLevel>("TheUncensoredLevel");
}
