#include "engine/core/ClassRegistry.h"
#include "game/board/GameBoard.h"
#include "game/board/GameBoardGenerator.h"
#include "game/core/EventManager.h"
#include "game/core/GameResources.h"
#include "game/core/Piece.h"
#include "game/core/Player.h"
#include "game/enemies/Enemy.h"
#include "game/modifiers/Sigil.h"

// The player's shot sets off bursts at random places, more of them against a crowded board.
class OverwhelmingOddsSigil : public Sigil {
public:
    static constexpr int Bursts = 2;
    static constexpr int CrowdedBursts = 6;
    static constexpr int Crowd = 10;              // enemy pieces above which the board is crowded
    static constexpr float BurstStrength = 1.0f;
    static constexpr float BurstDelay = 0.2f;     // seconds
    static constexpr float SpotRoom = 1.25f;      // piece radii kept free round a burst's spot

    void RegisterSigil(Piece& piece) override {
        Sigil::RegisterSigil(piece);
        Listen(EventManager::PieceFired, this, &OverwhelmingOddsSigil::PieceFired);
    }

    void PieceFired(PieceFiredArgs& args) {
        Piece* piece = args.Piece.Get();
        Player* player = Player::Instance.Get();
        if (!piece || !piece->Parameters || !player || piece->Parameters->Owner.Get() != player) return;
        GameBoard* board = GameBoard::Instance.Get();
        GameBoardGenerator* generator = board ? board->Generator.Get() : nullptr;
        GameResources* resources = GameResources::Instance.Get();
        if (!generator || !resources) return;
        // The crowd is counted again before each burst.
        for (int made = 0; made < (EnemyCount(*board) > Crowd ? CrowdedBursts : Bursts); ++made) {
            const glm::vec3 spot = resources->GetRandomBoardPosition(SpotRoom * board->PieceRadius, true);
            generator->CreateBurst(spot, BurstStrength, player, BurstDelay, nullptr);
        }
    }

private:
    static int EnemyCount(const GameBoard& board) {
        Enemy* enemy = Enemy::Instance.Get();
        return enemy ? int(board.GetPieces(enemy).size()) : 0;
    }
};

SOULSHOT_REGISTER(Sigil, OverwhelmingOddsSigil);
