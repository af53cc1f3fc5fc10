#include "engine/core/ClassRegistry.h"
#include "game/core/EventManager.h"
#include "game/modifiers/Debuff.h"

// Every elimination reads as five Souls to whoever listens after it; what was paid stays paid.
class TrueEqualityDebuff : public Debuff {
public:
    static constexpr float EqualSouls = 5.0f;

    void RegisterDebuff(Owner* owner) override {
        Debuff::RegisterDebuff(owner);
        Listen(EventManager::PostEliminated, this, &TrueEqualityDebuff::PostEliminated);
        Listen(EventManager::TurnEnded, this, &TrueEqualityDebuff::TurnEnded);
    }

    void PostEliminated(PostEliminatedArgs& args) { args.SoulCount = EqualSouls; }
    void TurnEnded(TurnArgs& args) {
        if (IsPlayersLastTurnEnd(args)) UnregisterDebuff();
    }
};

SOULSHOT_REGISTER(Debuff, TrueEqualityDebuff);
