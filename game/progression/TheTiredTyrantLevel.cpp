/*
 * Static initialisation registers this level type under the string "TheTiredTyrantLevel".
 */
#include "game/progression/TheTiredTyrantLevel.h"

namespace {
const bool registered = CampaignLevel::Registry::Register<TheTiredTyrantLevel>("TheTiredTyrantLevel");
}
