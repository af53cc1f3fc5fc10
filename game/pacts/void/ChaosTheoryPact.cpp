#include <algorithm>
#include <vector>

#include "engine/core/Time.h"
#include "engine/services/Random.h"
#include "game/board/GameBoard.h"
#include "game/core/EventManager.h"
#include "game/core/Game.h"
#include "game/core/GameResources.h"
#include "game/pacts/Pact.h"
#include "game/pacts/PactPieces.h"
#include "game/pacts/UpgradeableFloat.h"
#include "game/pacts/void/VoidAuras.h"

// While the Opus's shot is in motion, a short-lived void aura opens at a random spot of the board every half second
// (two at level 4); a turn's end closes them all.
class ChaosTheoryPact : public Pact {
public:
    static constexpr float Period = 0.5f;    // seconds of motion between openings
    static constexpr float Lifetime = 0.5f;  // seconds an aura stays open
    static constexpr float FullTurn = 6.2831855f;  // radians

    ChaosTheoryPact() { AddParameter(radius); }

    void RegisterPact(Owner* owner) override {
        Pact::RegisterPact(owner);
        PactName = "Chaos Theory";
        Listen(EventManager::PieceFired, &ChaosTheoryPact::PieceFired);
        Listen(EventManager::TurnStarted, &ChaosTheoryPact::TurnStarted);
        Listen(EventManager::TurnEnded, &ChaosTheoryPact::TurnEnded);
    }

    void Tick() override {
        const float dt = engine::Time::DeltaTime();
        const GameBoard* board = GameBoard::Instance.Get();
        const Game* game = Game::Instance.Get();
        if (firedPiece && board && board->BoardState == BoardState::PIECES_MOVING && game && game->TurnActive) {
            timer += dt;
            if (timer >= Period) {
                timer = 0.0f;
                OnTriggered.Raise();
                OpenAura(*board);
                if (upgradeIndex > 2) OpenAura(*board);
            }
        }
        if (roundEnded) return;
        for (std::size_t i = 0; i < times.size(); ++i) {
            times[i] -= dt;
            if (times[i] <= 0.0f) aurasToRemove.push_back(auras[i]);
        }
        for (const engine::Handle<Aura>& closing : aurasToRemove) {
            auto it = std::find(auras.begin(), auras.end(), closing);
            if (it == auras.end()) continue;
            times.erase(times.begin() + (it - auras.begin()));
            auras.erase(it);
            if (Aura* live = closing.Get()) live->Destroy();
        }
        aurasToRemove.clear();
    }

private:
    void OpenAura(const GameBoard& board) {
        VoidAura* aura = VoidAuras::CreateVoidAura(nullptr, radius.Evaluate(upgradeIndex));
        if (!aura) return;
        auto& random = engine::Random::Instance();
        const float r = random.Range(0.0f, board.ThirdCircleRadius);
        const float theta = random.Range(0.0f, FullTurn);
        aura->transform().SetPosition(GameResources::PolarToRectangular(r, theta));
        auras.emplace_back(aura);
        times.push_back(Lifetime);
    }

    void PieceFired(PieceFiredArgs& args) {
        Piece* piece = args.Piece.Get();
        if (!firedPiece && piece && PactPieces::IsOpus(*piece)) firedPiece = piece;
    }

    void TurnStarted(TurnArgs&) { roundEnded = false; }

    void TurnEnded(TurnArgs&) {
        roundEnded = true;
        const std::vector<engine::Handle<Aura>> closing = auras;
        for (const engine::Handle<Aura>& aura : closing)
            if (Aura* live = aura.Get()) live->Destroy();
        aurasToRemove.clear();
        times.clear();
        auras.clear();
    }

    UpgradeableFloat radius{"1", {3.0f, 3.5f, 4.0f, 4.0f}};  // tenths of a unit
    std::vector<engine::Handle<Aura>> auras;
    std::vector<float> times;  // seconds left of each aura, in the order of auras
    std::vector<engine::Handle<Aura>> aurasToRemove;
    engine::Handle<Piece> firedPiece;
    float timer = 0.0f;       // seconds of motion since the last opening
    bool roundEnded = false;  // set from a turn's end to the next turn's start
};

SOULSHOT_REGISTER(Pact, ChaosTheoryPact);
