/*
 * Turns wall hits into summons: the handler filters each hit by the piece's owner, then passes
 * PactSummon the count for the current upgradeIndex. Nothing is tallied, so one piece hitting
 * three walls summons three times.
 */
#include "game/core/EventManager.h"
#include "game/core/Piece.h"
#include "game/core/Player.h"
#include "game/pacts/Pact.h"
#include "game/pacts/UpgradeableInt.h"

// Every bounce of a player's piece off a wall summons.
class CallFromBeyondPact : public Pact {
public:
    CallFromBeyondPact() { AddParameter(summonCount); }

    void RegisterPact(Owner* owner) override {
        Pact::RegisterPact(owner);
        PactName = "Call From Beyond";
        Listen(EventManager::WallHit, &CallFromBeyondPact::WallHit);
    }

private:
    void WallHit(WallHitArgs& args) {
        Piece* piece = args.Piece.Get();
        // Without the Player check, an ownerless piece would match a missing player below, null
        // against null.
        if (!piece || !piece->Parameters || !Player::Instance) return;
        if (piece->Parameters->Owner.Get() != Player::Instance.Get()) return;
        OnTriggered.Raise();
        PactSummon(summonCount.Evaluate(upgradeIndex));
    }

    UpgradeableInt summonCount{"1", {1, 2, 3, 4}};
};

SOULSHOT_REGISTER(Pact, CallFromBeyondPact);
