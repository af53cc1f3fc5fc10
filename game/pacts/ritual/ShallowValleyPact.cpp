#include "game/core/EventManager.h"
#include "game/pacts/Pact.h"
#include "game/pacts/UpgradeableFloat.h"
#include "game/pacts/ritual/RitualAuraTests.h"

// Every entry of an Opus into the ritual aura grows it a little, until it is about twice its size.
class ShallowValleyPact : public Pact {
public:
    static constexpr float MaxScale = 2.0f;  // local scale at or past which it grows no more

    ShallowValleyPact() { AddParameter(sizeIncrease); }

    void RegisterPact(Owner* owner) override {
        Pact::RegisterPact(owner);
        PactName = "Shallow Valley";
        Listen(EventManager::AuraEntered, &ShallowValleyPact::AuraEntered);
    }

private:
    void AuraEntered(AuraArgs& args) {
        Piece* piece = args.EventPiece.Get();
        if (!RitualAuraTests::IsRitual(args) || !IsOpusPiece(piece)) return;
        engine::Transform& t = piece->transform();
        const glm::vec3 scale = t.LocalScale();
        // The cap is tested before the growth, so the last step may carry the scale a little past it.
        if (scale.x >= MaxScale) return;
        t.SetLocalScale(scale + glm::vec3(sizeIncrease.Evaluate(upgradeIndex) / 100.0f));
        OnTriggered.Raise();
    }

    UpgradeableFloat sizeIncrease{"1", {3.0f, 5.0f, 7.0f, 10.0f}};  // percent of the original size per entry
};

SOULSHOT_REGISTER(Pact, ShallowValleyPact);
