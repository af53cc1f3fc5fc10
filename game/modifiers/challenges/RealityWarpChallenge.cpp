/*
 * Counts the void auras afresh from the generator's list at each spawn, so no running total has to
 * follow auras that disappear.
 */
#include "engine/core/ClassRegistry.h"
#include "game/core/EventManager.h"
#include "game/modifiers/Challenge.h"
#include "game/board/GameBoard.h"
#include "game/board/GameBoardGenerator.h"
#include "game/board/VoidAura.h"

// More than three void auras on the board when any aura is spawned.
class RealityWarpChallenge : public Challenge {
public:
    static constexpr int VoidAurasAbove = 3;

    void Activate() override { Listen(EventManager::AuraSpawned, this, &RealityWarpChallenge::AuraSpawned); }

    void AuraSpawned(AuraArgs&) {
        GameBoard* board = GameBoard::Instance.Get();
        // A missing board also leaves this null, so the one test below covers both cases.
        GameBoardGenerator* generator = board ? board->Generator.Get() : nullptr;
        if (!generator) return;
        int voids = 0;
        for (const engine::Handle<Aura>& aura : generator->BoardAuras)
            if (dynamic_cast<VoidAura*>(aura.Get())) ++voids;
        // Three fail and four pass; the kind of the aura just spawned is not looked at.
        if (voids > VoidAurasAbove) AwardChallenge();
    }
};

SOULSHOT_REGISTER(Challenge, RealityWarpChallenge);
