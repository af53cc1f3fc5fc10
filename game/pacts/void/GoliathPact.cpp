/*
 * Makes each Opus bigger as it spawns: RegisterPact subscribes PieceSpawned, which multiplies the
 * piece's local scale by a factor read at the current upgrade level.
 */
#include "game/core/EventManager.h"
#include "game/pacts/Pact.h"
#include "game/pacts/PactPieces.h"
#include "game/pacts/UpgradeableFloat.h"

// Every Opus comes onto the board larger; its collider grows with it.
class GoliathPact : public Pact {
public:
    GoliathPact() { AddParameter(size); }

    void RegisterPact(Owner* owner) override {
        Pact::RegisterPact(owner);
        PactName = "Goliath";
        Listen(EventManager::PieceSpawned, &GoliathPact::PieceSpawned);
    }

private:
    void PieceSpawned(Piece& piece) {
        if (!PactPieces::IsOpus(piece)) return;
        engine::Transform& t = piece.transform();
        // Multiplying keeps whatever scale the piece already has; a size of 30 gives a factor of
        // 1.3.
        t.SetLocalScale(t.LocalScale() * (1.0f + size.Evaluate(upgradeIndex) / 100.0f));
        OnTriggered.Raise();
    }

    UpgradeableFloat size{"1", {30.0f, 35.0f, 40.0f, 50.0f}};  // percent
};

SOULSHOT_REGISTER(Pact, GoliathPact);
