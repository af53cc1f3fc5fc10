#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

// A stored reference to a scene object or component: reads as none once the object is destroyed.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* object) {
        if (object && object->IsAlive()) {
            ptr_ = object;
            life_ = object->LifeToken();
        }
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Handle(const Handle<U>& other) : Handle(other.Get()) {}

    T* Get() const { return (life_ && *life_) ? ptr_ : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }

    // Identity is the object itself: a destroyed object's handles still equal each other but not a live one.
    // (The life token tells apart a new object built where a destroyed one was.)
    bool operator==(const Handle& other) const { return ptr_ == other.ptr_ && life_ == other.life_; }
    bool operator==(const T* other) const { return Get() == other; }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }

    // The raw address it was made from, for identity only; never dereference it.
    const void* Address() const { return ptr_; }

private:
    T* ptr_ = nullptr;
    std::shared_ptr<bool> life_;
};

// A handle of a derived type, or none when the object is not one.
template <class To, class From>
Handle<To> HandleCast(const Handle<From>& from) {
    return Handle<To>(dynamic_cast<To*>(from.Get()));
}

}  // namespace engine

template <class T>
struct std::hash<engine::Handle<T>> {
    std::size_t operator()(const engine::Handle<T>& h) const noexcept { return std::hash<const void*>()(h.Address()); }
};
