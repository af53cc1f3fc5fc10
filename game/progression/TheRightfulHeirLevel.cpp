/*
 * Registers this level type by name during static initialisation, as "TheRightfulHeirLevel".
 */
#include "game/progression/TheRightfulHeirLevel.h"

namespace {
const bool registered = CampaignLevel::Registry::Register<TheRightfulHeirLevel>("TheRightfulHeirLevel");
}
