/*
 * Applies the stored rules when a game starts: the purse on a new run only, the three multipliers
 * on a loaded one as well.
 */
#include "game/modifiers/domains/GoldRulesDomain.h"

#include "game/core/EventManager.h"
#include "game/core/PointManager.h"

void GoldRulesDomain::RegisterDomain(Owner* owner) {
    Domain::RegisterDomain(owner);
    Listen(EventManager::GameStarted, this, &GoldRulesDomain::GameStarted);
}

void GoldRulesDomain::GameStarted(bool load) {
    PointManager* points = PointManager::Instance.Get();
    if (!points) return;
    // Emptying the purse counts as gold spent, as any loss of gold does.
    if (!load) {
        // Emptied first so the old balance doesn't add to the new: with 30 held and a rule of 150,
        // the purse goes to 0, then 150.
        points->AddCoins(-points->CoinCount);
        points->AddCoins(rules.StartingGold);
    }
    points->BaseMultiplier = rules.BaseMultiplier;
    points->ChrysopoeiaMultiplier = rules.ChrysopoeiaMultiplier;
    points->InterestMultiplier = rules.InterestMultiplier;
}
