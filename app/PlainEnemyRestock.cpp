/*
 * Listens for turn starts while the component lives and, on the player's turn, asks the board's
 * generator for a batch of pieces.
 */
#include "app/PlainEnemyRestock.h"

#include <optional>
#include <vector>

#include "game/core/EventManager.h"
#include "game/board/GameBoard.h"
#include "game/board/GameBoardGenerator.h"
#include "game/core/Player.h"
#include "game/enemies/Enemy.h"

void PlainEnemyRestock::Start() { EventManager::TurnStarted.Subscribe(this, &PlainEnemyRestock::OnTurnStarted); }

void PlainEnemyRestock::OnDestroy() { EventManager::TurnStarted.Unsubscribe(this, &PlainEnemyRestock::OnTurnStarted); }

void PlainEnemyRestock::OnTurnStarted(TurnArgs& args) {
    // The owner is tested for null first: a turn without an owner would otherwise compare equal to
    // a missing Player.
    if (!Enemy::Instance || !args.TurnOwner || args.TurnOwner.Get() != Player::Instance.Get()) return;
    GameBoard* board = GameBoard::Instance.Get();
    GameBoardGenerator* generator = board ? board->Generator.Get() : nullptr;
    if (!generator) return;
    std::vector<SummonSource> sources;
    sources.push_back(SummonSource::RESTOCK);
    generator->Summon(0, restockCount, std::move(sources), 0.0f, std::nullopt, ordainCount);
}
