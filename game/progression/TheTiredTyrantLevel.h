#pragma once
#include "game/progression/CampaignLevel.h"

// The campaign object of the gamemode named after its ascended Lord; it plays as any campaign does.
class TheTiredTyrantLevel : public CampaignLevel {};
