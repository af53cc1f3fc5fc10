#include "engine/services/Random.h"
#include "game/core/EventManager.h"
#include "game/core/PointManager.h"
#include "game/core/Piece.h"
#include "game/pacts/Pact.h"
#include "game/pacts/PactManager.h"

// Every elimination, bar one after an envy contact, draws a prize: nothing, Souls, Albedo or a Rubedo. Holding
// Loaded Dice tilts the draw toward the better prizes; the draw itself is plain, not a chance roll.
class PandorasBoxPact : public Pact {
public:
    static constexpr const char* LoadedDiceName = "Loaded Dice";

    // The upper ends of the nothing, Souls and Albedo bands of the draw; above them a Rubedo.
    struct Odds {
        float nothing, souls, albedo;
    };
    static constexpr Odds PlainOdds{0.42f, 0.82f, 0.99f};
    static constexpr Odds LoadedOdds{0.4f, 0.8f, 0.97f};

    void RegisterPact(Owner* owner) override {
        Pact::RegisterPact(owner);
        PactName = "Pandora's Box";
        Listen(EventManager::PostEliminated, &PandorasBoxPact::PostEliminated);
    }

private:
    void PostEliminated(PostEliminatedArgs& args) {
        const Piece* piece = args.Piece.Get();
        if (piece && piece->TurnData && piece->TurnData->LastContactMethod == PieceContactMethod::ENVY) return;
        // The Souls were paid before this record was raised; this changes nothing, as the box always did.
        args.SoulCount = 0.0f;
        const Odds odds = LoadedDiceHeld() ? LoadedOdds : PlainOdds;
        const float r = engine::Random::Instance().Value();
        PointManager* points = PointManager::Instance.Get();
        if (!points || r <= odds.nothing) return;
        std::optional<glm::vec3> at;
        if (piece) at = piece->transform().Position();
        if (r < odds.souls) points->AddSouls(20.0f, at);
        else if (r < odds.albedo) points->AddAlbedo(2.0f, at, true);
        else points->AddRubedo(1.0f, at, true);
    }

    static bool LoadedDiceHeld() {
        const PactManager* manager = PactManager::Instance.Get();
        if (!manager) return false;
        for (const Pact* pact : manager->RegisteredPacts)
            if (pact->PactName == LoadedDiceName) return true;
        return false;
    }
};

SOULSHOT_REGISTER(Pact, PandorasBoxPact);
