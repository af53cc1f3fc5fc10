#include "game/core/EventManager.h"
#include "game/core/PointManager.h"
#include "game/pacts/Pact.h"
#include "game/pacts/ShotTimer.h"
#include "game/pacts/UpgradeableInt.h"
#include "game/pacts/void/VoidAuras.h"

// Every half second the player's shot keeps the board moving, the pact flashes; when the fired piece is inside a
// void aura at that moment, it pays Albedo, once however many void auras overlap there.
class StargazerPact : public Pact {
public:
    static constexpr float Period = 0.5f;  // seconds of motion per payment

    StargazerPact() { AddParameter(albedoCount); }

    void RegisterPact(Owner* owner) override {
        Pact::RegisterPact(owner);
        PactName = "Stargazer";
        Listen(EventManager::PieceFired, &StargazerPact::PieceFired);
        Listen(EventManager::AuraEntered, &StargazerPact::AuraEntered);
        Listen(EventManager::AuraExited, &StargazerPact::AuraExited);
        Listen(EventManager::RoundStarted, &StargazerPact::RoundStarted);
    }

    void Tick() override {
        if (!shot.Elapsed(Period)) return;
        Piece* piece = shot.FiredPiece();
        if (voidAuraCount > 0)
            if (PointManager* points = PointManager::Instance.Get())
                points->AddAlbedo(float(albedoCount.Evaluate(upgradeIndex)), VoidAuras::PositionOf(piece), false);
        OnTriggered.Raise();
    }

private:
    void PieceFired(PieceFiredArgs& args) { shot.PieceFired(args); }

    // Whether the record is the fired piece crossing the edge of a void aura.
    bool FiredPieceAtVoidAura(const AuraArgs& args) const {
        const Piece* piece = args.EventPiece.Get();
        return piece && piece == shot.FiredPiece() && VoidAuras::IsVoidAura(args.Aura.Get());
    }

    void AuraEntered(AuraArgs& args) {
        if (FiredPieceAtVoidAura(args)) ++voidAuraCount;
    }
    void AuraExited(AuraArgs& args) {
        if (FiredPieceAtVoidAura(args)) --voidAuraCount;
    }
    void RoundStarted(RoundStartedArgs&) { voidAuraCount = 0; }

    UpgradeableInt albedoCount{"1", {1, 2, 3, 6}};
    ShotTimer shot;
    int voidAuraCount = 0;  // void auras the fired piece is inside
};

SOULSHOT_REGISTER(Pact, StargazerPact);
