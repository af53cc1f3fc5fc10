#pragma once
#include "engine/core/Component.h"
#include "game/core/EventArgs.h"

// The plain enemies' restock, until the enemies bring their own: at the start of each player turn the board's
// generator summons `restockCount` enemy pieces at free random spots, the first `ordainCount` of them Ordained.
class PlainEnemyRestock : public engine::Component {
public:
    int restockCount = 9;  // pieces a player turn
    int ordainCount = 2;   // of them Ordained

    void Start() override;
    void OnDestroy() override;

private:
    void OnTurnStarted(TurnArgs& args);
};
