#include "game/core/EventManager.h"
#include "game/core/Game.h"
#include "game/core/PointManager.h"
#include "game/pacts/Pact.h"

// A round ended at twice its goal or more pays gold; one that falls short costs the next round a shot.
class CodexGigasPact : public Pact {
public:
    static constexpr int GoldReward = 10;

    void RegisterPact(Owner* owner) override {
        Pact::RegisterPact(owner);
        PactName = "Codex Gigas";
        Listen(EventManager::RoundEnded, &CodexGigasPact::RoundEnded);
        Listen(EventManager::TurnStarted, &CodexGigasPact::TurnStarted);
    }

private:
    void RoundEnded(RoundEndedArgs& args) {
        // Whole multiples of the goal: 1.99 times it is still once.
        if (args.ScoreToAttain != 0 && args.ScoreGained / args.ScoreToAttain > 1) {
            if (PointManager* points = PointManager::Instance.Get()) points->AddCoins(GoldReward);
        } else {
            minusOneTurn = true;
        }
    }

    // The round's first turn is the player's.
    void TurnStarted(TurnArgs& args) {
        if (args.TurnCount != 1 || !minusOneTurn) return;
        minusOneTurn = false;
        if (Game* game = Game::Instance.Get()) game->PlayerPiecesLeft -= 1;
    }

    bool minusOneTurn = false;
};

SOULSHOT_REGISTER(Pact, CodexGigasPact);
