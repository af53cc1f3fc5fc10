#include <glm/geometric.hpp>

#include "engine/core/Handle.h"
#include "game/core/EventManager.h"
#include "game/core/Piece.h"
#include "game/core/PieceParameters.h"
#include "game/core/PointManager.h"
#include "game/pacts/Pact.h"

// A viscous Opus pays Albedo for every short stretch it travels, in a turn or not. Nothing in the game gives viscous
// charges yet (the viscous aura changes resistance directly), so this waits for content that does.
class PitLordPact : public Pact {
public:
    static constexpr float UnitsPerDistance = 10.0f;  // travel units counted per unit of distance
    static constexpr float UnitsPerPayment = 1.0f;    // paid once the count is past this
    static constexpr float AlbedoPerPayment = 4.0f;

    void RegisterPact(Owner* owner) override {
        Pact::RegisterPact(owner);
        PactName = "Pit Lord";
        Listen(EventManager::PieceFired, &PitLordPact::PieceFired);
    }

    void Tick() override {
        Piece* piece = opusPiece.Get();
        if (!piece) return;
        const glm::vec3 position = piece->transform().Position();
        if (piece->Parameters && piece->Parameters->IsViscous()) {
            unitsTraveled += glm::distance(position, posLastTick) * UnitsPerDistance;
            if (unitsTraveled > UnitsPerPayment) {
                if (PointManager* points = PointManager::Instance.Get())
                    points->AddAlbedo(AlbedoPerPayment, position, true);
                OnTriggered.Raise();
                unitsTraveled = 0.0f;  // the excess is dropped
            }
        }
        posLastTick = position;
    }

private:
    // Follows the first piece fired after registration, and the next one once that is gone.
    void PieceFired(PieceFiredArgs& args) {
        Piece* piece = args.Piece.Get();
        if (opusPiece || !piece) return;
        opusPiece = piece;
        unitsTraveled = 0.0f;
        posLastTick = piece->transform().Position();
    }

    engine::Handle<Piece> opusPiece;  // referred to, not owned
    float unitsTraveled = 0.0f;
    glm::vec3 posLastTick{0.0f};
};

SOULSHOT_REGISTER(Pact, PitLordPact);
