/*
 * Puts a debuff on the manager's live list and takes it off again together with its event
 * handlers. The registered flag changes even when there is no manager, and DebuffManager frees an
 * object only once that flag is clear.
 */
#include "game/modifiers/Debuff.h"

#include <algorithm>

#include "game/core/EventArgs.h"
#include "game/core/Player.h"
#include "game/modifiers/DebuffManager.h"

void Debuff::RegisterDebuff(Owner*) {
    registered = true;
    if (DebuffManager* manager = DebuffManager::Instance.Get()) manager->RegisteredDebuffs.push_back(this);
}

void Debuff::UnregisterDebuff() {
    registered = false;
    if (DebuffManager* manager = DebuffManager::Instance.Get()) {
        auto& list = manager->RegisteredDebuffs;
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
    }
    listeners.RemoveAll();
}

bool Debuff::IsPlayersLastTurnEnd(const TurnArgs& args) {
    // Without a player the result is false, so a turn with no owner cannot match by comparing null
    // with null.
    const Player* player = Player::Instance.Get();
    return player && args.TurnOwner.Get() == player && args.LastTurn;
}
