#include <algorithm>

#include "game/core/EventManager.h"
#include "game/pacts/Pact.h"
#include "game/pacts/PactPieces.h"
#include "game/pacts/UpgradeableFloat.h"

// Each void elimination lets the Opus slide further for the rest of the turn: its resistance factor drops by the
// parameter, down to 0.4, and goes back to 1 when the next turn starts.
class DarkHarvestPact : public Pact {
public:
    static constexpr float LowestMultiplier = 0.4f;

    DarkHarvestPact() { AddParameter(resistance); }

    void RegisterPact(Owner* owner) override {
        Pact::RegisterPact(owner);
        PactName = "Dark Harvest";
        Listen(EventManager::PieceFired, &DarkHarvestPact::PieceFired);
        Listen(EventManager::PostEliminated, &DarkHarvestPact::PostEliminated);
        Listen(EventManager::TurnStarted, &DarkHarvestPact::TurnStarted);
    }

private:
    void PieceFired(PieceFiredArgs& args) {
        Piece* piece = args.Piece.Get();
        if (opus || !piece || !PactPieces::IsOpus(*piece)) return;
        opus = piece;
        opusStored = true;
        piece->Parameters->ResistanceMultipliers.push_back(currentMultiplier);
        piece->Parameters->RecalculateResistance();
    }

    void TurnStarted(TurnArgs&) {
        Piece* piece = opus.Get();
        if (!piece) return;
        PactPieces::SwapResistanceMultiplier(*piece->Parameters, currentMultiplier, 1.0f);
        currentMultiplier = 1.0f;
    }

    void PostEliminated(PostEliminatedArgs& args) {
        if (args.Method != PieceEliminationMethod::VOID || !opusStored) return;
        const float step = resistance.Evaluate(upgradeIndex) / 100.0f;
        const float previous = currentMultiplier;
        currentMultiplier = std::max(currentMultiplier - step, LowestMultiplier);
        // The lowered factor also carries over to an Opus not yet fired, when the stored one is gone.
        if (Piece* piece = opus.Get()) PactPieces::SwapResistanceMultiplier(*piece->Parameters, previous, currentMultiplier);
        OnTriggered.Raise();
    }

    UpgradeableFloat resistance{"1", {2.0f, 3.0f, 4.0f, 5.0f}};  // hundredths of the resistance factor
    engine::Handle<Piece> opus;
    bool opusStored = false;  // an Opus was fired since the pact was made
    float currentMultiplier = 1.0f;
};

SOULSHOT_REGISTER(Pact, DarkHarvestPact);
