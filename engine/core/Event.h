#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

// Who a listener is: the object it is bound to and the operation it calls. Subscribers build a fresh binding for
// every subscribe and unsubscribe, so identity lives here and never in the callable.
class ListenerKey {
public:
    ListenerKey() = default;
    // An explicit key for a plain callable: an address the subscriber owns, and a tag to tell apart several
    // listeners of the same owner.
    ListenerKey(const void* target, std::uintptr_t tag = 0) : target_(target) {
        std::memcpy(operation_.data(), &tag, sizeof tag);
    }

    // The key of a member-function listener: the object (its most-derived address, so a subscription made through
    // one base and an unsubscription through another still match) and the member function.
    template <class T, class M>
    static ListenerKey Of(const T* target, M method) {
        static_assert(std::is_member_function_pointer_v<M>, "a member-function listener needs a member function");
        static_assert(sizeof(M) <= sizeof(Operation), "member function pointer wider than expected");
        ListenerKey key;
        if constexpr (std::is_polymorphic_v<T>) key.target_ = target ? dynamic_cast<const void*>(target) : nullptr;
        else key.target_ = target;
        key.methodType_ = &typeid(M);
        std::memcpy(key.operation_.data(), &method, sizeof(M));
        return key;
    }

    const void* Target() const { return target_; }

    bool operator==(const ListenerKey& other) const {
        if (target_ != other.target_ || operation_ != other.operation_) return false;
        if (methodType_ == other.methodType_) return true;
        return methodType_ && other.methodType_ && *methodType_ == *other.methodType_;
    }

private:
    using Operation = std::array<unsigned char, 32>;
    const void* target_ = nullptr;
    const std::type_info* methodType_ = nullptr;  // none for explicit keys
    Operation operation_{};
};

// A multicast event: listeners are called synchronously, in the order in which they subscribed.
//
// A raise walks the list as it stood when the raise began; subscribing, unsubscribing or clearing during a raise
// (also from inside a listener) takes effect from the next raise. The list is copied only when it changes while a
// raise holds it, so a raise itself allocates nothing.
//
// A listener bound to an engine::Object is skipped once that object has been destroyed, and dropped from the list:
// its memory may already be gone, and a call into it would be a call into freed memory.
//
// A listener's exception ends the raise (later listeners are not called) and reaches the raiser.
template <class... Args>
class Event {
public:
    using Callback = std::function<void(Args...)>;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    // A member function of `target`; its identity is (target, method).
    template <class T, class M>
    void Subscribe(T* target, M method) {
        static_assert(std::is_member_function_pointer_v<M>, "Subscribe(target, &Class::Method)");
        if (!target) return;
        Callback call = [target, method](Args... args) { std::invoke(method, target, std::forward<Args>(args)...); };
        Add(ListenerKey::Of(target, method), LifeOf(target), std::move(call));
    }

    template <class T, class M>
    void Unsubscribe(T* target, M method) {
        static_assert(std::is_member_function_pointer_v<M>, "Unsubscribe(target, &Class::Method)");
        Remove(ListenerKey::Of(target, method));
    }

    // A plain callable under an explicit key; it lives until unsubscribed or cleared.
    void Subscribe(ListenerKey key, Callback call) { Add(key, nullptr, std::move(call)); }

    // A plain callable that is skipped (and dropped) once `owner` has been destroyed.
    void Subscribe(const Object& owner, ListenerKey key, Callback call) {
        Add(key, owner.LifeToken(), std::move(call));
    }

    // Removes every entry with this key; a key that is not subscribed is no error.
    void Unsubscribe(ListenerKey key) { Remove(key); }

    void Clear() {
        if (!listeners_ || listeners_->empty()) return;
        listeners_.reset();
    }

    // Listeners whose target is still alive.
    std::size_t ListenerCount() const {
        if (!listeners_) return 0;
        std::size_t n = 0;
        for (const auto& e : *listeners_) n += e.Alive() ? 1 : 0;
        return n;
    }

    bool IsSubscribed(ListenerKey key) const {
        if (!listeners_) return false;
        for (const auto& e : *listeners_)
            if (e.key == key && e.Alive()) return true;
        return false;
    }

    template <class T, class M>
    bool IsSubscribed(const T* target, M method) const {
        return IsSubscribed(ListenerKey::Of(target, method));
    }

    void Raise(Args... args) {
        if (!listeners_) return;
        // Holding the list makes any change during the walk copy it first: this walk keeps the list it began with.
        std::shared_ptr<const List> snapshot = listeners_;
        bool sawDead = false;
        for (const auto& entry : *snapshot) {
            if (!entry.Alive()) {
                sawDead = true;
                continue;
            }
            entry.call(args...);
        }
        snapshot.reset();
        if (sawDead) DropDead();
    }

private:
    struct Entry {
        ListenerKey key;
        std::shared_ptr<bool> life;  // none: the listener is not tied to an object's lifetime
        Callback call;
        bool Alive() const { return !life || *life; }
    };
    using List = std::vector<Entry>;

    template <class T>
    static std::shared_ptr<bool> LifeOf(T* target) {
        if constexpr (std::is_base_of_v<Object, T>) return target->LifeToken();
        else return nullptr;
    }

    // The list to change: copied first if a raise is walking it.
    List& Mutable() {
        if (!listeners_) listeners_ = std::make_shared<List>();
        else if (listeners_.use_count() > 1) listeners_ = std::make_shared<List>(*listeners_);
        return *listeners_;
    }

    void Add(const ListenerKey& key, std::shared_ptr<bool> life, Callback call) {
        if (life && !*life) return;
        List& list = Mutable();
        std::erase_if(list, [](const Entry& e) { return !e.Alive(); });
        list.push_back(Entry{key, std::move(life), std::move(call)});
    }

    void Remove(const ListenerKey& key) {
        if (!listeners_) return;
        bool present = false;
        for (const auto& e : *listeners_) present = present || e.key == key;
        if (!present) return;
        std::erase_if(Mutable(), [&](const Entry& e) { return e.key == key; });
    }

    void DropDead() {
        if (!listeners_) return;
        bool any = false;
        for (const auto& e : *listeners_) any = any || !e.Alive();
        if (any) std::erase_if(Mutable(), [](const Entry& e) { return !e.Alive(); });
    }

    std::shared_ptr<List> listeners_;
};

}  // namespace engine
