#include <algorithm>
#include <vector>

#include "engine/services/Random.h"
#include "game/board/GameBoard.h"
#include "game/core/EventManager.h"
#include "game/core/Piece.h"
#include "game/enemies/Enemy.h"
#include "game/pacts/Pact.h"
#include "game/pacts/bolt/PactBolts.h"

// Every bolt strikes harder, and every bolt from a set spot flies straight at a random enemy piece, its speed growing
// with the distance.
class SpatialOmnisciencePact : public Pact {
public:
    static constexpr float StrengthFactor = 1.2f;

    void RegisterPact(Owner* owner) override {
        Pact::RegisterPact(owner);
        PactName = "Spatial Omniscience";
        Listen(EventManager::BoltCreated, &SpatialOmnisciencePact::BoltCreated);
    }

private:
    void BoltCreated(BoltCreatedArgs& args) {
        args.Strength *= StrengthFactor;
        OnTriggered.Raise();
        const GameBoard* board = GameBoard::Instance.Get();
        if (!board) return;
        std::vector<Piece*> targets = board->GetPieces(Enemy::Instance.Get());
        // A bolt that starts in its source piece (a chain's) would be aimed at nothing and idle to its safety time.
        std::erase(targets, args.SourcePiece.Get());
        if (targets.empty()) return;
        const std::size_t aimed = std::min(args.Positions.size(), args.Directions.size());
        for (std::size_t i = 0; i < aimed; ++i) {
            const Piece* target = targets[std::size_t(engine::Random::Instance().Range(0, int(targets.size())))];
            if (!args.Positions[i]) {
                args.Directions[i].reset();
                continue;
            }
            // The raw difference, not a unit vector: a farther target is flown at faster.
            const glm::vec3 toTarget = target->transform().Position() - *args.Positions[i];
            if (PactBolts::SafeNormalize(toTarget) == glm::vec3(0.0f)) continue;  // on the spot: the aim stays
            args.Directions[i] = toTarget;
        }
    }
};

SOULSHOT_REGISTER(Pact, SpatialOmnisciencePact);
