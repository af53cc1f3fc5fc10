#include "game/board/GameBoard.h"
#include "game/board/GameBoardGenerator.h"
#include "game/core/EventManager.h"
#include "game/core/Player.h"
#include "game/core/PointManager.h"
#include "game/enemies/Enemy.h"
#include "game/pacts/Pact.h"

// A restock grows by the enemy's standing pieces, and a crowded board after a restock gives Rubedo, at most twice a
// player turn.
class FesteringTumorPact : public Pact {
public:
    static constexpr int CrowdedBoard = 80;      // pieces on the board above which a restock pays
    static constexpr int MaxGainsPerTurn = 2;
    static constexpr float RubedoGain = 2.0f;

    void RegisterPact(Owner* owner) override {
        Pact::RegisterPact(owner);
        PactName = "Festering Tumor";
        Listen(EventManager::Summoned, &FesteringTumorPact::Summoned);
        Listen(EventManager::PostSummoned, &FesteringTumorPact::PostSummoned);
        Listen(EventManager::TurnStarted, &FesteringTumorPact::TurnStarted);
    }

private:
    void Summoned(SummonArgs& args) {
        if (!HasSummonSource(args.Sources, SummonSource::RESTOCK)) return;
        const GameBoard* board = GameBoard::Instance.Get();
        if (board) args.Count += int(board->GetPieces(Enemy::Instance.Get()).size());
        OnTriggered.Raise();
    }
    void PostSummoned(PostSummonArgs& args) {
        if (!HasSummonSource(args.Sources, SummonSource::RESTOCK) || occurrences >= MaxGainsPerTurn) return;
        const GameBoard* board = GameBoard::Instance.Get();
        if (!board) return;
        int live = 0;
        for (const auto& piece : board->PiecesOnBoard) live += piece ? 1 : 0;
        if (live <= CrowdedBoard) return;
        if (PointManager* points = PointManager::Instance.Get()) points->AddRubedo(RubedoGain);
        ++occurrences;
    }
    void TurnStarted(TurnArgs& args) {
        if (args.TurnOwner && args.TurnOwner.Get() == Player::Instance.Get()) occurrences = 0;
    }

    int occurrences = 0;  // Rubedo gains this player turn
};

SOULSHOT_REGISTER(Pact, FesteringTumorPact);
