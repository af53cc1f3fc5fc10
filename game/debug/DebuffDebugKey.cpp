/*
 * While F8 is held, a number key pressed this frame hands the debuff at that position of the
 * manager's list to AddDebuff, and a successful add is logged.
 */
#include "game/debug/DebuffDebugKey.h"

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "game/modifiers/DebuffManager.h"

void DebuffDebugKey::Update() {
    DebuffManager* manager = DebuffManager::Instance.Get();
    if (!manager || !engine::Input::GetKey(engine::KeyCode::F8)) return;
    for (int i = 0; i < 9; ++i) {
        if (!engine::Input::GetKeyDown(engine::KeyCode(int(engine::KeyCode::ALPHA1) + i))) continue;
        // Keys past the list's end do nothing.
        if (std::size_t(i) >= manager->AvailableDebuffs.size()) continue;
        const DebuffAsset& asset = manager->AvailableDebuffs[std::size_t(i)];
        if (manager->AddDebuff(asset)) engine::Log::Info("Debuff added: " + asset.DisplayName);
    }
}
