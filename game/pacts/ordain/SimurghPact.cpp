#include "engine/core/Time.h"
#include "game/board/GameBoard.h"
#include "game/core/EventManager.h"
#include "game/core/GameManager.h"
#include "game/pacts/Pact.h"
#include "game/pacts/PactPieces.h"

// For every 3 s the board keeps moving, in any turn, summons seven pieces and ordains them, and eases the Opus a
// tenth more (down to half) until the player's turn ends.
class SimurghPact : public Pact {
public:
    static constexpr float Period = 3.0f;  // seconds of movement per summon
    static constexpr int SummonCount = 7;
    static constexpr float Step = 0.1f;     // multiplier taken off per summon
    static constexpr float Floor = 0.5f;    // lowest multiplier

    void RegisterPact(Owner* owner) override {
        Pact::RegisterPact(owner);
        PactName = "Simurgh";
        Listen(EventManager::PieceFired, &SimurghPact::PieceFired);
        Listen(EventManager::PostSummoned, &SimurghPact::PostSummoned);
        Listen(EventManager::TurnEnded, &SimurghPact::TurnEnded);
    }

    void Tick() override {
        const GameManager* run = GameManager::Instance.Get();
        const GameBoard* board = GameBoard::Instance.Get();
        if (!run || !run->GameStarted || !board || board->BoardState != BoardState::PIECES_MOVING) {
            timer = 0.0f;
            return;
        }
        timer += engine::Time::DeltaTime();
        if (timer < Period) return;
        OnTriggered.Raise();
        awaitingSummon = true;
        PactSummon(SummonCount);
        // Without a recorded Opus the summon still comes; only the ease is left out.
        if (Piece* opus = opusPiece.Get(); opus && opus->Parameters) {
            PactPieces::TakeResistanceMultiplier(*opus->Parameters, currentResistance);
            currentResistance = currentResistance - Step <= Floor ? Floor : currentResistance - Step;
            opus->Parameters->ResistanceMultipliers.push_back(currentResistance);
            opus->Parameters->RecalculateResistance();
        }
        timer = 0.0f;
    }

private:
    void PieceFired(PieceFiredArgs& args) {
        Piece* piece = args.Piece.Get();
        if (!piece || !PactPieces::IsOpus(*piece)) return;
        currentResistance = 1.0f;
        if (!opusPiece) {
            piece->Parameters->ResistanceMultipliers.push_back(currentResistance);
            piece->Parameters->RecalculateResistance();
        }
        opusPiece = piece;
    }

    // The first summon to finish after the pact's own call: normally its seven pieces.
    void PostSummoned(PostSummonArgs& args) {
        if (!awaitingSummon || args.Pieces.empty()) return;
        for (const auto& handle : args.Pieces)
            if (Piece* piece = handle.Get(); piece && piece->Parameters)
                piece->Parameters->AddStatusInstance(PieceStatus::ORDAINED, 1);
        awaitingSummon = false;
    }

    void TurnEnded(TurnArgs& args) {
        const Player* player = Player::Instance.Get();
        if (!player || args.TurnOwner.Get() != static_cast<const Owner*>(player)) return;
        Piece* opus = opusPiece.Get();
        if (opus && opus->Parameters && PactPieces::TakeResistanceMultiplier(*opus->Parameters, currentResistance))
            opus->Parameters->RecalculateResistance();
    }

    engine::Handle<Piece> opusPiece;
    bool awaitingSummon = false;
    float timer = 0.0f;              // seconds of the current stretch of movement
    float currentResistance = 1.0f;  // the multiplier the Opus holds from this pact
};

SOULSHOT_REGISTER(Pact, SimurghPact);
