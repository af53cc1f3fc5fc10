#include "game/core/EventManager.h"
#include "game/core/Player.h"
#include "game/core/PointManager.h"
#include "game/pacts/Pact.h"
#include "game/pacts/PactPieces.h"

// The sixth wall hit of the player's pieces within one of the player's turns pays a Rubedo, once a turn.
class PurificationPact : public Pact {
public:
    void RegisterPact(Owner* owner) override {
        Pact::RegisterPact(owner);
        PactName = "Purification";
        Listen(EventManager::WallHit, &PurificationPact::WallHit);
        Listen(EventManager::TurnEnded, &PurificationPact::TurnEnded);
    }

private:
    void WallHit(WallHitArgs& args) {
        Piece* piece = args.Piece.Get();
        if (!piece || !PactPieces::IsPlayers(*piece)) return;
        ++currentHits;
        if (currentHits < hitsNeededForRubedo || awardedRubedo) return;
        if (PointManager* points = PointManager::Instance.Get())
            points->AddRubedo(1.0f, piece->transform().Position(), true);
        OnTriggered.Raise();
        awardedRubedo = true;
    }
    void TurnEnded(TurnArgs& args) {
        if (!args.TurnOwner || args.TurnOwner.Get() != Player::Instance.Get()) return;
        currentHits = 0;
        awardedRubedo = false;
    }

    int hitsNeededForRubedo = 6;
    int currentHits = 0;         // the player's wall hits this turn
    bool awardedRubedo = false;  // this turn's Rubedo is paid
};

SOULSHOT_REGISTER(Pact, PurificationPact);
