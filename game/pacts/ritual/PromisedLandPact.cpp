#include "game/board/GameBoard.h"
#include "game/core/EventManager.h"
#include "game/core/Player.h"
#include "game/core/PointManager.h"
#include "game/pacts/Pact.h"
#include "game/pacts/UpgradeableInt.h"
#include "game/pacts/ritual/RitualAuraTests.h"

// Any elimination, of anyone's piece by any means, pays Albedo while the player's Opus lies in the ritual aura.
class PromisedLandPact : public Pact {
public:
    PromisedLandPact() { AddParameter(albedoCount); }

    void RegisterPact(Owner* owner) override {
        Pact::RegisterPact(owner);
        PactName = "Promised Land";
        Listen(EventManager::PostEliminated, &PromisedLandPact::PostEliminated);
    }

private:
    void PostEliminated(PostEliminatedArgs&) {
        const GameBoard* board = GameBoard::Instance.Get();
        if (!board) return;
        for (Piece* piece : board->GetPieces(Player::Instance.Get())) {
            if (!IsOpusPiece(piece)) continue;
            // Only the first Opus counts, inside or not.
            const glm::vec3 position = piece->transform().Position();
            if (!RitualAuraTests::IsInside(position)) return;
            if (PointManager* points = PointManager::Instance.Get())
                points->AddAlbedo(float(albedoCount.Evaluate(upgradeIndex)), position, true);
            OnTriggered.Raise();
            return;
        }
    }

    UpgradeableInt albedoCount{"1", {3, 4, 5, 6}};
};

SOULSHOT_REGISTER(Pact, PromisedLandPact);
