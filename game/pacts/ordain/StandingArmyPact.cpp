#include "engine/core/Time.h"
#include "game/board/GameBoard.h"
#include "game/core/EventManager.h"
#include "game/core/Game.h"
#include "game/core/PointManager.h"
#include "game/enemies/Enemy.h"
#include "game/pacts/Pact.h"
#include "game/pacts/PactPieces.h"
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
        const Game* game = Game::Instance.Get();
        if (!firedPiece || !board || board->BoardState != BoardState::PIECES_MOVING || !game || !game->TurnActive)
            return;
        timer += engine::Time::DeltaTime();
        if (timer < Period) return;
        int ordained = 0;
        for (const Piece* piece : board->GetPieces(Enemy::Instance.Get()))
            if (PactPieces::IsOrdained(piece)) ++ordained;
        // Paid also when it comes to nothing.
        if (PointManager* points = PointManager::Instance.Get())
            points->AddAlbedo(float(ordained / 2 * albedoGain.Evaluate(upgradeIndex)), std::nullopt, false);
        OnTriggered.Raise();
        timer = 0.0f;
    }

private:
    void PieceFired(PieceFiredArgs& args) {
        Piece* piece = args.Piece.Get();
        if (!piece || !PactPieces::IsPlayers(*piece)) return;
        firedPiece = piece;
        timer = 0.0f;
    }

    UpgradeableInt albedoGain{"1", {1, 2, 3, 6}};
    engine::Handle<Piece> firedPiece;
    float timer = 0.0f;  // seconds of movement since the last payment
};

SOULSHOT_REGISTER(Pact, StandingArmyPact);
