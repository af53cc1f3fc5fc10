#include "engine/core/Scene.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

#include "engine/core/CloneMap.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {
namespace {
Scene* g_current = nullptr;
}

Scene::Scene(std::string name) : name_(std::move(name)) {}

Scene::~Scene() {
    Clear();
    if (g_current == this) g_current = nullptr;
}

Scene* Scene::Current() { return g_current; }
void Scene::SetCurrent(Scene* scene) { g_current = scene; }

template <class F>
void Scene::Guarded(F&& f) {
    // A failing behaviour is logged and the frame goes on with the next one.
    try {
        f();
    } catch (const std::exception& e) {
        Log::Exception(e);
    } catch (...) {
        Log::Exception("unknown exception", CurrentStackTrace(1));
    }
}

GameObject* Scene::CreateObject(std::string name, Transform* parent) {
    objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
    GameObject* go = objects_.back().get();
    if (parent) go->transform().SetParent(parent, false);
    return go;
}

namespace {

// The objects of the copy, made inactive, with their originals, parents before children.
void CopyObjects(Scene& scene, const GameObject& original, Transform* parent, CloneMap& copies,
                 std::vector<std::pair<const GameObject*, GameObject*>>& made) {
    GameObject* copy = scene.CreateObject(original.name, parent);
    copy->SetActive(false);
    copy->tag = original.tag;
    copy->layer = original.layer;
    copy->transform().SetLocalPosition(original.transform().LocalPosition());
    copy->transform().SetLocalRotation(original.transform().LocalRotation());
    copy->transform().SetLocalScale(original.transform().LocalScale());
    copies.Add(&original, copy);
    made.emplace_back(&original, copy);
    for (Transform* child : original.transform().Children())
        if (child->gameObject().IsAlive()) CopyObjects(scene, child->gameObject(), &copy->transform(), copies, made);
}

}  // namespace

GameObject* Scene::Instantiate(const GameObject& original, Transform* parent) {
    CloneMap copies;
    std::vector<std::pair<const GameObject*, GameObject*>> made;
    CopyObjects(*this, original, parent, copies, made);
    for (auto& [from, to] : made) {
        for (const auto& c : from->components_) {
            if (!c->IsAlive()) continue;
            std::unique_ptr<Component> copy = c->Clone();
            if (!copy) {
                Log::Warning(std::string("A ") + typeid(*c).name() + " on " + from->name +
                             " cannot be copied; the copy goes without it.");
                continue;
            }
            copy->enabled_ = c->enabled_;
            copies.Add(c.get(), copy.get());
            to->Attach(std::move(copy));
        }
    }
    for (auto& [from, to] : made)
        for (const auto& c : to->components_) c->RemapReferences(copies);
    // Children first: the root's activation last wakes the whole copy at once, complete.
    for (auto it = made.rbegin(); it != made.rend(); ++it) it->second->SetActive(it->first->activeSelf_);
    return made.front().second;
}

void Scene::RegisterComponent(Component* c) {
    c->sequence_ = nextSequence_++;
    components_.push_back(c);
    for (auto& [type, list] : typeLists_)
        if (list.matches(c)) list.components.push_back(c);
    if (c->owner_->ActiveInHierarchy()) ActivateComponent(c);
}

void Scene::ActivateComponent(Component* c) {
    if (!c->IsAlive()) return;
    if (!c->awakened_) {
        c->awakened_ = true;
        Guarded([&] { c->Awake(); });
        if (!c->IsAlive() || !c->owner_->ActiveInHierarchy()) return;
    }
    if (c->enabled_ && !c->enableCalled_) {
        c->enableCalled_ = true;
        JoinPhases(c);
        Guarded([&] { c->OnEnable(); });
        if (!c->started_ && !c->startQueued_) {
            c->startQueued_ = true;
            pendingStart_.push_back(c);
        }
    }
}

void Scene::DeactivateComponent(Component* c) {
    if (c->enableCalled_) {
        c->enableCalled_ = false;
        LeavePhases(c);
        Guarded([&] { c->OnDisable(); });
    }
}

void Scene::Destroy(Object* object) {
    if (!object || !object->IsAlive()) return;
    if (auto* go = dynamic_cast<GameObject*>(object)) DestroyObject(go);
    else if (auto* c = dynamic_cast<Component*>(object)) DestroyComponent(c);
}

void Scene::Destroy(Object* object, float delaySeconds) {
    if (!object || !object->IsAlive()) return;
    if (!(delaySeconds > 0.0f)) {
        Destroy(object);
        return;
    }
    int64_t due = Time::ScaledNanos() + int64_t(std::llround(double(delaySeconds) * Time::kNanosPerSecond));
    delayed_.push_back({object, object->LifeToken(), due});
}

