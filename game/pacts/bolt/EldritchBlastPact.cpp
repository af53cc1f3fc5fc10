#include "game/core/EventManager.h"
#include "game/core/Game.h"
#include "game/core/Piece.h"
#include "game/pacts/Pact.h"
#include "game/pacts/PactPieces.h"
#include "game/pacts/UpgradeableInt.h"
#include "game/pacts/bolt/PactBolts.h"

// Every so many wall hits of the player's Opus during shots, counted across shots and rounds, a burst goes off at a
// random spot of the board.
class EldritchBlastPact : public Pact {
public:
    EldritchBlastPact() { AddParameter(wallHitsRequired); }

    void RegisterPact(Owner* owner) override {
        Pact::RegisterPact(owner);
        PactName = "Eldritch Blast";
        Listen(EventManager::WallHit, &EldritchBlastPact::WallHit);
    }

private:
    void WallHit(WallHitArgs& args) {
        const Piece* piece = args.Piece.Get();
        const Game* game = Game::Instance.Get();
        if (!piece || !game || !game->TurnActive || !PactPieces::IsPlayers(*piece) || !PactPieces::IsOpus(*piece))
            return;
        ++hits;
        // At least, not exactly: an upgrade lowers the count needed, and hits counted before it must not overshoot
        // it for good.
        if (hits < wallHitsRequired.Evaluate(upgradeIndex)) return;
        hits = 0;
        PactBolts::Burst(PactBolts::RandomSpot(false), PactBolts::InvokedDelay);
        OnTriggered.Raise();
    }

    UpgradeableInt wallHitsRequired{"1", {4, 3, 2, 1}};
    int hits = 0;  // Opus wall hits since the last burst, for the life of the pact
};

SOULSHOT_REGISTER(Pact, EldritchBlastPact);
