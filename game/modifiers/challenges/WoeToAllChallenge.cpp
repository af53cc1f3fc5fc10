/*
 * Tallies ignitions from one turn start to the next and awards the challenge once the tally
 * reaches thirty.
 */
#include "engine/core/ClassRegistry.h"
#include "game/core/EventManager.h"
#include "game/modifiers/Challenge.h"

// Thirty ignitions within one turn.
class WoeToAllChallenge : public Challenge {
public:
    static constexpr int IgnitionsNeeded = 30;
    int piecesIgnited = 0;

    void Activate() override {
        Listen(EventManager::TurnStarted, this, &WoeToAllChallenge::TurnStarted);
        Listen(EventManager::PieceIgnited, this, &WoeToAllChallenge::PieceIgnited);
    }

    // The turn's owner isn't checked, so each turn start clears the tally, whoever's turn it is.
    void TurnStarted(TurnArgs&) { piecesIgnited = 0; }
    void PieceIgnited(IgniteArgs&) {
        if (++piecesIgnited >= IgnitionsNeeded) AwardChallenge();
    }
};

SOULSHOT_REGISTER(Challenge, WoeToAllChallenge);
