#pragma once
#include "engine/core/Component.h"

// Every side that owns pieces, pacts and turns: the player, each enemy, and the between-round shooters. Whose
// piece or turn something is, is always a test of identity against one of these.
class Owner : public engine::Component {};
