/*
 * Keeps a scene object's active state in step with its place in the hierarchy and hands its
 * components to the scene. A change of the active flag first updates the cached state of the whole
 * subtree, and only then are components activated or deactivated through the scene, parents before
 * children.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Scene.h"

namespace engine {

GameObject::GameObject(Scene& scene, std::string objectName)
    : name(std::move(objectName)), scene_(&scene), transform_(*this) {}

GameObject::~GameObject() {
    // Children are owned by the scene, not by us; only unhook the hierarchy.
    std::vector<Transform*> orphans;
    orphans.swap(transform_.children_);
    for (Transform* child : orphans) {
        child->parent_ = nullptr;
        child->MarkWorldDirty();
        // The parent link is already cleared, so a child whose own flag is on becomes active even
        // if this object was inactive. Only the cached flags change; no component is activated.
        child->gameObject().RefreshActiveInHierarchy();
    }
    transform_.DetachFromParent();
}

bool GameObject::ActiveInHierarchy() const { return IsAlive() && activeInHierarchy_; }

void GameObject::RefreshActiveInHierarchy() {
    const Transform* parent = transform_.Parent();
    const bool now = activeSelf_ && (!parent || parent->gameObject().activeInHierarchy_);
    if (now == activeInHierarchy_) return;  // the subtree below already agrees with it
    activeInHierarchy_ = now;
    for (Transform* child : transform_.children_) child->gameObject().RefreshActiveInHierarchy();
}

void GameObject::SetActive(bool active) {
    if (!IsAlive() || activeSelf_ == active) return;
    bool was = ActiveInHierarchy();
    activeSelf_ = active;
    RefreshActiveInHierarchy();
    bool now = ActiveInHierarchy();
    // Under an inactive parent both values are false: the flag is stored, but no component is
    // told.
    if (was != now) PropagateActivation(now);
}

void GameObject::PropagateActivation(bool nowActive) {
    // Copies: a callback may add or destroy components and children.
    std::vector<Component*> components;
    for (auto& c : components_) components.push_back(c.get());
    for (Component* c : components) {
        if (!c->IsAlive()) continue;
        if (nowActive) {
            scene_->ActivateComponent(c);
        } else {
            // Routines die when their object goes inactive.
            scene_->routines_.StopAllOf(c);
            scene_->DeactivateComponent(c);
        }
    }
    std::vector<Transform*> children = transform_.Children();
    for (Transform* child : children) {
        GameObject& go = child->gameObject();
        // Checked again because callbacks may have destroyed or moved the child; one switched off
        // itself was inactive before and stays so.
        if (go.IsAlive() && go.activeSelf_ && child->IsChildOf(&transform_)) go.PropagateActivation(nowActive);
    }
}

void GameObject::SetLayerRecursively(int newLayer) {
    layer = newLayer;
    for (Transform* child : transform_.Children()) child->gameObject().SetLayerRecursively(newLayer);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    raw->owner_ = this;
    components_.push_back(std::move(component));
    // Registered last, when the owner and the list entry are in place.
    scene_->RegisterComponent(raw);
}

}  // namespace engine
