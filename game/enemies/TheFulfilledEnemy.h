#pragma once
#include "game/enemies/Enemy.h"
#include "game/enemies/EnvyHunt.h"

// Envy, The Fulfilled, the Lord of Envy ascended: four envy pieces in the first phase, three giant slow ones in the
// second, and in the soul phase one that starts on the player's side, passes through the soul piece and hunts the
// Opus itself, pushing it along when it catches it. Its pieces are speed-capped like the player's and mark what
// they touch ENVY.
class TheFulfilledEnemy : public Enemy {
public:
    static constexpr const char* MetKey = "MetTheFulfilled";
    static constexpr const char* VictoryStat = "ENVY2_STATUS";
    static constexpr const char* DialogueFolder = "Dialogue/TheFulfilled/";
    static constexpr float HuntSpeed = 4.25f;   // units per second
    static constexpr float GiantSpeed = 2.5f;   // units per second, the second phase's pieces
    static constexpr float OpusPush = 0.5f;     // share of the hunter's velocity the Opus takes on contact
    static constexpr int FewPiecesLeft = 3;     // below this many pieces of its own, envy pieces stop at a wall

    EnvyHunt hunt;
    engine::Handle<Piece> soulPiece;  // the first piece of the latest summon of the soul phase

    TheFulfilledEnemy() { enemyName = "Envy, The Fulfilled"; }

    void Init() override;
    engine::Routine Appear() override;
    engine::Routine Disappear(bool won) override;
    void Destroy() override;
    engine::Routine IncreasePhase() override;
    std::string GetEnemyName() const override { return "Envy, The Fulfilled"; }
    std::string GetEnemyDescription(int phase) const override;
    bool IsEnvious() const override { return true; }
    int SoulPhase() const override { return 3; }

    glm::vec3 FireEnvyPiece(Piece& envyPiece) const;
    int TargetCount() const { return currentPhase == 1 ? 4 : currentPhase == 2 ? 3 : 1; }

    void Update() override;
    void FixedUpdate() override;

private:
    void OnTurnStarted(TurnArgs& args);
    void OnTurnEnded(TurnArgs& args);
    void OnPieceFired(PieceFiredArgs& args);
    void OnPieceEliminated(PieceEliminatedArgs& args);
    void OnWallHit(WallHitArgs& args);
    void OnPostSummoned(PostSummonArgs& args);
    void OnPieceHit(PieceHitArgs& args);
    // One envy piece of the phase, or none when its side of the board is full.
    Piece* MakeEnvyPiece();
    // Each envy piece's velocity before the physics step: a contact is reported after the solver has already
    // shared the hunter's speed out, and the push is meant to carry the speed it came in with.
    std::vector<std::pair<engine::Handle<Piece>, glm::vec3>> approach;
    std::vector<EnemyMessage> Lines(const char* script) const;
};
