/*
 * Answers a burst by calling the board's generator directly, which lets it pass the burst's
 * position and a short delay along with the count for the current upgradeIndex.
 */
#include "game/board/GameBoard.h"
#include "game/board/GameBoardGenerator.h"
#include "game/core/EventManager.h"
#include "game/core/GameResources.h"
#include "game/pacts/Pact.h"
#include "game/pacts/UpgradeableInt.h"

// Every burst, whoever made it, summons pieces where it went off.
class HellspawnPact : public Pact {
public:
    static constexpr float SummonDelay = 0.1f;  // seconds after the burst

    HellspawnPact() { AddParameter(summonCount); }

    void RegisterPact(Owner* owner) override {
        Pact::RegisterPact(owner);
        PactName = "Hellspawn";
        Listen(EventManager::Burst, &HellspawnPact::Burst);
    }

private:
    void Burst(BurstArgs& args) {
        // Comes before the generator is looked up, so a burst with no board or generator still
        // counts as a trigger, though nothing is summoned.
        OnTriggered.Raise();
        GameBoard* board = GameBoard::Instance.Get();
        GameBoardGenerator* generator = board ? board->Generator.Get() : nullptr;
        if (!generator) return;
        // PLAYER is not among the sources CongregationPact ignores, so that pact can answer these
        // summons too.
        generator->Summon(GameResources::GetRandomID(), summonCount.Evaluate(upgradeIndex), {SummonSource::PLAYER},
                          SummonDelay, args.Position, 0);
    }

    UpgradeableInt summonCount{"1", {1, 2, 3, 4}};
};

SOULSHOT_REGISTER(Pact, HellspawnPact);
