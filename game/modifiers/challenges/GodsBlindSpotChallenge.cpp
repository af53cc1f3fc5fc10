#include "engine/core/ClassRegistry.h"
#include "game/core/EventManager.h"
#include "game/modifiers/Challenge.h"
#include <cmath>

// A player's turn that ends more than eleven whole seconds after the Opus was fired.
class GodsBlindSpotChallenge : public Challenge {
public:
    static constexpr double SecondsAbove = 11.0;  // whole seconds
    double startTime = 0.0;                       // seconds on the challenge clock of the last Opus shot

    void Activate() override {
        Listen(EventManager::PieceFired, this, &GodsBlindSpotChallenge::PieceFired);
        Listen(EventManager::TurnEnded, this, &GodsBlindSpotChallenge::TurnEnded);
    }

    void PieceFired(PieceFiredArgs& args) {
        if (IsOpus(args.Piece.Get())) startTime = Now();
    }
    void TurnEnded(TurnArgs& args) {
        if (IsPlayersTurnEnd(args) && std::floor(Now() - startTime) > SecondsAbove) AwardChallenge();
    }
};

SOULSHOT_REGISTER(Challenge, GodsBlindSpotChallenge);
