#include <optional>

#include "game/core/EventManager.h"
#include "game/core/Piece.h"
#include "game/core/PointManager.h"
#include "game/pacts/Pact.h"

// Every fourth summoned piece of a round gives 1 Albedo, counted across summons and turns.
class AlmsPact : public Pact {
public:
    static constexpr int PiecesPerAlbedo = 4;

    void RegisterPact(Owner* owner) override {
        Pact::RegisterPact(owner);
        PactName = "Alms";
        Listen(EventManager::PostSummoned, &AlmsPact::PostSummoned);
        Listen(EventManager::RoundStarted, &AlmsPact::RoundStarted);
    }

private:
    void PostSummoned(PostSummonArgs& args) {
        // A piece that found no room still counts, as it was asked for; its Albedo then comes without a place.
        for (const PieceRef& entry : args.Pieces) {
            if (++summonCount < PiecesPerAlbedo) continue;
            summonCount = 0;
            OnTriggered.Raise();
            std::optional<glm::vec3> at;
            if (Piece* piece = entry.Get()) at = piece->transform().Position();
            if (PointManager* points = PointManager::Instance.Get()) points->AddAlbedo(1.0f, at);
        }
    }
    void RoundStarted(RoundStartedArgs&) { summonCount = 0; }

    int summonCount = 0;  // summoned pieces since the last Albedo
};

SOULSHOT_REGISTER(Pact, AlmsPact);
