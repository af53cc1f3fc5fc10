#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace engine {
class BoxCollider;
}

// Marks a codex icon's template. It holds an effect list and a collider that nothing reads, and does nothing.
class CodexIcon : public engine::Component {
public:
    std::vector<engine::Handle<engine::GameObject>> vfx;
    engine::Handle<engine::BoxCollider> col;
};
