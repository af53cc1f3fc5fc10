#include "engine/core/Time.h"
#include "game/board/GameBoard.h"
#include "game/core/EventManager.h"
#include "game/core/Game.h"
#include "game/core/PointManager.h"
#include "game/pacts/Pact.h"
#include "game/pacts/PactPieces.h"

// For every 4 s the player's shot keeps moving, a Rubedo; the count holds while the shot pauses and starts again at
// each of the player's shots.
class EsotericistPact : public Pact {
public:
    static constexpr float Period = 4.0f;  // seconds of movement per Rubedo

    void RegisterPact(Owner* owner) override {
        Pact::RegisterPact(owner);
        PactName = "Esotericist";
        Listen(EventManager::PieceFired, &EsotericistPact::PieceFired);
    }

    void Tick() override {
        const GameBoard* board = GameBoard::Instance.Get();
        const Game* game = Game::Instance.Get();
        if (!firedPiece || !board || board->BoardState != BoardState::PIECES_MOVING || !game || !game->TurnActive)
            return;
        timer += engine::Time::DeltaTime();
        if (timer < Period) return;
        OnTriggered.Raise();
        if (PointManager* points = PointManager::Instance.Get()) points->AddRubedo(1.0f, glm::vec3(0.0f));
        timer = 0.0f;
    }

private:
    void PieceFired(PieceFiredArgs& args) {
        Piece* piece = args.Piece.Get();
        if (!piece || !PactPieces::IsPlayers(*piece)) return;
        firedPiece = piece;
        timer = 0.0f;
    }

    engine::Handle<Piece> firedPiece;
    float timer = 0.0f;  // seconds of movement since the last Rubedo
};

SOULSHOT_REGISTER(Pact, EsotericistPact);
