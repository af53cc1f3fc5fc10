/*
 * Checks the board once, as a turn ends: the handler lets through a last turn of the player's that
 * leaves the enemy no pieces, then adds 5 Rubedo and raises OnTriggered. The pact keeps no state
 * between turns.
 */
#include "game/board/GameBoard.h"
#include "game/core/EventManager.h"
#include "game/core/Player.h"
#include "game/core/PointManager.h"
#include "game/enemies/Enemy.h"
#include "game/pacts/Pact.h"

// Ending the player's last turn with the enemy's side of the board cleared pays Rubedo.
class RapturePact : public Pact {
public:
    static constexpr float RubedoGain = 5.0f;

    void RegisterPact(Owner* owner) override {
        Pact::RegisterPact(owner);
        PactName = "Rapture";
        Listen(EventManager::TurnEnded, &RapturePact::TurnEnded);
    }

private:
    void TurnEnded(TurnArgs& args) {
        const Player* player = Player::Instance.Get();
        const GameBoard* board = GameBoard::Instance.Get();
        if (!args.LastTurn || !player || args.TurnOwner.Get() != static_cast<const Owner*>(player) || !board) return;
        if (!board->GetPieces(Enemy::Instance.Get()).empty()) return;
        if (PointManager* points = PointManager::Instance.Get()) points->AddRubedo(RubedoGain, glm::vec3(0.0f), true);
        // Raised even when there is no PointManager, so listeners can hear of a trigger that paid
        // nothing.
        OnTriggered.Raise();
    }
};

SOULSHOT_REGISTER(Pact, RapturePact);
