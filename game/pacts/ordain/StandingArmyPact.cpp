#include "game/board/GameBoard.h"
#include "game/core/EventManager.h"
#include "game/core/PointManager.h"
#include "game/enemies/Enemy.h"
#include "game/pacts/Pact.h"
#include "game/pacts/PactPieces.h"
#include "game/pacts/ShotTimer.h"
#include "game/pacts/UpgradeableInt.h"

// For every second the player's shot keeps the board moving, pays Albedo for each pair of ordained enemy pieces.
class StandingArmyPact : public Pact {
public:
    static constexpr float Period = 1.0f;  // seconds of movement per payment

    StandingArmyPact() { AddParameter(albedoGain); }

    void RegisterPact(Owner* owner) override {
        Pact::RegisterPact(owner);
        PactName = "Standing Army";
        Listen(EventManager::PieceFired, &StandingArmyPact::PieceFired);
    }

    void Tick() override {
        const GameBoard* board = GameBoard::Instance.Get();
        if (!board || !shot.Elapsed(Period)) return;
        int ordained = 0;
        for (const Piece* piece : board->GetPieces(Enemy::Instance.Get()))
            if (PactPieces::IsOrdained(piece)) ++ordained;
        // Paid also when it comes to nothing.
        if (PointManager* points = PointManager::Instance.Get())
            points->AddAlbedo(float(ordained / 2 * albedoGain.Evaluate(upgradeIndex)), std::nullopt, false);
        OnTriggered.Raise();
    }

private:
    void PieceFired(PieceFiredArgs& args) { shot.PieceFired(args); }

    UpgradeableInt albedoGain{"1", {1, 2, 3, 6}};
    ShotTimer shot;
};

SOULSHOT_REGISTER(Pact, StandingArmyPact);
