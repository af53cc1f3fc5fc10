#include <optional>

#include "game/core/EventManager.h"
#include "game/core/Piece.h"
#include "game/core/PointManager.h"
#include "game/pacts/Pact.h"
#include "game/pacts/UpgradeableInt.h"

// Every piece a flare sets alight pays Albedo.
class BurningPlaguePact : public Pact {
public:
    BurningPlaguePact() { AddParameter(albedoCount); }

    void RegisterPact(Owner* owner) override {
        Pact::RegisterPact(owner);
        PactName = "Burning Plague";
        Listen(EventManager::PostPieceFlared, &BurningPlaguePact::PostPieceFlared);
    }

private:
    void PostPieceFlared(PostFlareArgs& args) {
        OnTriggered.Raise();
        PointManager* points = PointManager::Instance.Get();
        if (!points) return;
        for (const PieceRef& entry : args.FlaredPieces) {
            // A piece gone since it caught fire still counts; it pays where nothing shows.
            std::optional<glm::vec3> at;
            if (const Piece* piece = entry.Get()) at = piece->transform().Position();
            points->AddAlbedo(float(albedoCount.Evaluate(upgradeIndex)), at);
        }
    }

    UpgradeableInt albedoCount{"1", {1, 2, 3, 6}};  // Albedo per piece set alight
};

SOULSHOT_REGISTER(Pact, BurningPlaguePact);
