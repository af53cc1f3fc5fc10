#pragma once
#include <array>

#include <glm/vec3.hpp>

#include "game/enemies/Enemy.h"

namespace Brackenfold::Utility {
class Rotate;
}

// Sloth, The Tired Tyrant, the Vuzi ze Vadiz ascended: drifting viscous auras in the first phase; one aura over the
// whole board and a restock without Ordained pieces in the second; a soul phase behind a rotating wall that carries
// five viscous auras in the third.
class TheTiredTyrantEnemy : public Enemy {
public:
    static constexpr const char* MetKey = "MetTheTiredTyrant";
    static constexpr const char* VictoryStat = "SLOTH2_STATUS";
    static constexpr const char* DialogueFolder = "Dialogue/TheTiredTyrant/";
    // The soul-phase wall's auras: radius in tenths of a unit, and the corners of a regular pentagon of radius 0.819
    // round the wall's centre, on the wall's turning part.
    static constexpr float WallAuraMinRadius = 3.0f;
    static constexpr float WallAuraMaxRadius = 4.0f;
    static constexpr std::array<glm::vec3, 5> WallAuraPositions = {
        glm::vec3(-0.778915f, 0.0f, -0.253f), glm::vec3(-0.481396f, 0.0f, 0.66258f),
        glm::vec3(0.481396f, 0.0f, 0.66258f), glm::vec3(0.778915f, 0.0f, -0.253f), glm::vec3(0.0f, 0.0f, -0.819f)};
    // The second phase's aura: this many times the board's edge radius, so that its trigger reaches the edge.
    static constexpr float BoardAuraRadiusScale = 10.0f;

    int aurasCreated = 0;
    engine::Handle<Brackenfold::Utility::Rotate> rotate;  // the soul-phase wall's turning part

    TheTiredTyrantEnemy() { enemyName = "Sloth, The Tired Tyrant"; }

    void Init() override;
    engine::Routine Appear() override;
    engine::Routine Disappear(bool won) override;
    void Destroy() override;
    engine::Routine IncreasePhase() override;
    std::string GetEnemyName() const override { return "Sloth, The Tired Tyrant"; }
    std::string GetEnemyDescription(int phase) const override;
    int SoulPhase() const override { return 3; }

private:
    void OnTurnStarted(TurnArgs& args);
    void OnTurnEnded(TurnArgs& args);
    void PlaceSoulPhaseWall();
    std::vector<EnemyMessage> Lines(const char* script) const;
};
