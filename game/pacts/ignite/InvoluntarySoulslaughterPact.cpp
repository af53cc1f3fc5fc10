#include "game/core/EventManager.h"
#include "game/core/Piece.h"
#include "game/core/PieceTurnData.h"
#include "game/core/PointManager.h"
#include "game/pacts/Pact.h"
#include "game/pacts/PactPieces.h"
#include "game/pacts/UpgradeableInt.h"

// An enemy piece eliminated while a burst's push is still on it (it has touched no piece since) pays extra Souls;
// at level 4 Albedo as well.
class InvoluntarySoulslaughterPact : public Pact {
public:
    static constexpr float Level4Albedo = 2.0f;

    InvoluntarySoulslaughterPact() { AddParameter(soulGain); }

    void RegisterPact(Owner* owner) override {
        Pact::RegisterPact(owner);
        PactName = "Involuntary Soulslaughter";
        Listen(EventManager::PostEliminated, &InvoluntarySoulslaughterPact::PostEliminated);
    }

private:
    void PostEliminated(PostEliminatedArgs& args) {
        const Piece* piece = args.Piece.Get();
        if (!piece || PactPieces::IsPlayers(*piece) || !piece->TurnData || !piece->TurnData->AffectedByBurst) return;
        PointManager* points = PointManager::Instance.Get();
        if (!points) return;
        const glm::vec3 at = piece->transform().Position();
        points->AddSouls(float(soulGain.Evaluate(upgradeIndex)), at);
        OnTriggered.Raise();
        if (upgradeIndex > 2) points->AddAlbedo(Level4Albedo, at, true);
    }

    UpgradeableInt soulGain{"1", {10, 15, 20, 50}};
};

SOULSHOT_REGISTER(Pact, InvoluntarySoulslaughterPact);
