/*
 * Registers the class by name during static initialisation, before any lookup at run time.
 */
#include "game/progression/CEOOfHellLevel.h"

namespace {
const bool registered = CampaignLevel::Registry::Register<CEOOfHellLevel>("CEOOfHellLevel");
}
