#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "game/core/IRoutine.h"
#include "game/core/RoutineData.h"

class Owner;
class Player;

// One round of alternating player and enemy turns on the match board, from its set-up to its clean-up.
class Game : public engine::Component {
public:
    static inline engine::Handle<Game> Instance;

    int PlayerPiecesLeft = 0;  // shots left this round
    int EnemyPiecesLeft = 0;   // enemy pieces left this round
    int Level = 0;             // rounds started since the scene began
    engine::Handle<::Player> Player;
    int PlayerPiecesPerRound = 3;  // shots per round; set in the scene
    int EnemyPiecesPerRound = 3;   // enemy pieces per round; set in the scene
    int TurnNumber = 1;
    bool TurnActive = false;  // from the end of the shot's release until the board has settled
    engine::Handle<engine::GameObject> gameContent;  // the match's visible content: shown only during a round

    // The centre state text the round shows ("PLAYER TURN", "ENEMY TURN", or empty).
    std::string GameStateText;

    // The turn-loop timings, seconds.
    static constexpr float RoundStartDelay = 0.4f;
    static constexpr float TurnEndDelay = 0.05f;
    static constexpr float EnemyPieceInterval = 0.05f;
    static constexpr float CleanUpDelay = 0.1f;
    static constexpr float RitualAuraRadius = 4.0f;  // tenths of a unit

    bool GameActive() const { return gameContent && gameContent->ActiveSelf(); }

    void Awake() override;
    void Start() override;

    engine::Routine TurnLoop();
    engine::Routine CleanUp();

    // A routine is registered at most once at a time; a second registration is refused.
    void RegisterTurnRoutine(IRoutine* routine, RoutineData data);
    void UnregisterTurnRoutine(IRoutine* routine);
    bool IsTurnRoutineRegistered(IRoutine* routine) const;
    engine::Routine TurnRoutines_Start(Owner* owner);
    engine::Routine TurnRoutines_End(Owner* owner);

    // Whether a registered source pact carries the ritual tag; the pact manager installs it. Without it no round
    // has a ritual aura.
    void SetRitualSourceTest(std::function<bool()> test) { ritualSourceTest = std::move(test); }

private:
    // A routine that is a scene object is known by its handle, so one built where a destroyed one was is a new
    // entry, and the destroyed one's entry is dropped. Any other routine is known by its address.
    struct TurnRoutine {
        IRoutine* routine = nullptr;
        engine::Handle<engine::Object> object;
        RoutineData data;
        bool Dead() const { return object.Address() && !object; }
        bool Is(const IRoutine* other, const engine::Handle<engine::Object>& otherObject) const {
            return routine == other && object == otherObject;
        }
    };
    static engine::Handle<engine::Object> ObjectOf(IRoutine* routine);
    void DropDeadTurnRoutines();

    engine::Routine PlayerTurn();
    engine::Routine EnemyTurn();
    engine::Routine WaitForSettledBoard();
    engine::Routine RunTurnRoutines(Owner* owner, RoutineType ownerType, RoutineType everyType);
    bool BoardAtRest() const;
    bool NothingPending() const;
    void SetGameState(const std::string& text);

    std::vector<TurnRoutine> turnRoutines;  // in registration order
    std::function<bool()> ritualSourceTest;
};
