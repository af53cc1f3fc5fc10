#pragma once
#include "engine/core/Component.h"

// The leaderboards panel the canvas holds; nothing in a run uses it yet.
class Leaderboards : public engine::Component {};
