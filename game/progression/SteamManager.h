#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

// A place for a platform's achievements service; the game has none, so nothing sets or reads it.
class SteamManager : public engine::Component {
public:
    static inline engine::Handle<SteamManager> Instance;
};
