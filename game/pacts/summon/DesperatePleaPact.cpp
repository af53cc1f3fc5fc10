#include "game/board/GameBoard.h"
#include "game/board/GameBoardGenerator.h"
#include "game/core/EventManager.h"
#include "game/core/Player.h"
#include "game/enemies/Enemy.h"
#include "game/pacts/Pact.h"

// A player's turn that ends with the enemy's pieces all gone makes the next restock ten pieces bigger, however long
// that restock takes to come.
class DesperatePleaPact : public Pact {
public:
    static constexpr int ExtraPieces = 10;

    void RegisterPact(Owner* owner) override {
        Pact::RegisterPact(owner);
        PactName = "Desperate Plea";
        Listen(EventManager::Summoned, &DesperatePleaPact::Summoned);
        Listen(EventManager::TurnEnded, &DesperatePleaPact::TurnEnded);
    }

private:
    void Summoned(SummonArgs& args) {
        if (!endedWithNoPieces || !HasSummonSource(args.Sources, SummonSource::RESTOCK)) return;
        endedWithNoPieces = false;
        args.Count += ExtraPieces;
        OnTriggered.Raise();
    }
    void TurnEnded(TurnArgs& args) {
        if (!args.TurnOwner || args.TurnOwner.Get() != Player::Instance.Get()) return;
        const GameBoard* board = GameBoard::Instance.Get();
        if (board && board->GetPieces(Enemy::Instance.Get()).empty()) endedWithNoPieces = true;
    }

    bool endedWithNoPieces = false;
};

SOULSHOT_REGISTER(Pact, DesperatePleaPact);
