#pragma once
#include "game/modifiers/Domain.h"

// The base of the domains that trade the run's gold rules: when a run starts they set the purse (on a new run only:
// a continued run keeps the gold it saved) and, on every start, the three multipliers of the gold the run earns.
class GoldRulesDomain : public Domain {
public:
    struct GoldRules {
        int StartingGold;           // gold a new run starts with
        int BaseMultiplier;         // of the enemy gold
        int ChrysopoeiaMultiplier;  // of the gold for beating the goal by far
        int InterestMultiplier;
    };

    explicit GoldRulesDomain(GoldRules rules) : rules(rules) {}

    void RegisterDomain(Owner* owner) override;
    void GameStarted(bool load);

private:
    GoldRules rules;
};
