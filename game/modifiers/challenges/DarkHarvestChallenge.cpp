/*
 * Counts the aura entries that pass both a piece test and an aura test, and starts again from zero
 * at every turn start, whoever's turn it is.
 */
#include "engine/core/ClassRegistry.h"
#include "game/core/EventManager.h"
#include "game/modifiers/Challenge.h"
#include "game/board/VoidAura.h"

// The Opus entering void auras ten times in one turn.
class DarkHarvestChallenge : public Challenge {
public:
    static constexpr int EntriesNeeded = 10;
    int auraCount = 0;

    void Activate() override {
        Listen(EventManager::TurnStarted, this, &DarkHarvestChallenge::TurnStarted);
        Listen(EventManager::AuraEntered, this, &DarkHarvestChallenge::AuraEntered);
    }

    void TurnStarted(TurnArgs&) { auraCount = 0; }
    void AuraEntered(AuraArgs& args) {
        // The cast gives null for a null pointer as well as for another kind of aura, so both are
        // skipped.
        if (!IsOpus(args.EventPiece.Get()) || !dynamic_cast<VoidAura*>(args.Aura.Get())) return;
        if (++auraCount >= EntriesNeeded) AwardChallenge();
    }
};

SOULSHOT_REGISTER(Challenge, DarkHarvestChallenge);
