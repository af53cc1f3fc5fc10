#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

// The online mode's client in the scene; it only publishes itself.
class ClientManager : public engine::Component {
public:
    static inline engine::Handle<ClientManager> Instance;
    void Awake() override { Instance = this; }
};
