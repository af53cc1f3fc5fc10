/*
 * Gives each listed asset a temporary object, plays them together and destroys them after a short
 * wait; the handle list, cleared last, is what WarmingUp reports on.
 */
#include "game/presentation/LoadManager.h"

#include "engine/core/Scene.h"
#include "engine/render/VisualEffect.h"

void LoadManager::Awake() { StartRoutine(WarmUp()); }

engine::Routine LoadManager::WarmUp() {
    for (const auto& asset : vfx) {
        engine::GameObject* object = GetScene()->CreateObject("WarmUp");
        auto* effect = object->AddComponent<engine::VisualEffect>();
        effect->SetAsset(asset);
        effect->Play();
        warmUp.push_back(object);
    }
    co_await engine::WaitForSeconds(WarmUpSeconds);
    for (auto& object : warmUp)
        if (object) GetScene()->Destroy(object.Get());
    warmUp.clear();
}
