#include <glm/geometric.hpp>

#include "engine/physics/Rigidbody.h"
#include "game/core/EventManager.h"
#include "game/core/GameResources.h"
#include "game/core/PieceParameters.h"
#include "game/core/PieceSide.h"
#include "game/pacts/Pact.h"

// A wall hit of the Opus may turn it feverish.
class VomitousStumblePact : public Pact {
public:
    static constexpr float FeverChance = 0.25f;  // per Opus wall hit

    void RegisterPact(Owner* owner) override {
        Pact::RegisterPact(owner);
        PactName = "Vomitous Stumble";
        Listen(EventManager::WallHit, &VomitousStumblePact::WallHit);
    }

private:
    void WallHit(WallHitArgs& args) {
        Piece* piece = args.Piece.Get();
        if (!IsOpusPiece(piece)) return;
        GameResources* resources = GameResources::Instance.Get();
        if (!resources || !resources->PercentageChance(ChanceType::POSITIVE, FeverChance)) return;
        OnTriggered.Raise();
        const float speedBefore = BodySpeed(*piece);
        piece->Parameters->AddStatusInstance(PieceStatus::FEVERISH, 1);
        // The empty change announces the status once more, and with it the one charge's speed is given again: an
        // Opus that was not feverish stumbles off with twice the fever's push.
        piece->Parameters->AddStatusInstance(PieceStatus::FEVERISH, 0);
        // The bounce replaces the body's velocity with the record's, so the push rides on the bounce.
        const float gained = BodySpeed(*piece) - speedBefore;
        const float bounce = glm::length(args.NewVelocity);
        if (gained > 0.0f && bounce > 0.0f) args.NewVelocity *= (bounce + gained) / bounce;
    }
    static float BodySpeed(const Piece& piece) { return piece.RB ? glm::length(piece.RB->Velocity()) : 0.0f; }
};

SOULSHOT_REGISTER(Pact, VomitousStumblePact);
