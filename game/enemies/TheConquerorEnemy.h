#pragma once
#include "game/enemies/Enemy.h"
#include "game/enemies/WrathFist.h"

// Wrath, The Conqueror, three phases. In phase 1 a tornado lifts every piece but the player's from 4.5 s after the
// shot, swirling them about the centre, and slams them down at 5.5 s. In phase 2 its pounds throw its pieces
// outward and up 0.5 s after the shot, 0.75 s later and then every 1.5 s. Whatever it throws is last touched by
// WRATH and pays no Souls when it goes off the board. Phase 3 is the soul phase, in which the soul piece hops away
// once when the Opus first comes close.
class TheConquerorEnemy : public Enemy {
public:
    static constexpr const char* Name = "Wrath, The Conqueror";
    static constexpr const char* MetKey = "MetTheConqueror";
    static constexpr const char* VictoryStat = "WRATH2_STATUS";
    static constexpr const char* Portrait = "wrathIdle";  // authored field of the portrait
    static constexpr const char* WallField = "wrathWall";  // authored field of the soul phase's wall
    static constexpr const char* Scripts = "Dialogue/TheConqueror/";
    static constexpr const char* JukeLine = "heh.";
    static constexpr int OpeningScreamLength = 42;    // letters, at a phase-1 round's first turn
    static constexpr int PhaseTwoScreamLength = 432;  // letters
    static constexpr float TornadoStart = 4.5f;       // seconds after the shot or the last slam
    static constexpr float SlamTime = 5.5f;           // seconds after the shot or the last slam
    static constexpr float SlamSpeed = 10.0f;         // units per second, straight down
    static constexpr float TornadoLift = 1.2f;        // upward share of the swirl's speed
    static constexpr float EvenSwirl = 3.5f;          // swirl factor of a piece at an even place
    static constexpr float OddSwirl = 1.5f;
    static constexpr float FirstPound = 0.5f;         // seconds after the shot, phase 2
    static constexpr float SecondPound = 0.75f;       // seconds after the first
    static constexpr float PoundInterval = 1.5f;      // seconds between the later pounds
    static constexpr float JukeDistance = 0.25f;      // units between the Opus's and the soul piece's centres
    static constexpr const char* TornadoEffect = "Tornado";  // the whirl at the board's centre as the lift begins

    // The velocity a pound adds to a piece at that position in a phase.
    static glm::vec3 ThrowFor(int phase, const glm::vec3& position);
    // The tornado's velocity for a piece at that position and that place among the board's pieces.
    static glm::vec3 SwirlFor(const glm::vec3& position, int index);

    WrathFist fist;
    bool turnActive = false;
    float timer = 0.0f;  // seconds since the shot, the last pound or the last slam
    bool wrath1 = false;
    bool wrath2 = false;
    engine::Handle<Piece> opusPiece;  // the Opus of the last shot
    engine::Handle<Piece> soulPiece;  // the soul piece of the soul phase
    bool juked = false;               // the soul piece has hopped away (once an encounter)
    bool tornadoUp = false;           // the tornado of the current cycle has risen

    TheConquerorEnemy() { restockCount = 9; }

    void Init() override;
    engine::Routine Appear() override;
    engine::Routine Disappear(bool won) override;
    engine::Routine IncreasePhase() override;
    std::string GetEnemyName() const override { return Name; }
    std::string GetEnemyDescription(int phase) const override;
    int SoulPhase() const override { return 3; }
    void Update() override;

    void PoundFist();

private:
    void OnTurnStarted(TurnArgs& args);
    void OnPieceFired(PieceFiredArgs& args);
    void OnTurnEnded(TurnArgs& args);
    void OnPieceEliminated(PieceEliminatedArgs& args);
    void OnPostSummoned(PostSummonArgs& args);
    void Tornado();
    void PhaseTwoPounds();
    void Juke();
    std::vector<EnemyMessage> Lines(const std::string& script) const;
};
