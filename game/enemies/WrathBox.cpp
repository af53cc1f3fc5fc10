/*
 * Builds a single message of repeated letters and waits while the dialogue box shows it; a count
 * of 3 gives "AAA", and zero or less gives an empty text.
 */
#include "game/enemies/WrathBox.h"

#include <vector>

#include "engine/core/Handle.h"
#include "game/enemies/EnemyLines.h"
#include "game/presentation/EnemyScreen.h"
#include "game/presentation/GameUI.h"

engine::Routine WrathBox::Scream(std::string name, int letters, std::string portrait) {
    const engine::Handle<EnemyScreen> box(GameUI::Instance ? GameUI::Instance->EnemyScreen.Get() : nullptr);
    if (!box) co_return;
    EnemyMessage line = EnemyLines::Line(Letters(letters), portrait);
    // Set after Line has built the message, so these two values win over whatever it filled in.
    line.ClickToContinue = false;
    line.ExpireTime = ExpireSeconds;
    std::vector<EnemyMessage> lines(1, line);
    co_await box->DisplayMessageRoutine(std::move(name), std::move(lines), true, true, GameLevel::WRATH);
}