void Scene::DestroyComponent(Component* c) {
    if (!c->IsAlive()) return;
    routines_.StopAllOf(c);
    DeactivateComponent(c);
    if (c->awakened_) Guarded([&] { c->OnDestroy(); });
    c->MarkDestroyed();
    // A callback of the teardown may have enabled it again: dead, it leaves the phase lists all the same, so that a
    // component in a phase list is always alive, and so is its object (RunPhase counts on it).
    if (c->enableCalled_) LeavePhases(c);
    componentsDirty_ = true;
    // Move it out of its object now, so lookups on the object no longer see it; freed at the end of the frame.
    auto& list = c->owner_->components_;
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->get() == c) {
            deadComponents_.push_back(std::move(*it));
            list.erase(it);
            break;
        }
    }
}

void Scene::DestroyObject(GameObject* go) {
    if (!go->IsAlive()) return;
    // Children first, so that a parent's OnDestroy still finds itself whole but its children gone is never seen
    // half-way: each object is torn down completely before its parent.
    std::vector<Transform*> children = go->transform().Children();
    for (Transform* child : children) DestroyObject(&child->gameObject());
    for (auto& c : go->components_) routines_.StopAllOf(c.get());
    for (auto& c : go->components_)
        if (c->IsAlive()) DeactivateComponent(c.get());
    for (auto& c : go->components_)
        if (c->IsAlive() && c->awakened_) Guarded([&] { c->OnDestroy(); });
    for (auto& c : go->components_) c->MarkDestroyed();
    for (auto& c : go->components_)
        if (c->enableCalled_) LeavePhases(c.get());  // as in DestroyComponent
    componentsDirty_ = true;
    go->transform().DetachFromParent();
    go->MarkDestroyed();
    objectsDirty_ = true;
}

const std::vector<Component*>& Scene::TypedComponents(std::type_index type,
                                                     bool (*matches)(const Component*)) const {
    auto it = typeLists_.find(type);
    if (it != typeLists_.end()) return it->second.components;
    TypeList list{matches, {}};
    for (Component* c : components_)
        if (matches(c)) list.components.push_back(c);
    return typeLists_.emplace(type, std::move(list)).first->second.components;
}

GameObject* Scene::Find(const std::string& name) const {
    for (auto& go : objects_)
        if (go->IsAlive() && go->ActiveInHierarchy() && go->name == name) return go.get();
    return nullptr;
}

std::vector<GameObject*> Scene::Objects() const {
    std::vector<GameObject*> out;
    for (auto& go : objects_)
        if (go->IsAlive()) out.push_back(go.get());
    return out;
}

std::size_t Scene::ObjectCount() const {
    std::size_t n = 0;
    for (auto& go : objects_)
        if (go->IsAlive()) ++n;
    return n;
}

void Scene::RunStarts() {
    // Starts may add components that need starting too; they wait for the next call.
    std::vector<Component*> pending;
    pending.swap(pendingStart_);
    for (Component* c : pending) {
        if (!c->IsAlive()) continue;
        c->startQueued_ = false;
        if (c->started_) continue;
        if (!c->IsActiveAndEnabled()) continue;  // queued again when enabled
        c->started_ = true;
        Guarded([&] { c->Start(); });
    }
}

template <class Call>
void Scene::RunPhase(PhaseList index, unsigned char phase, Call call) {
    // The walk's place moves with what joins or leaves the list before it (see JoinPhases); components registered
    // meanwhile, at the list's end, wait for the next frame.
    std::vector<Component*>& list = phaseLists_[index];
    const std::uint64_t newer = nextSequence_;
    PhaseWalk walk{index, 0};
    walk_ = &walk;
    bool idleFound = false;
    while (walk.next < list.size()) {
        Component* c = list[walk.next++];
        if (c->sequence_ >= newer) break;
        // Alive, as every component in a phase list is (see DestroyComponent); its object may have gone under an
        // inactive parent, which does not take it out of the lists.
        if (!c->started_ || !c->enabled_ || !c->owner_->activeInHierarchy_) continue;
        Guarded([&] { call(*c); });
        // A destroyed component's memory lasts until the end of the frame.
        idleFound = idleFound || (c->idlePhases_ & phase) != 0;
    }
    walk_ = nullptr;
    if (idleFound) std::erase_if(list, [phase](Component* c) { return (c->idlePhases_ & phase) != 0; });
}

namespace {
constexpr unsigned char kPhaseOfList[] = {Scene::kFixedUpdatePhase, Scene::kUpdatePhase, Scene::kLateUpdatePhase};
}

