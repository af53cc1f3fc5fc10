#include "game/board/GameBoard.h"
#include "game/board/GameBoardGenerator.h"
#include "game/core/EventManager.h"
#include "game/core/Game.h"
#include "game/pacts/Pact.h"
#include "game/pacts/PactPieces.h"
#include "game/pacts/UpgradeableFloat.h"

// Eases the Opus at its first shot of each round, ordains every other piece when the last shot's turn begins, and
// makes the fourth turn's restock arrive ordained.
class InheritingMeekPact : public Pact {
public:
    static constexpr int RestockTurn = 4;

    InheritingMeekPact() { AddParameter(resistance); }

    void RegisterPact(Owner* owner) override {
        Pact::RegisterPact(owner);
        PactName = "Inheriting Meek";
        Listen(EventManager::Summoned, &InheritingMeekPact::Summoned);
        Listen(EventManager::TurnStarted, &InheritingMeekPact::TurnStarted);
        Listen(EventManager::PieceFired, &InheritingMeekPact::PieceFired);
    }

private:
    void Summoned(SummonArgs& args) {
        const Game* game = Game::Instance.Get();
        if (game && game->TurnNumber == RestockTurn && HasSummonSource(args.Sources, SummonSource::RESTOCK))
            args.OrdainCount = args.Count;
    }

    void TurnStarted(TurnArgs& args) {
        if (!args.LastTurn) return;
        if (GameBoard* board = GameBoard::Instance.Get()) {
            // A copy: an ordain listener may change the board's list.
            const std::vector<engine::Handle<Piece>> pieces = board->PiecesOnBoard;
            for (const auto& handle : pieces) {
                Piece* piece = handle.Get();
                if (piece && piece->Parameters && !PactPieces::IsPlayers(*piece))
                    piece->Parameters->AddStatusInstance(PieceStatus::ORDAINED, 1);
            }
        }
        OnTriggered.Raise();
    }

    void PieceFired(PieceFiredArgs& args) {
        Piece* piece = args.Piece.Get();
        if (!piece || !PactPieces::IsFirstShot(*piece) || !PactPieces::IsPlayers(*piece) || !PactPieces::IsOpus(*piece))
            return;
        const float next = 1.0f - resistance.Evaluate(upgradeIndex) / 100.0f;
        PactPieces::SwapResistanceMultiplier(*piece->Parameters, currentResistance, next);
        currentResistance = next;
    }

    UpgradeableFloat resistance{"1", {10.0f, 15.0f, 20.0f, 40.0f}};  // percent
    float currentResistance = -1.0f;  // the multiplier given last; -1 before the first
};

SOULSHOT_REGISTER(Pact, InheritingMeekPact);
