#include "engine/services/Random.h"
#include "game/core/EventManager.h"
#include "game/core/Game.h"
#include "game/core/Piece.h"
#include "game/pacts/Pact.h"
#include "game/pacts/PactPieces.h"
#include "game/pacts/UpgradeableInt.h"
#include "game/pacts/bolt/PactBolts.h"

// Every wall hit of a player's piece during the shot throws bolts back off the wall, fanned about its normal.
class ShrapnelPact : public Pact {
public:
    static constexpr float Spread = 35.0f;  // degrees either side of the wall's normal

    ShrapnelPact() { AddParameter(boltCount); }

    void RegisterPact(Owner* owner) override {
        Pact::RegisterPact(owner);
        PactName = "Shrapnel";
        Listen(EventManager::WallHit, &ShrapnelPact::WallHit);
    }

private:
    void WallHit(WallHitArgs& args) {
        const Piece* piece = args.Piece.Get();
        const Game* game = Game::Instance.Get();
        if (!piece || !game || !game->TurnActive || !PactPieces::IsPlayers(*piece)) return;
        const int count = boltCount.Evaluate(upgradeIndex);
        const glm::vec3 flatNormal(args.Normal.x, 0.0f, args.Normal.z);
        PactBolts::Optionals directions;
        for (int i = 0; i < count; ++i)
            directions.emplace_back(PactBolts::SafeNormalize(
                PactBolts::RotateAboutY(flatNormal, engine::Random::Instance().Range(-Spread, Spread))));
        OnTriggered.Raise();
        // No source piece: a bolt may strike the piece it starts in.
        PactBolts::Volley(count, PactBolts::Optionals(std::size_t(count), piece->transform().Position()), directions);
    }

    UpgradeableInt boltCount{"1", {4, 5, 6, 7}};
};

SOULSHOT_REGISTER(Pact, ShrapnelPact);
