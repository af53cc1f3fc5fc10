#include "game/core/EventManager.h"
#include "game/core/Game.h"
#include "game/core/PointManager.h"
#include "game/core/Piece.h"
#include "game/pacts/Pact.h"
#include "game/pacts/UpgradeableInt.h"

// Every elimination pays Souls for each turn of the round already played; at level 4 an Albedo as well.
class DyingWishPact : public Pact {
public:
    DyingWishPact() { AddParameter(soulCount); }

    void RegisterPact(Owner* owner) override {
        Pact::RegisterPact(owner);
        PactName = "Dying Wish";
        Listen(EventManager::PostEliminated, &DyingWishPact::PostEliminated);
    }

private:
    void PostEliminated(PostEliminatedArgs& args) {
        PointManager* points = PointManager::Instance.Get();
        const Game* game = Game::Instance.Get();
        if (!points || !game) return;
        std::optional<glm::vec3> at;
        if (const Piece* piece = args.Piece.Get()) at = piece->transform().Position();
        // Nothing in the first turn; the call is made all the same.
        points->AddSouls(float(soulCount.Evaluate(upgradeIndex) * (game->TurnNumber - 1)), at);
        if (upgradeIndex > 2) points->AddAlbedo(1.0f, at);
        OnTriggered.Raise();
    }

    UpgradeableInt soulCount{"1", {10, 15, 20, 25}};
};

SOULSHOT_REGISTER(Pact, DyingWishPact);
