#pragma once
#include <unordered_map>

#include "engine/core/Handle.h"
#include "engine/core/Object.h"

namespace engine {

// While a live object is copied (Scene::Instantiate): each original object and component of the copied hierarchy
// with its copy. A reference into the hierarchy is pointed at the copy; one to anything outside stays as it was.
class CloneMap {
public:
    void Add(const Object* original, Object* copy) { copies_[original] = copy; }

    template <class T>
    Handle<T> Remap(const Handle<T>& reference) const {
        T* original = reference.Get();
        if (!original) return reference;
        auto it = copies_.find(original);
        if (it == copies_.end()) return reference;
        return Handle<T>(dynamic_cast<T*>(it->second));
    }

private:
    std::unordered_map<const Object*, Object*> copies_;
};

}  // namespace engine
