#include "game/board/GameBoard.h"
#include "game/core/EventManager.h"
#include "game/core/PointManager.h"
#include "game/enemies/Enemy.h"
#include "game/pacts/MotionClock.h"
#include "game/pacts/Pact.h"
#include "game/pacts/PactPieces.h"
#include "game/pacts/ignite/PactIgnition.h"

// Every full second of unbroken board movement once the Opus has been fired, in any turn, sets every unlit enemy
// piece alight and pays Albedo for each.
class WoeToAllPact : public Pact {
public:
    static constexpr float Period = 1.0f;             // seconds of movement
    static constexpr float AlbedoPerIgnition = 2.0f;

    void RegisterPact(Owner* owner) override {
        Pact::RegisterPact(owner);
        PactName = "Woe To All";
        Listen(EventManager::PieceFired, &WoeToAllPact::PieceFired);
    }

    void Tick() override {
        if (!clock.Elapsed(firedPiece.Get(), Period)) return;
        OnTriggered.Raise();
        const GameBoard* board = GameBoard::Instance.Get();  // there is one: the clock ran on it
        int ignited = 0;
        for (Piece* piece : board->GetPieces(Enemy::Instance.Get())) {
            // The walk is over a list taken before it: an ignition's listeners may take pieces off the board.
            if (!PactIgnition::IsLive(piece) || piece->Parameters->IsIgnited || !piece->Parameters->DiesOffBoard)
                continue;
            PactIgnition::Ignite(*piece);
            ++ignited;
        }
        if (PointManager* points = PointManager::Instance.Get())
            points->AddAlbedo(AlbedoPerIgnition * float(ignited), std::nullopt, false);
    }

private:
    void PieceFired(PieceFiredArgs& args) {
        if (Piece* piece = args.Piece.Get(); piece && PactPieces::IsOpus(*piece)) firedPiece = piece;
    }

    PieceRef firedPiece;  // the Opus fired last
    MotionClock clock;
};

SOULSHOT_REGISTER(Pact, WoeToAllPact);
