#include "game/progression/CampaignLevel.h"

engine::Routine CampaignLevel::WelcomeMessage(GameLevel level) {
    // No level has authored welcome lines yet.
    co_return;
}
