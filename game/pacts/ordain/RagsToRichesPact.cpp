#include "game/core/EventManager.h"
#include "game/core/GameResources.h"
#include "game/pacts/Pact.h"
#include "game/pacts/PactPieces.h"
#include "game/pacts/UpgradeableFloat.h"

// Each time the round's first fired piece of the player strikes an ordained piece, it may grow a little, to about
// twice its size; its collider grows with it.
class RagsToRichesPact : public Pact {
public:
    static constexpr float Growth = 0.1f;    // local scale added per axis
    static constexpr float MaxScale = 2.0f;  // local scale

    RagsToRichesPact() { AddParameter(chance); }

    void RegisterPact(Owner* owner) override {
        Pact::RegisterPact(owner);
        PactName = "Rags To Riches";
        Listen(EventManager::PieceFired, &RagsToRichesPact::PieceFired);
        Listen(EventManager::PieceHit, &RagsToRichesPact::PieceHit);
    }

private:
    void PieceFired(PieceFiredArgs& args) {
        Piece* piece = args.Piece.Get();
        if (!opusPiece && piece && PactPieces::IsPlayers(*piece)) opusPiece = piece;
    }

    void PieceHit(PieceHitArgs& args) {
        Piece* opus = opusPiece.Get();
        if (!opus || args.Piece.Get() != opus || !PactPieces::IsOrdained(args.PieceHit.Get())) return;
        GameResources* resources = GameResources::Instance.Get();
        if (!resources || !resources->PercentageChance(ChanceType::POSITIVE, chance.Evaluate(upgradeIndex) / 100.0f))
            return;
        OnTriggered.Raise();
        engine::Transform& t = opus->transform();
        const glm::vec3 scale = t.LocalScale();
        // A step past the cap is allowed once; the next success sets it back to the cap.
        t.SetLocalScale(scale.x < MaxScale ? scale + glm::vec3(Growth) : glm::vec3(MaxScale));
    }

    UpgradeableFloat chance{"1", {15.0f, 20.0f, 25.0f, 40.0f}};  // percent
    engine::Handle<Piece> opusPiece;
};

SOULSHOT_REGISTER(Pact, RagsToRichesPact);
