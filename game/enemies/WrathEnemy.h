#pragma once
#include "game/enemies/Enemy.h"
#include "game/enemies/WrathFist.h"

// The Lord of Wrath, two phases: while the player's shot plays out it pounds the table and throws its own pieces
// into the air: once, high, 1 s after the shot in phase 1; 0.5 s after the shot and then every 1.5 s, lower, in
// phase 2, whose coming it screams in the wrath box.
class WrathEnemy : public Enemy {
public:
    static constexpr const char* Name = "Lord of Wrath";
    static constexpr const char* MetKey = "MetWrath";
    static constexpr const char* VictoryStat = "WRATH_STATUS";
    static constexpr const char* Portrait = "wrathIdle";  // authored field of the portrait
    static constexpr const char* Scripts = "Dialogue/Wrath/";
    static constexpr const char* CalmLine = "I have bested you, opponent.";
    static constexpr float CalmChance = 0.01f;           // of the calm line after a won encounter, 0..1
    static constexpr int SecondReturnAfterLevel = 4;     // campaigns past this greet with the second return line
    static constexpr int PhaseTwoScreamLength = 198;     // letters
    static constexpr float FirstPhasePound = 1.0f;       // seconds after the shot
    static constexpr float FirstPound = 0.5f;            // seconds after the shot, later phases
    static constexpr float PoundInterval = 1.5f;         // seconds between later pounds

    // The velocity a pound adds to a piece at that position in a phase.
    static glm::vec3 ThrowFor(int phase, const glm::vec3& position);

    WrathFist fist;
    bool turnActive = false;  // from the player's shot to the end of the player's turn
    float timer = 0.0f;       // seconds since the shot or the last pound
    bool wrathComplete = false;
    bool wrath1 = false;
    bool wrath2 = false;

    WrathEnemy() { restockCount = 9; }

    void Init() override;
    engine::Routine Appear() override;
    engine::Routine Disappear(bool won) override;
    engine::Routine IncreasePhase() override;
    std::string GetEnemyName() const override { return Name; }
    std::string GetEnemyDescription(int phase) const override;
    void Update() override;

    void PoundFist();

private:
    void OnTurnStarted(TurnArgs& args);
    void OnPieceFired(PieceFiredArgs& args);
    void OnTurnEnded(TurnArgs& args);
    std::vector<EnemyMessage> Lines(const std::string& script) const;
};
