/*
 * Two independent listeners do the work: one edits the strength in the creation event's record,
 * the other ordains the piece a bolt hits.
 */
#include "game/core/EventManager.h"
#include "game/core/Piece.h"
#include "game/core/PieceParameters.h"
#include "game/pacts/Pact.h"
#include "game/pacts/ignite/PactIgnition.h"

// Every bolt volley, whoever makes it, pushes with half its strength; what a bolt strikes becomes ordained.
class AtrophicSceptrePact : public Pact {
public:
    static constexpr float StrengthFactor = 0.5f;

    void RegisterPact(Owner* owner) override {
        Pact::RegisterPact(owner);
        PactName = "Atrophic Sceptre";
        Listen(EventManager::BoltCreated, &AtrophicSceptrePact::BoltCreated);
        Listen(EventManager::BoltHit, &AtrophicSceptrePact::BoltHit);
    }

private:
    // Scaling in place lets factors from several listeners combine in any order: 10 becomes 5, or
    // 6 with another listener's 1.2.
    void BoltCreated(BoltCreatedArgs& args) { args.Strength *= StrengthFactor; }

    void BoltHit(BoltHitArgs& args) {
        Piece* piece = args.HitPiece.Get();
        // Rejects a hit without a piece too, and guarantees Parameters for the next line.
        if (!PactIgnition::IsLive(piece)) return;
        piece->Parameters->AddStatusInstance(PieceStatus::ORDAINED, 1);
        OnTriggered.Raise();
    }
};

SOULSHOT_REGISTER(Pact, AtrophicSceptrePact);
