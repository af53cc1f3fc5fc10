#pragma once
#include "game/board/Aura.h"

// The void aura: an aura of its own kind, so that what answers void auras can tell them from the rest. It behaves
// as a plain aura until its own effect is built.
class VoidAura : public Aura {};
