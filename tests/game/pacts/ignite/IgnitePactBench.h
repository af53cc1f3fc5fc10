#pragma once
// The pact bench with what the ignition, flare and burst pacts' cases need: pieces of either side on spots far
// enough apart that no flare reaches from one to the next, the Opus's shot, turn ends and hand-raised burns, flares
// and eliminations.
#include <string>
#include <vector>

#include "engine/core/Layers.h"
#include "game/core/PieceParameters.h"
#include "game/core/PieceTurnData.h"
#include "tests/game/pacts/PactBench.h"

class IgnitePactBench : public PactBench {
protected:
    static constexpr float SpotSpacing = 0.3f;  // units: beyond a plain flare's 0.25

    void SetUp() override {
        PactBench::SetUp();
        resources->PieceLayer = engine::Layers::NameToLayer("Ethereal");  // as the game's tuning has it
        run->GameStarted = true;
    }

    static glm::vec3 Spot(int i) {
        return glm::vec3(-0.9f + SpotSpacing * float(i % 7), 0.0f, -0.9f + SpotSpacing * float(i / 7));
    }
    Piece* PlayerPiece(const glm::vec3& pos, bool opus = false) {
        Piece* piece = MakePiece(pos, opus);
        piece->Parameters->Owner = player;
        piece->Parameters->DiesOffBoard = false;
        return piece;
    }
    std::vector<Piece*> EnemyPieces(int count, int firstSpot = 0) {
        std::vector<Piece*> pieces;
        for (int i = 0; i < count; ++i) pieces.push_back(MakePiece(Spot(firstSpot + i)));
        return pieces;
    }

    static void Fire(Piece* piece) {
        PieceFiredArgs args;
        args.Piece = piece;
        args.Direction = glm::vec3(0, 0, 1);
        args.FiringStrength = 1.0f;
        EventManager::PieceFired.Raise(args);
        piece->TurnData->FiredEver = true;
    }
    void EndTurn(bool playerTurn) {
        TurnArgs args = Turn(playerTurn);
        EventManager::TurnEnded.Raise(args);
    }
    static void Ignite(Piece* piece) {
        piece->Parameters->Ignite(PieceParameters::DefaultBurnTime, PieceParameters::DefaultFlareTime,
                                  PieceParameters::DefaultSpreadRange);
    }
    static void Ordain(Piece* piece, int charges = 1) {
        piece->Parameters->AddStatusInstance(PieceStatus::ORDAINED, charges);
    }
    // A flare of the piece as its ignition raises it; the spread range the listeners left.
    static float Flare(Piece* piece, float spreadRange = PieceParameters::DefaultSpreadRange) {
        FlareArgs args;
        args.Piece = piece;
        args.SpreadRange = spreadRange;
        EventManager::PieceFlared.Raise(args);
        return args.SpreadRange;
    }
    // A burn of the piece; the Souls the listeners left.
    static int Burn(Piece* piece, int soulGain = PieceParameters::IgniteSoulGain) {
        BurnArgs args;
        args.Piece = piece;
        args.SoulGain = soulGain;
        EventManager::PieceBurned.Raise(args);
        return args.SoulGain;
    }
    static int Ignited(const std::vector<Piece*>& pieces) {
        int n = 0;
        for (const Piece* piece : pieces) n += piece->Parameters->IsIgnited ? 1 : 0;
        return n;
    }
    void RunSeconds(float seconds) { driver_->RunFrames(int(seconds / 0.02f + 0.5f)); }
};
