#pragma once
#include "engine/core/Component.h"

// Held by the online mode's objects; it has no state or behaviour of its own.
class LobbyPlayer : public engine::Component {};
