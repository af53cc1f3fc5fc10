#pragma once
#include <vector>

#include "engine/core/GameObject.h"

namespace Brackenfold::Utility {

// With children, the components of type T on the object and on the active objects below it (none while the
// object itself is inactive); without, only the object's own first one, if it has one.
template <class T>
std::vector<T*> OwnOrChildComponents(const engine::GameObject& object, bool children) {
    if (children) return object.GetComponentsInChildren<T>(false);
    std::vector<T*> found;
    if (auto* own = object.GetComponent<T>()) found.push_back(own);
    return found;
}

}  // namespace Brackenfold::Utility
