/*
 * Runs one round as a coroutine: player and enemy turns alternate until both piece counts reach
 * zero, then the board is emptied and the content hidden. Each turn raises its start event, awaits
 * the registered start routines, plays, awaits the end routines, cleans the board and raises its
 * end event. The piece counts and the turn number are shared members that listeners may change
 * between steps, so the loop reads them afresh each time. Registered routines are matched by
 * address and handle together, which lets the list change while a walk over it is suspended.
 */
#include "game/core/Game.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "game/core/EventManager.h"
#include "game/board/GameBoard.h"
#include "game/board/GameBoardGenerator.h"
#include "game/core/Player.h"
#include "game/enemies/Enemy.h"
#include "game/presentation/GameUI.h"

void Game::Awake() { Instance = this; }

void Game::Start() {
    if (gameContent) gameContent->SetActive(false);
}

// The text is stored even when there is no UI to show it.
void Game::SetGameState(const std::string& text) {
    GameStateText = text;
    if (GameUI* ui = GameUI::Instance.Get()) ui->SetGameState(text);
}

// With 3 pieces each the order is P E P E P E, and the seventh pass finds both counts at zero and
// cleans up. With 3 shots against 1 enemy piece it is P E P P.
engine::Routine Game::TurnLoop() {
    if (gameContent) gameContent->SetActive(true);
    TurnNumber = 1;
    Level += 1;
    PlayerPiecesLeft = PlayerPiecesPerRound;
    EnemyPiecesLeft = EnemyPiecesPerRound;

    if (ritualSourceTest && ritualSourceTest()) {
        if (auto* board = GameBoard::Instance.Get(); board && board->Generator)
            board->Generator->CreateRitualAura(nullptr, RitualAuraRadius, true);
    }

    co_await engine::WaitForSeconds(RoundStartDelay);

    for (;;) {
        if (PlayerPiecesLeft > 0) {
            co_await PlayerTurn();
            // A player turn and the enemy turn after it share one number. EnemyTurn advances it at
            // its end, so it is advanced here only when no enemy turn follows.
            if (EnemyPiecesLeft >= 1) co_await EnemyTurn();
            else TurnNumber += 1;
        } else if (EnemyPiecesLeft < 1) {
            SetGameState("");
            co_await CleanUp();
            co_return;
        } else {
            co_await EnemyTurn();
        }
    }
}

engine::Routine Game::PlayerTurn() {
    {
        TurnArgs args;
        args.TurnOwner = Player.Get();
        args.TurnCount = TurnNumber;
        args.PieceCount = 1;
        // Tested before the shot is taken off the count, so the last shot shows as 1 here and as 0
        // in the TurnEnded record below.
        args.LastTurn = PlayerPiecesLeft == 1;
        EventManager::RaiseGuarded(EventManager::TurnStarted, EventManager::TurnStartedError, args);
    }
    SetGameState("PLAYER TURN");
    co_await TurnRoutines_Start(Player.Get());
    // Without a player the shot is still deducted below, so the round can reach its end.
    if (auto* player = Player.Get()) co_await player->PlayerTurn();
    else engine::Log::Error("The match has no player; the shot is skipped.");

    TurnActive = true;
    PlayerPiecesLeft -= 1;
    co_await WaitForSettledBoard();
    TurnActive = false;

    co_await TurnRoutines_End(Player.Get());
    co_await engine::WaitForSeconds(TurnEndDelay);
    if (auto* board = GameBoard::Instance.Get()) board->CleanupBoard();
    {
        TurnArgs args;
        args.TurnOwner = Player.Get();
        args.TurnCount = TurnNumber;
        args.PieceCount = 1;
        args.LastTurn = PlayerPiecesLeft == 0;
        EventManager::RaiseGuarded(EventManager::TurnEnded, EventManager::TurnEndedError, args);
    }
}

engine::Routine Game::EnemyTurn() {
    // Held for the whole turn: listeners of TurnStarted set how many pieces the enemy plays.
    TurnArgs held;
    held.TurnOwner = Enemy::Instance;
    held.TurnCount = TurnNumber;
    held.PieceCount = 1;
    EventManager::TurnStarted.Raise(held);
    SetGameState("ENEMY TURN");
    co_await TurnRoutines_Start(Enemy::Instance.Get());

    // PieceCount is read again on each pass, and EnemyPiecesLeft caps it: a count of 5 with 2
    // pieces left plays 2 and stops.
    for (int j = 0; j < held.PieceCount; ++j) {
        co_await engine::WaitForSeconds(EnemyPieceInterval);
        const int before = EnemyPiecesLeft;
        // A listener may have emptied the count already: take nothing rather than go below zero.
        if (before <= 0) break;
        EnemyPiecesLeft = before - 1;
        if (before == 1) break;
    }

    co_await TurnRoutines_End(Enemy::Instance.Get());
    co_await engine::WaitForSeconds(TurnEndDelay);
    if (auto* board = GameBoard::Instance.Get()) board->CleanupBoard();
    {
        TurnArgs args;
        args.TurnOwner = Enemy::Instance;
        args.TurnCount = TurnNumber;
        args.PieceCount = 1;
        args.LastTurn = false;
        EventManager::TurnEnded.Raise(args);
    }
    TurnNumber += 1;
}

