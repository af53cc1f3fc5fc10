#include "game/core/EventManager.h"
#include "game/core/PointManager.h"
#include "game/core/Piece.h"
#include "game/pacts/MotionClock.h"
#include "game/pacts/Pact.h"
#include "game/pacts/UpgradeableInt.h"

// For every 2 s the board keeps moving in a round, in any turn, pays Albedo where the round's first fired piece is.
class BoilingFlaskPact : public Pact {
public:
    static constexpr float Period = 2.0f;  // seconds of movement per payment

    BoilingFlaskPact() { AddParameter(albedoCount); }

    void RegisterPact(Owner* owner) override {
        Pact::RegisterPact(owner);
        PactName = "Boiling Flask";
        Listen(EventManager::PieceFired, &BoilingFlaskPact::PieceFired);
    }

    void Tick() override {
        Piece* piece = firedPiece.Get();
        if (!clock.Elapsed(piece, Period)) return;
        OnTriggered.Raise();
        if (PointManager* points = PointManager::Instance.Get())
            points->AddAlbedo(float(albedoCount.Evaluate(upgradeIndex)), piece->transform().Position());
    }

private:
    void PieceFired(PieceFiredArgs& args) {
        if (!firedPiece) firedPiece = args.Piece;
    }

    UpgradeableInt albedoCount{"1", {1, 2, 3, 6}};
    engine::Handle<Piece> firedPiece;
    MotionClock clock;
};

SOULSHOT_REGISTER(Pact, BoilingFlaskPact);
