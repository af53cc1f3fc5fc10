/*
 * Keeps a running credit: each elimination event adds one, and each summon event spends credits on
 * its pieces in list order. What a summon cannot use stays for the next one, so 3 eliminations and
 * a summon of 2 leave 1.
 */
#include "engine/core/ClassRegistry.h"
#include "game/core/EventManager.h"
#include "game/core/Piece.h"
#include "game/modifiers/Sigil.h"

// Every piece eliminated while it is attached ordains one piece of a later summon.
class BlessedReincarnationSigil : public Sigil {
public:
    int eliminatedPieces = 0;

    void RegisterSigil(Piece& piece) override {
        Sigil::RegisterSigil(piece);
        eliminatedPieces = 0;
        Listen(EventManager::PieceEliminated, this, &BlessedReincarnationSigil::PieceEliminated);
        Listen(EventManager::PostSummoned, this, &BlessedReincarnationSigil::PostSummoned);
    }

    void PieceEliminated(PieceEliminatedArgs&) { ++eliminatedPieces; }
    void PostSummoned(PostSummonArgs& args) {
        for (const auto& handle : args.Pieces) {
            if (eliminatedPieces <= 0) return;
            Piece* piece = handle.Get();
            // A piece that is gone or has no parameters is skipped before the count drops, so it
            // costs no credit.
            if (!piece || !piece->Parameters) continue;
            --eliminatedPieces;
            piece->Parameters->AddStatusInstance(PieceStatus::ORDAINED, 1);
        }
    }
};

SOULSHOT_REGISTER(Sigil, BlessedReincarnationSigil);