// A missing board counts as at rest, so a turn waiting on it cannot hang.
bool Game::BoardAtRest() const {
    auto* board = GameBoard::Instance.Get();
    return !board || board->BoardState == BoardState::PIECES_STATIONARY;
}

bool Game::NothingPending() const {
    auto* board = GameBoard::Instance.Get();
    auto* generator = board ? board->Generator.Get() : nullptr;
    if (!generator) return true;
    return generator->ImpendingBursts < 1 && generator->ImpendingSummons < 1 && generator->ImpendingPulses < 1 &&
           !generator->AnyBoltAlive();
}

// Waits until nothing moves and no burst, summon, pulse or bolt is outstanding, then lets two
// frame ends pass. If the board is moving again by then, the whole wait starts over.
engine::Routine Game::WaitForSettledBoard() {
    for (;;) {
        while (!(BoardAtRest() && NothingPending())) co_await engine::NextFrame();
        // A piece knocked on by something that fires at the end of a frame must not end the turn early.
        co_await engine::WaitForEndOfFrame();
        co_await engine::WaitForEndOfFrame();
        if (BoardAtRest()) co_return;
    }
}

engine::Routine Game::CleanUp() {
    co_await engine::WaitForSeconds(CleanUpDelay);
    SetGameState("");
    if (auto* board = GameBoard::Instance.Get()) {
        board->EmptyBoard();
        if (board->Generator) board->Generator->Clear();
    }
    if (gameContent) gameContent->SetActive(false);
}

// The cast gives null for a routine that is not an engine object; its handle is then empty, it
// never counts as dead, and its owner must unregister it before destroying it.
engine::Handle<engine::Object> Game::ObjectOf(IRoutine* routine) {
    return engine::Handle<engine::Object>(dynamic_cast<engine::Object*>(routine));
}

void Game::DropDeadTurnRoutines() {
    std::erase_if(turnRoutines, [](const TurnRoutine& r) { return r.Dead(); });
}

void Game::RegisterTurnRoutine(IRoutine* routine, RoutineData data) {
    if (!routine) return;
    DropDeadTurnRoutines();
    if (IsTurnRoutineRegistered(routine)) {
        engine::Log::Error("A turn routine is already registered; the second registration is ignored.");
        return;
    }
    turnRoutines.push_back(TurnRoutine{routine, ObjectOf(routine), std::move(data)});
}

void Game::UnregisterTurnRoutine(IRoutine* routine) {
    const engine::Handle<engine::Object> object = ObjectOf(routine);
    // Entries whose object is gone are swept out in the same pass.
    std::erase_if(turnRoutines, [&](const TurnRoutine& r) { return r.Dead() || r.Is(routine, object); });
}

bool Game::IsTurnRoutineRegistered(IRoutine* routine) const {
    const engine::Handle<engine::Object> object = ObjectOf(routine);
    return std::any_of(turnRoutines.begin(), turnRoutines.end(),
                       [&](const TurnRoutine& r) { return !r.Dead() && r.Is(routine, object); });
}

engine::Routine Game::TurnRoutines_Start(Owner* owner) {
    co_await RunTurnRoutines(owner, RoutineType::OWNER_TURN_START, RoutineType::EVERY_TURN_START);
}

engine::Routine Game::TurnRoutines_End(Owner* owner) {
    co_await RunTurnRoutines(owner, RoutineType::OWNER_TURN_END, RoutineType::EVERY_TURN_END);
}

// Runs matching routines one after another in registration order, each finishing before the next
// begins.
engine::Routine Game::RunTurnRoutines(Owner* owner, RoutineType ownerType, RoutineType everyType) {
    DropDeadTurnRoutines();
    // A routine registered during the walk waits for the next walk; one unregistered or destroyed during it is
    // skipped.
    const std::vector<TurnRoutine> snapshot = turnRoutines;
    for (const auto& entry : snapshot) {
        // Looked up again for each entry because an awaited routine may have changed the list,
        // which would invalidate any iterator kept from before.
        auto current = std::find_if(turnRoutines.begin(), turnRoutines.end(),
                                    [&](const TurnRoutine& r) { return r.Is(entry.routine, entry.object); });
        if (current == turnRoutines.end() || current->Dead()) continue;
        const RoutineData data = current->data;
        // The owner is compared only for the owner-specific type; an every-turn routine runs
        // whoever's turn it is.
        const bool matches =
            (data.RoutineType == ownerType && data.RoutineOwner == owner) || data.RoutineType == everyType;
        if (matches) co_await current->routine->Routine();
    }
}
