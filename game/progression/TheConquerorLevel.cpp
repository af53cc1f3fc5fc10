/*
 * Static initialisation registers this level type under the string "TheConquerorLevel".
 */
#include "game/progression/TheConquerorLevel.h"

namespace {
const bool registered = CampaignLevel::Registry::Register<TheConquerorLevel>("TheConquerorLevel");
}
