#pragma once
#include <cstddef>
#include <functional>
#include <vector>

// The bus listeners one object has added, each with the call that takes it off again, so that a teardown removes
// exactly what was added and nothing is left behind when the object goes. Taking them off twice is harmless.
class ListenerSet {
public:
    ListenerSet() = default;
    ListenerSet(const ListenerSet&) = delete;
    ListenerSet& operator=(const ListenerSet&) = delete;
    ~ListenerSet() { RemoveAll(); }

    // One listener per handler: a second Add of the same handler is refused, as the bus itself would call it twice.
    template <class E, class T, class M>
    void Add(E& event, T* target, M method) {
        if (event.IsSubscribed(target, method)) return;
        event.Subscribe(target, method);
        removers.push_back([&event, target, method] { event.Unsubscribe(target, method); });
    }

    void RemoveAll() {
        std::vector<std::function<void()>> pending;
        pending.swap(removers);
        for (auto& remove : pending) remove();
    }

    std::size_t Count() const { return removers.size(); }

private:
    std::vector<std::function<void()>> removers;
};
