#include "engine/core/ClassRegistry.h"
#include "game/core/EventManager.h"
#include "game/modifiers/Challenge.h"
#include <cmath>

// A player's turn that ends ten whole seconds or more after the Opus was fired, holding a burst pact.
class FlintAndSteelChallenge : public Challenge {
public:
    static constexpr double SecondsNeeded = 10.0;  // whole seconds
    double startTime = 0.0;                        // seconds on the challenge clock of the last Opus shot

    void Activate() override {
        Listen(EventManager::PieceFired, this, &FlintAndSteelChallenge::PieceFired);
        Listen(EventManager::TurnEnded, this, &FlintAndSteelChallenge::TurnEnded);
    }

    void PieceFired(PieceFiredArgs& args) {
        if (IsOpus(args.Piece.Get())) startTime = Now();
    }
    void TurnEnded(TurnArgs& args) {
        if (!IsPlayersTurnEnd(args)) return;
        if (std::floor(Now() - startTime) >= SecondsNeeded && RegisteredPactsTagged(AbilityTag::BURST) > 0)
            AwardChallenge();
    }
};

SOULSHOT_REGISTER(Challenge, FlintAndSteelChallenge);
