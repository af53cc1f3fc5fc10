#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/PhysicsHook.h"
#include "engine/core/RoutineScheduler.h"

namespace engine {

// The objects of one scene, and the per-frame phases the frame loop drives.
class Scene {
public:
    // The per-frame update phases, as bits.
    static constexpr unsigned char kFixedUpdatePhase = 1, kUpdatePhase = 2, kLateUpdatePhase = 4;

    explicit Scene(std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    static Scene* Current();
    static void SetCurrent(Scene* scene);

    const std::string& Name() const { return name_; }

    GameObject* CreateObject(std::string name, Transform* parent = nullptr);
    // A copy of a live object and everything below it: names, tags, layers, local poses and active flags, and each
    // component that can be copied (Component::Clone), with references inside the hierarchy pointed at the copies.
    // The copy wakes only once it is complete.
    GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr);
    // Logical at once: the object (and everything below it) leaves updates and queries, its handles read as
    // none, OnDisable and OnDestroy run now; the memory is freed at the end of the frame.
    void Destroy(Object* object);
    void Destroy(Object* object, float delaySeconds);

    // Components of a type (or derived from it), in the order they were added. Each type asked for keeps a list
    // of its own that new components join, so that a lookup walks only its type and not the whole scene.
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (Component* c : OfType<T>()) {
            if (!c->IsAlive()) continue;
            if (!includeInactive && !c->gameObject()->ActiveInHierarchy()) continue;
            out.push_back(Cast<T>(c));
        }
        return out;
    }
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (Component* c : OfType<T>()) {
            if (!c->IsAlive()) continue;
            if (!includeInactive && !c->gameObject()->ActiveInHierarchy()) continue;
            return Cast<T>(c);
        }
        return nullptr;
    }
    // The first live object of that name (active ones only).
    GameObject* Find(const std::string& name) const;
    std::vector<GameObject*> Objects() const;
    std::size_t ObjectCount() const;

    RoutineScheduler& Routines() { return routines_; }
    void SetPhysics(std::unique_ptr<PhysicsHook> physics) { physics_ = std::move(physics); }
    PhysicsHook* Physics() const { return physics_.get(); }
    void SetDrawHook(std::function<void()> draw) { draw_ = std::move(draw); }

    // Frame phases, in the order the frame loop calls them.
    void RunStarts();
    void RunFixedStep(float dt);
    void RunUpdate();
    void RunLateUpdate();
    void RunEndOfFrame();
    void Draw();
    void ProcessDelayedDestroys();
    void FreeDestroyed();

    // Destroys every object (as a scene unload does).
    void Clear();

private:
    friend class GameObject;
    friend class Component;
    // The per-frame phases as bits. Each keeps a list, in the order they were added, of the active and enabled
    // components that have work in it, so that a frame walks neither the inactive ones nor those with nothing to do.
    enum PhaseList { FIXED_UPDATE_LIST, UPDATE_LIST, LATE_UPDATE_LIST, PHASE_LIST_COUNT };
    struct PhaseWalk {
        int list;
        std::size_t next;  // the index of the next component to call
    };
    template <class Call>
    void RunPhase(PhaseList list, unsigned char phase, Call call);
    void JoinPhases(Component* c);
    void LeavePhases(Component* c, unsigned char phases = kFixedUpdatePhase | kUpdatePhase | kLateUpdatePhase);
    void SetResting(Component* c, unsigned char phases, bool resting);
    void RegisterComponent(Component* c);
    void ActivateComponent(Component* c);
    void DeactivateComponent(Component* c);
    void DestroyComponent(Component* c);
    void DestroyObject(GameObject* go);
    template <class F>
    void Guarded(F&& f);

    struct TypeList {
        bool (*matches)(const Component*);
        std::vector<Component*> components;
    };
    template <class T>
    const std::vector<Component*>& OfType() const {
        return TypedComponents(typeid(T), [](const Component* c) { return dynamic_cast<const T*>(c) != nullptr; });
    }
    template <class T>
    static T* Cast(Component* c) {
        if constexpr (std::is_base_of_v<Component, T>) return static_cast<T*>(c);
        else return dynamic_cast<T*>(c);
    }
    const std::vector<Component*>& TypedComponents(std::type_index type, bool (*matches)(const Component*)) const;

    struct DelayedDestroy {
        Object* object;
        std::shared_ptr<bool> life;
        int64_t dueNanos;
    };

    std::string name_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Component*> components_;
    std::vector<Component*> phaseLists_[PHASE_LIST_COUNT];
    PhaseWalk* walk_ = nullptr;  // the phase being run, if any
    std::uint64_t nextSequence_ = 0;
    mutable std::unordered_map<std::type_index, TypeList> typeLists_;
    std::vector<Component*> pendingStart_;
    std::vector<std::unique_ptr<Component>> deadComponents_;
    std::vector<DelayedDestroy> delayed_;
    bool objectsDirty_ = false;
    bool componentsDirty_ = false;
    RoutineScheduler routines_;
    std::unique_ptr<PhysicsHook> physics_;
    std::function<void()> draw_;
};

}  // namespace engine
