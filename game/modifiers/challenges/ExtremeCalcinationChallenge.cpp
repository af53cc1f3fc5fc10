/*
 * Counts the Opus's entries in the piece lists of finished bursts, across all bursts between two
 * turn starts.
 */
#include "engine/core/ClassRegistry.h"
#include "game/core/EventManager.h"
#include "game/modifiers/Challenge.h"

// Bursts pushing the Opus twelve times in one turn.
class ExtremeCalcinationChallenge : public Challenge {
public:
    static constexpr int HitsNeeded = 12;
    int opusHits = 0;

    void Activate() override {
        Listen(EventManager::TurnStarted, this, &ExtremeCalcinationChallenge::TurnStarted);
        Listen(EventManager::PostBurst, this, &ExtremeCalcinationChallenge::PostBurst);
    }

    void TurnStarted(TurnArgs&) { opusHits = 0; }
    void PostBurst(PostBurstArgs& args) {
        for (const PieceRef& piece : args.Pieces)
            if (IsOpus(piece.Get()) && ++opusHits >= HitsNeeded) {
                AwardChallenge();
                // Leaves the loop so that one burst cannot award twice.
                return;
            }
    }
};

SOULSHOT_REGISTER(Challenge, ExtremeCalcinationChallenge);
