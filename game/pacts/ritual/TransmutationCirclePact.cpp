/*
 * Reacts to aura entries by testing the piece and the aura, raising OnTriggered and then paying an
 * amount set by the upgrade index; no state is kept, so a later entry pays again.
 */
#include "game/core/EventManager.h"
#include "game/core/PointManager.h"
#include "game/pacts/Pact.h"
#include "game/pacts/UpgradeableInt.h"
#include "game/pacts/ritual/RitualAuraTests.h"

// Every entry of the shot Opus into the ritual aura pays Albedo where it enters.
class TransmutationCirclePact : public Pact {
public:
    TransmutationCirclePact() { AddParameter(albedoCount); }

    void RegisterPact(Owner* owner) override {
        Pact::RegisterPact(owner);
        PactName = "Transmutation Circle";
        Listen(EventManager::AuraEntered, &TransmutationCirclePact::AuraEntered);
    }

private:
    void AuraEntered(AuraArgs& args) {
        Piece* piece = args.EventPiece.Get();
        // A freshly placed Opus fails here until it has been shot. The piece is dereferenced below
        // without a null test of its own, so this check must stay ahead of the payment.
        if (!RitualAuraTests::IsFiredOpus(piece) || !RitualAuraTests::IsRitual(args)) return;
        OnTriggered.Raise();
        if (PointManager* points = PointManager::Instance.Get())
            points->AddAlbedo(float(albedoCount.Evaluate(upgradeIndex)), piece->transform().Position(), false);
    }

    UpgradeableInt albedoCount{"1", {1, 2, 3, 8}};
};

SOULSHOT_REGISTER(Pact, TransmutationCirclePact);
