/*
 * Finds the main camera's transform by tag alone, so the tagged object needs no Camera component
 * to be returned.
 */
#include "engine/render/MainCamera.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {

Transform* MainCameraTransform() {
    Scene* scene = Scene::Current();
    if (!scene) return nullptr;
    for (GameObject* go : scene->Objects())
        if (go->IsAlive() && go->ActiveInHierarchy() && go->CompareTag("MainCamera")) return &go->transform();
    return nullptr;
}

}  // namespace engine
