#pragma once
#include "engine/core/Component.h"

// The multiplayer panel the canvas holds; nothing in a run uses it yet.
class MultiplayerScreen : public engine::Component {};
