#include <unordered_map>

#include "game/core/EventManager.h"
#include "game/core/Player.h"
#include "game/pacts/Pact.h"
#include "game/pacts/UpgradeableInt.h"

// Each flare makes every later burn of the flaring piece pay more, until the player's turn ends.
class PhosphorousCorePact : public Pact {
public:
    PhosphorousCorePact() { AddParameter(extraSouls); }

    void RegisterPact(Owner* owner) override {
        Pact::RegisterPact(owner);
        PactName = "Phosphorous Core";
        Listen(EventManager::PieceFlared, &PhosphorousCorePact::PieceFlared);
        Listen(EventManager::PieceBurned, &PhosphorousCorePact::PieceBurned);
        Listen(EventManager::TurnEnded, &PhosphorousCorePact::TurnEnded);
    }

private:
    void PieceFlared(FlareArgs& args) {
        soulCounts[args.Piece] += extraSouls.Evaluate(upgradeIndex);
        OnTriggered.Raise();
    }
    void PieceBurned(BurnArgs& args) {
        if (auto it = soulCounts.find(args.Piece); it != soulCounts.end()) args.SoulGain += it->second;
    }
    // Emptied only at the player's turn ends, so what an enemy turn gathered carries into the player's next turn.
    void TurnEnded(TurnArgs& args) {
        if (args.TurnOwner && args.TurnOwner.Get() == static_cast<Owner*>(Player::Instance.Get())) soulCounts.clear();
    }

    UpgradeableInt extraSouls{"1", {10, 15, 20, 30}};  // Souls per burn, per flare so far
    // Keyed by handle: a piece built where an eliminated one was is not taken for it.
    std::unordered_map<PieceRef, int> soulCounts;
};

SOULSHOT_REGISTER(Pact, PhosphorousCorePact);
