#include "engine/core/Time.h"
#include "game/board/GameBoard.h"
#include "game/core/Game.h"
#include "game/core/GameManager.h"
#include "game/pacts/Pact.h"
#include "game/pacts/UpgradeableFloat.h"
#include "game/pacts/UpgradeableInt.h"

// While the pieces of a shot are moving, summons every invokeTime seconds; each new stretch of movement counts from
// zero again.
class AlluringDancePact : public Pact {
public:
    AlluringDancePact() {
        AddParameter(invokeTime);
        AddParameter(summonCount);
    }

    void RegisterPact(Owner* owner) override {
        Pact::RegisterPact(owner);
        PactName = "Alluring Dance";
    }

    void Tick() override {
        const GameManager* run = GameManager::Instance.Get();
        const GameBoard* board = GameBoard::Instance.Get();
        const Game* game = Game::Instance.Get();
        if (!run || !run->GameStarted || !board || board->BoardState != BoardState::PIECES_MOVING || !game ||
            !game->TurnActive) {
            timer = 0.0f;
            return;
        }
        timer += engine::Time::DeltaTime();
        // Strictly past the period, not at it.
        if (timer > invokeTime.Evaluate(upgradeIndex)) {
            timer = 0.0f;
            OnTriggered.Raise();
            PactSummon(summonCount.Evaluate(upgradeIndex));
        }
    }

private:
    UpgradeableFloat invokeTime{"1", {1.0f, 0.9f, 0.8f, 0.7f}};  // seconds
    UpgradeableInt summonCount{"2", {2, 3, 3, 4}};
    float timer = 0.0f;  // seconds of the current stretch of movement
};

SOULSHOT_REGISTER(Pact, AlluringDancePact);
