#pragma once
#include "game/board/Aura.h"

// A portal: a plain aura of its own kind and template. The behaviour that makes two of them moves pieces between
// them.
class PortalAura : public Aura {};