// Each list stays in registration order, so the phases call their components in the order they were added.
void Scene::JoinPhases(Component* c) {
    for (int k = 0; k < PHASE_LIST_COUNT; ++k) {
        if ((c->idlePhases_ | c->restingPhases_) & kPhaseOfList[k]) continue;
        std::vector<Component*>& list = phaseLists_[k];
        auto at = std::lower_bound(list.begin(), list.end(), c->sequence_,
                                   [](const Component* a, std::uint64_t s) { return a->sequence_ < s; });
        if (at != list.end() && *at == c) continue;
        const std::size_t position = std::size_t(at - list.begin());
        list.insert(at, c);
        if (walk_ && walk_->list == k && position < walk_->next) ++walk_->next;
    }
}

void Scene::LeavePhases(Component* c, unsigned char phases) {
    for (int k = 0; k < PHASE_LIST_COUNT; ++k) {
        if ((phases & kPhaseOfList[k]) == 0) continue;
        std::vector<Component*>& list = phaseLists_[k];
        auto at = std::lower_bound(list.begin(), list.end(), c->sequence_,
                                   [](const Component* a, std::uint64_t s) { return a->sequence_ < s; });
        if (at == list.end() || *at != c) continue;
        const std::size_t position = std::size_t(at - list.begin());
        list.erase(at);
        if (walk_ && walk_->list == k && position < walk_->next) --walk_->next;
    }
}

void Scene::SetResting(Component* c, unsigned char phases, bool resting) {
    const unsigned char before = c->restingPhases_;
    c->restingPhases_ = resting ? (before | phases) : (before & ~phases);
    if (c->restingPhases_ == before || !c->enableCalled_ || !c->IsAlive()) return;
    // Out of the list, or back in at its place by registration: a walk under way keeps its place (see JoinPhases), so
    // one that comes back ahead of the walk is called in this same pass, as it would have been had it stayed.
    if (resting) LeavePhases(c, phases);
    else JoinPhases(c);
}

void Scene::RunFixedStep(float dt) {
    Time::SetInFixedStep(true);
    RunPhase(FIXED_UPDATE_LIST, kFixedUpdatePhase, [](Component& c) { c.FixedUpdate(); });
    if (physics_) Guarded([&] { physics_->Step(dt); });
    Time::SetInFixedStep(false);
}

void Scene::RunUpdate() {
    RunPhase(UPDATE_LIST, kUpdatePhase, [](Component& c) { c.Update(); });
    routines_.RunUpdatePhase();
}

void Scene::RunLateUpdate() { RunPhase(LATE_UPDATE_LIST, kLateUpdatePhase, [](Component& c) { c.LateUpdate(); }); }

void Scene::RunEndOfFrame() { routines_.RunEndOfFramePhase(); }

void Scene::Draw() {
    if (draw_) Guarded([&] { draw_(); });
}

void Scene::ProcessDelayedDestroys() {
    if (delayed_.empty()) return;
    int64_t now = Time::ScaledNanos();
    std::vector<Object*> due;
    std::erase_if(delayed_, [&](const DelayedDestroy& d) {
        if (!*d.life) return true;
        if (now >= d.dueNanos) {
            due.push_back(d.object);
            return true;
        }
        return false;
    });
    for (Object* o : due)
        if (o->IsAlive()) Destroy(o);
}

void Scene::FreeDestroyed() {
    if (componentsDirty_) {
        std::erase_if(components_, [](Component* c) { return !c->IsAlive(); });
        for (auto& list : phaseLists_) std::erase_if(list, [](Component* c) { return !c->IsAlive(); });
        for (auto& [type, list] : typeLists_)
            std::erase_if(list.components, [](Component* c) { return !c->IsAlive(); });
        std::erase_if(pendingStart_, [](Component* c) { return !c->IsAlive(); });
        componentsDirty_ = false;
    }
    deadComponents_.clear();
    if (objectsDirty_) {
        // Move the dead out first: freeing one must not touch the list being walked.
        std::vector<std::unique_ptr<GameObject>> dead;
        for (auto& go : objects_)
            if (!go->IsAlive()) dead.push_back(std::move(go));
        std::erase_if(objects_, [](const std::unique_ptr<GameObject>& go) { return !go; });
        objectsDirty_ = false;
        dead.clear();
    }
}

void Scene::Clear() {
    routines_.StopAll();
    // Roots only: destroying a root takes its subtree with it.
    for (std::size_t i = 0; i < objects_.size(); ++i) {
        GameObject* go = objects_[i].get();
        if (go && go->IsAlive() && !go->transform().Parent()) DestroyObject(go);
    }
    for (std::size_t i = 0; i < objects_.size(); ++i) {
        GameObject* go = objects_[i].get();
        if (go && go->IsAlive()) DestroyObject(go);
    }
    delayed_.clear();
    FreeDestroyed();
}

}  // namespace engine
