/*
 * Answers each summon event by asking the board's generator for the same summon again, with the
 * same source, count, delay and position. The source tags tell a repeat from an original and so
 * stop the chain after one.
 */
#include "engine/core/ClassRegistry.h"
#include "game/board/GameBoard.h"
#include "game/board/GameBoardGenerator.h"
#include "game/core/EventManager.h"
#include "game/modifiers/Sigil.h"

// Every summon of the turn, by either side, happens twice.
class HordeBringerSigil : public Sigil {
public:
    void RegisterSigil(Piece& piece) override {
        Sigil::RegisterSigil(piece);
        Listen(EventManager::PostSummoned, this, &HordeBringerSigil::PostSummoned);
    }

    void PostSummoned(PostSummonArgs& args) {
        // Its own repeat is not repeated again.
        if (HasSummonSource(args.Sources, SummonSource::HORDE_BRINGER)) return;
        GameBoard* board = GameBoard::Instance.Get();
        GameBoardGenerator* generator = board ? board->Generator.Get() : nullptr;
        if (!generator) return;
        std::vector<SummonSource> sources = {SummonSource::HORDE_BRINGER};
        // Of the original's tags only this one is carried over; any others are dropped from the
        // repeat.
        if (HasSummonSource(args.Sources, SummonSource::CONGREGATION)) sources.push_back(SummonSource::CONGREGATION);
        generator->Summon(args.SourceID, args.Count, engine::SharedList<SummonSource>(std::move(sources)), args.Delay,
                          args.SourcePosition, 0);
    }
};

SOULSHOT_REGISTER(Sigil, HordeBringerSigil);
