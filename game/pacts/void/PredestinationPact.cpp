#include <cmath>

#include "engine/core/Time.h"
#include "game/core/EventManager.h"
#include "game/core/GameResources.h"
#include "game/core/Piece.h"
#include "game/core/PointManager.h"
#include "game/pacts/Pact.h"
#include "game/pacts/UpgradeableInt.h"

// A summoned piece that falls into the void the moment it appears pays Albedo; at level 4 it may pay a Rubedo
// instead. The moment is measured in real time, so a slowed game does not stretch it.
class PredestinationPact : public Pact {
public:
    static constexpr float Window = 0.3f;         // real seconds after the summon
    static constexpr float RubedoChance = 0.05f;  // 0 to 1, level 4 only

    PredestinationPact() { AddParameter(albedoCount); }

    void RegisterPact(Owner* owner) override {
        Pact::RegisterPact(owner);
        PactName = "Predestination";
        Listen(EventManager::PieceEliminated, &PredestinationPact::PieceEliminated);
    }

private:
    void PieceEliminated(PieceEliminatedArgs& args) {
        const Piece* piece = args.Piece.Get();
        if (args.Method != PieceEliminationMethod::VOID || !piece || !piece->Parameters || !piece->Parameters->IsSummoned)
            return;
        const double now = engine::Time::UnscaledTimeSinceStart();
        if (!(std::abs(now - double(piece->Parameters->SummonTime)) < double(Window))) return;
        OnTriggered.Raise();
        PointManager* points = PointManager::Instance.Get();
        if (!points) return;
        const glm::vec3 at = piece->transform().Position();
        GameResources* resources = GameResources::Instance.Get();
        if (upgradeIndex > 2 && resources && resources->PercentageChance(ChanceType::POSITIVE, RubedoChance)) {
            points->AddRubedo(1.0f, at, true);
            return;
        }
        points->AddAlbedo(float(albedoCount.Evaluate(upgradeIndex)), at, true);
    }

    UpgradeableInt albedoCount{"1", {3, 4, 5, 6}};
};

SOULSHOT_REGISTER(Pact, PredestinationPact);
