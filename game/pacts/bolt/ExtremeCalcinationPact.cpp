#include <unordered_map>

#include "engine/core/Handle.h"
#include "game/core/EventManager.h"
#include "game/core/Piece.h"
#include "game/core/Player.h"
#include "game/core/PointManager.h"
#include "game/pacts/Pact.h"
#include "game/pacts/PactPieces.h"
#include "game/pacts/UpgradeableInt.h"

// An enemy piece knocked out after bursts pushed it pays Albedo for every burst that did, counted from the start
// of the player's turn; eaten pieces pay nothing.
class ExtremeCalcinationPact : public Pact {
public:
    ExtremeCalcinationPact() { AddParameter(albedoGain); }

    void RegisterPact(Owner* owner) override {
        Pact::RegisterPact(owner);
        PactName = "Extreme Calcination";
        Listen(EventManager::PostEliminated, &ExtremeCalcinationPact::PostEliminated);
        Listen(EventManager::TurnStarted, &ExtremeCalcinationPact::TurnStarted);
        Listen(EventManager::PostBurst, &ExtremeCalcinationPact::PostBurst);
    }

private:
    void PostEliminated(PostEliminatedArgs& args) {
        Piece* piece = args.Piece.Get();
        if (!piece || PactPieces::IsPlayers(*piece)) return;
        if (args.Method == PieceEliminationMethod::GLUTTON || args.Method == PieceEliminationMethod::GLUTTON_AURA) return;
        auto it = burstCounts.find(args.Piece);
        if (it == burstCounts.end()) return;
        if (PointManager* points = PointManager::Instance.Get())
            points->AddAlbedo(float(albedoGain.Evaluate(upgradeIndex) * it->second), piece->transform().Position());
    }
    void TurnStarted(TurnArgs& args) {
        const Player* player = Player::Instance.Get();
        if (player && args.TurnOwner.Get() == static_cast<const Owner*>(player)) burstCounts.clear();
    }
    void PostBurst(PostBurstArgs& args) {
        for (const PieceRef& piece : args.Pieces)
            if (piece) ++burstCounts[piece];
    }

    UpgradeableInt albedoGain{"1", {1, 2, 3, 4}};
    // Keyed by handle, which tells a new piece made where a knocked-out one stood from the old one.
    std::unordered_map<engine::Handle<Piece>, int> burstCounts;
};

SOULSHOT_REGISTER(Pact, ExtremeCalcinationPact);
