#include <algorithm>
#include <vector>

#include "game/board/FeverishAura.h"
#include "game/core/EventManager.h"
#include "game/core/Player.h"
#include "game/pacts/Pact.h"

// A feverish aura that disarms itself is armed again at once, once per aura between two ends of the player's turn.
class SecondWindPact : public Pact {
public:
    void RegisterPact(Owner* owner) override {
        Pact::RegisterPact(owner);
        PactName = "Second Wind";
        Listen(EventManager::AuraDeactivated, &SecondWindPact::AuraDeactivated);
        Listen(EventManager::TurnEnded, &SecondWindPact::TurnEnded);
    }

private:
    void AuraDeactivated(AuraArgs& args) {
        auto* aura = dynamic_cast<FeverishAura*>(args.Aura.Get());
        if (!aura) return;
        if (std::any_of(auraList.begin(), auraList.end(),
                        [&](const engine::Handle<FeverishAura>& a) { return a.Get() == aura; }))
            return;
        auraList.emplace_back(aura);
        aura->Activated = true;
    }
    void TurnEnded(TurnArgs& args) {
        if (args.TurnOwner && args.TurnOwner.Get() == Player::Instance.Get()) auraList.clear();
    }

    // Re-armed since the player's last turn end; refers to them and owns none. Kept across an unregister.
    std::vector<engine::Handle<FeverishAura>> auraList;
};

SOULSHOT_REGISTER(Pact, SecondWindPact);
