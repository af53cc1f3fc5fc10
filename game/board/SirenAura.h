#pragma once
#include "game/board/Aura.h"

// The siren's aura: a plain aura of its own kind and template. The behaviour that makes it calls the enemy's pieces
// towards it.
class SirenAura : public Aura {};
