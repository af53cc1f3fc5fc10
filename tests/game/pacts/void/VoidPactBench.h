#pragma once
// The pact bench with what the void pacts' cases reach for: the player's pieces and the Opus, the shot as the
// shooter announces it, aura crossings and eliminations as the bus carries them, and the void auras on the board.
#include <string>
#include <vector>

#include "game/board/VoidAura.h"
#include "game/core/PieceParameters.h"
#include "tests/game/pacts/PactBench.h"

class VoidPactBench : public PactBench {
protected:
    Piece* PlayerPiece(const glm::vec3& pos, bool opus = false) {
        Piece* piece = MakePiece(pos, opus);
        piece->Parameters->Owner = player;
        piece->Parameters->DiesOffBoard = false;
        return piece;
    }
    Piece* Opus(const glm::vec3& pos = glm::vec3(0.0f)) { return PlayerPiece(pos, true); }

    // The piece's shot as the shooter announces it; the shooter marks it fired afterwards.
    static void Fire(Piece* piece) {
        PieceFiredArgs args;
        args.Piece = piece;
        args.Direction = glm::vec3(0, 0, 1);
        args.FiringStrength = 1.0f;
        EventManager::PieceFired.Raise(args);
        piece->TurnData->FiredEver = true;
    }

    static void Enter(Piece* piece, Aura* aura) {
        AuraArgs args;
        args.Aura = aura;
        args.EventPiece = piece;
        EventManager::AuraEntered.Raise(args);
    }
    static void Exit(Piece* piece, Aura* aura) {
        AuraArgs args;
        args.Aura = aura;
        args.EventPiece = piece;
        EventManager::AuraExited.Raise(args);
    }

    // An elimination as the bus reports it after the piece has left the board.
    static void PostEliminated(Piece* piece, PieceEliminationMethod method) {
        PostEliminatedArgs args;
        args.Piece = piece;
        args.Method = method;
        args.SoulCount = 10.0f;
        EventManager::PostEliminated.Raise(args);
    }
    // The announcement before the Souls are paid; returns whether a listener cancelled it.
    static bool Eliminated(Piece* piece, PieceEliminationMethod method) {
        PieceEliminatedArgs args;
        args.Piece = piece;
        args.Method = method;
        args.SoulCount = 10.0f;
        EventManager::PieceEliminated.Raise(args);
        return args.Cancelled;
    }

    void RaiseTurn(bool started, bool playerTurn, int turnCount = 1) {
        TurnArgs args = Turn(playerTurn);
        args.TurnCount = turnCount;
        if (started) EventManager::TurnStarted.Raise(args);
        else EventManager::TurnEnded.Raise(args);
    }

    // The board moving under an active shot, or at rest.
    void Moving(bool on) {
        motionBoard->moving = on;
        game->TurnActive = on;
        run->GameStarted = true;
    }
    void RunSeconds(float seconds) { driver_->RunFrames(int(seconds / 0.02f + 0.5f)); }

    // The live void auras of the board, in creation order.
    std::vector<VoidAura*> VoidAuras() const {
        std::vector<VoidAura*> out;
        for (const auto& aura : generator->BoardAuras)
            if (auto* v = dynamic_cast<VoidAura*>(aura.Get())) out.push_back(v);
        return out;
    }

    static std::vector<float> Multipliers(const Piece* piece) { return piece->Parameters->ResistanceMultipliers; }

    // Ends the pacts and clears the board between the rows of a table.
    void NextRow() {
        manager->DestroyAllPacts();
        generator->Clear();
        for (auto& handle : board->PiecesOnBoard)
            if (Piece* piece = handle.Get()) scene().Destroy(piece->gameObject());
        driver_->RunFrames(1);
        souls = albedo = rubedo = 0.0f;
        triggers = 0;
    }
};
