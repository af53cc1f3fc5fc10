/*
 * Static initialisation registers this level type under the string "TheMainCourseLevel".
 */
#include "game/progression/TheMainCourseLevel.h"

namespace {
const bool registered = CampaignLevel::Registry::Register<TheMainCourseLevel>("TheMainCourseLevel");
}
