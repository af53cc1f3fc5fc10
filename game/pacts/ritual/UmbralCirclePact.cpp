#include "game/core/EventManager.h"
#include "game/core/PointManager.h"
#include "game/pacts/Pact.h"
#include "game/pacts/ritual/RitualAuraTests.h"

// The fourth entry of the shot Opus into the ritual aura within one turn pays a Rubedo, and the count starts over.
class UmbralCirclePact : public Pact {
public:
    static constexpr int EntriesBeforePayment = 3;  // the payment comes on the entry after these

    void RegisterPact(Owner* owner) override {
        Pact::RegisterPact(owner);
        PactName = "Umbral Circle";
        Listen(EventManager::AuraEntered, &UmbralCirclePact::AuraEntered);
        Listen(EventManager::TurnStarted, &UmbralCirclePact::TurnStarted);
    }

private:
    void AuraEntered(AuraArgs& args) {
        if (!RitualAuraTests::IsRitual(args) || !RitualAuraTests::IsFiredOpus(args.EventPiece.Get())) return;
        const bool fourth = ritualCollisions == EntriesBeforePayment;
        ++ritualCollisions;
        if (!fourth) return;
        ritualCollisions = 0;
        OnTriggered.Raise();
        if (PointManager* points = PointManager::Instance.Get())
            points->AddRubedo(1.0f, args.Aura->transform().Position(), false);
    }
    // Either side's turn: only entries within one turn add up.
    void TurnStarted(TurnArgs&) { ritualCollisions = 0; }

    int ritualCollisions = 0;  // entries of the shot Opus this turn
};

SOULSHOT_REGISTER(Pact, UmbralCirclePact);
