/*
 * Multiplies the three point counts when the player's last turn of the round ends and awards the
 * challenge if the product reaches the goal; the progress text is built from the same two numbers.
 */
#include "engine/core/ClassRegistry.h"
#include "game/core/EventManager.h"
#include "game/modifiers/Challenge.h"
#include "game/core/GameManager.h"
#include "game/core/PointManager.h"
#include "game/presentation/PointText.h"

// A wager: the round's last shot ends with Souls x Albedo x Rubedo at ten times the score to beat.
class BigSpenderChallenge : public Challenge {
public:
    static constexpr float GoalFactor = 10.0f;

    void Activate() override { Listen(EventManager::TurnEnded, this, &BigSpenderChallenge::TurnEnded); }

    void TurnEnded(TurnArgs& args) {
        if (IsPlayersTurnEnd(args) && args.LastTurn && Product() >= Goal()) AwardChallenge();
    }
    std::string GetProgress() const override {
        return PointText::AbbreviateInt(Product()) + "/" + PointText::AbbreviateInt(Goal());
    }

private:
    static float Product() {
        const PointManager* points = PointManager::Instance.Get();
        return points ? points->SoulCount * points->AlbedoCount * points->RubedoCount : 0.0f;
    }
    static float Goal() {
        const GameManager* game = GameManager::Instance.Get();
        // With a score to beat of 300 the goal is 3000, which 50 Souls, 10 Albedo and 6 Rubedo
        // just meet, since equality passes.
        return GoalFactor * (game ? game->ScoreToBeat : 0.0f);
    }
};

SOULSHOT_REGISTER(Challenge, BigSpenderChallenge);
