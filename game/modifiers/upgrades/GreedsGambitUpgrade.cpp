/*
 * Rolls once, then adds either the current coin count or its negative, plays the matching sounds
 * and ends with the base routine. Points and sound are each optional, so a missing one does not
 * stop the other.
 */
#include "engine/core/ClassRegistry.h"
#include "game/core/GameResources.h"
#include "game/core/PointManager.h"
#include "game/modifiers/Upgrade.h"
#include "game/core/EffectPlayer.h"

// Double or nothing on the player's gold, at once.
class GreedsGambitUpgrade : public Upgrade {
public:
    static constexpr float WinChance = 0.5f;  // fraction 0..1

    engine::Routine ApplyUpgrade() override {
        GameResources* resources = GameResources::Instance.Get();
        // Without GameResources there is no roll and the gamble counts as lost.
        const bool won = resources && resources->PercentageChance(ChanceType::POSITIVE, WinChance);
        PointManager* points = PointManager::Instance.Get();
        EffectPlayer* fx = EffectPlayer::Current.Get();
        if (won) {
            // With 6 coins held, a win adds 6 more and a loss adds -6.
            if (points) points->AddCoins(points->CoinCount);
            if (fx) {
                fx->PlaySFX("HappyChord", 1.0f);
                fx->PlaySFX("Cash3", 1.0f);
            }
        } else {
            if (points) points->AddCoins(-points->CoinCount);
            if (fx) fx->PlaySFX("PactSkip", 1.0f);
        }
        co_await Upgrade::ApplyUpgrade();
    }
};

SOULSHOT_REGISTER(Upgrade, GreedsGambitUpgrade);
