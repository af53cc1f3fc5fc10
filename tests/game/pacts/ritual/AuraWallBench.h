#pragma once
// The pact bench with what the ritual, wall and status pacts' tests share: the player's pieces, turn starts and
// ends, and chance rolls decided by the test.
#include <vector>

#include "game/core/EventManager.h"
#include "game/core/PieceParameters.h"
#include "tests/game/pacts/PactBench.h"

class AuraWallBench : public PactBench {
protected:
    // Decides the chance rolls asked for through the bus: each is won or lost as scripted (lost once the script runs
    // out), and the chance each asked for is kept.
    class ChanceScript {
    public:
        ~ChanceScript() { Stop(); }
        void Script(std::vector<bool> outcomes) {
            Stop();
            scripted = std::move(outcomes);
            Asked.clear();
            EventManager::PercentageChance.Subscribe(engine::ListenerKey(this), [this](PercentageChanceArgs& a) {
                Asked.push_back(a.Chance);
                const bool win = Asked.size() <= scripted.size() && scripted[Asked.size() - 1];
                a.Chance = win ? 1.0f : -1.0f;
            });
        }
        void Stop() { EventManager::PercentageChance.Unsubscribe(engine::ListenerKey(this)); }

        std::vector<float> Asked;  // the chances asked for since the script began, in order

    private:
        std::vector<bool> scripted;
    };

    // A piece of the player's at pos, at rest; `fired` marks it as shot before.
    Piece* PlayerPiece(const glm::vec3& pos, bool opus = false, bool fired = false) {
        Piece* piece = MakePiece(pos, opus);
        piece->Parameters->Owner = player;
        piece->Parameters->DiesOffBoard = false;
        piece->TurnData->FiredEver = fired;
        return piece;
    }
    void StartTurn(bool playerTurn) {
        TurnArgs args = Turn(playerTurn);
        EventManager::TurnStarted.Raise(args);
    }
    void EndTurn(bool playerTurn) {
        TurnArgs args = Turn(playerTurn);
        EventManager::TurnEnded.Raise(args);
    }

    ChanceScript chances;  // decides the pacts' chance rolls
};
