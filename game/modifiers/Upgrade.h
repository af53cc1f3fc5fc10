#pragma once
#include "engine/core/Object.h"

// A bought upgrade that lasts the run. An upgrade class registers itself by its identifier.
class Upgrade : public engine::Object {
public:
    bool IsRegistered = false;
    virtual void RegisterUpgrade();
    virtual void UnregisterUpgrade();
};
