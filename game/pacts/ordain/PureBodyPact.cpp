/*
 * Two independent listeners share no state: one changes the resistance of a fired Opus, the other
 * pays at the start of a turn. Neither effect depends on an upgrade level.
 */
#include "game/core/EventManager.h"
#include "game/core/PointManager.h"
#include "game/pacts/Pact.h"
#include "game/pacts/PactPieces.h"

// Eases every Opus for good from its first shot, and opens each round's first player turn with a Rubedo.
class PureBodyPact : public Pact {
public:
    static constexpr float OpusResistance = 0.8f;  // multiplier
    static constexpr float RubedoGain = 1.0f;

    void RegisterPact(Owner* owner) override {
        Pact::RegisterPact(owner);
        PactName = "Pure Body";
        Listen(EventManager::PieceFired, &PureBodyPact::PieceFired);
        Listen(EventManager::TurnStarted, &PureBodyPact::TurnStarted);
    }

private:
    void PieceFired(PieceFiredArgs& args) {
        Piece* piece = args.Piece.Get();
        if (!piece || !PactPieces::IsFirstShot(*piece) || !PactPieces::IsOpus(*piece)) return;
        // The multiplier joins the piece's list and is not taken out again here, so the first-shot
        // test above keeps later shots from stacking another 0.8. The recalculation has to follow
        // the push to take the new entry in.
        piece->Parameters->ResistanceMultipliers.push_back(OpusResistance);
        piece->Parameters->RecalculateResistance();
    }

    void TurnStarted(TurnArgs& args) {
        const Player* player = Player::Instance.Get();
        // The null test on player matters: without it, a turn with no owner would match a missing
        // player.
        if (args.TurnCount != 1 || !player || args.TurnOwner.Get() != static_cast<const Owner*>(player)) return;
        if (PointManager* points = PointManager::Instance.Get()) points->AddRubedo(RubedoGain, glm::vec3(0.0f), true);
        OnTriggered.Raise();
    }
};

SOULSHOT_REGISTER(Pact, PureBodyPact);
