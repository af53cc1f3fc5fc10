#pragma once
#include "engine/core/Handle.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/GluttonyFeast.h"

class GluttonAura;

// Gluttony, The Main Course: the Lord of Gluttony ascended. He eats what is left at every player turn's end in his
// first two phases (with no food tax), takes bites in the first, sends a large glutton aura drifting across the board
// at every shot of the Opus in the second, and in the soul phase scatters six small auras that stop the Opus and set
// it back at the shooting spot.
class TheMainCourseEnemy : public Enemy {
public:
    static constexpr const char* MetKey = "MetTheMainCourse";
    static constexpr const char* VictoryStat = "GLUTTONY2_STATUS";
    static constexpr const char* DialogueFolder = "Dialogue/TheMainCourse/";
    static constexpr int BitePhase = 1;
    static constexpr int TravelPhase = 2;
    static constexpr float TravelRadius = 6.0f;     // aura radius, tenths of a unit
    static constexpr float TravelSpeed = 0.325f;    // units per second
    static constexpr int RepositionAuraCount = 6;
    static constexpr float RepositionRadius = 1.0f;  // aura radius, tenths of a unit
    static constexpr float RepositionInnerScale = 1.25f;  // of the first circle's radius: the nearest an aura lies
    static constexpr float RepositionOuterScale = 0.85f;  // of the third circle's radius: the farthest

    std::string gluttonyIdle;  // the portrait of every line
    bool oneLessOrdained = false;  // read by the restock; nothing in this encounter levies the tax
    GluttonyFeast feast;
    engine::Handle<GluttonAura> travelingAura;  // the current player turn's, if any

    void Init() override;
    engine::Routine Appear() override;
    engine::Routine Disappear(bool won) override;
    void Destroy() override;
    engine::Routine IncreasePhase() override;
    std::string GetEnemyName() const override { return "Gluttony, The Main Course"; }
    std::string GetEnemyDescription(int phase) const override;
    int SoulPhase() const override { return 3; }

    void Update() override;

private:
    void OnTurnStarted(TurnArgs& args);
    void OnTurnEnded(TurnArgs& args);
    void OnRoundEnded(RoundEndedArgs& args);
    void OnPieceFired(PieceFiredArgs& args);
    void ScatterRepositionAuras();
    void DestroyTravelingAura();
    std::vector<EnemyMessage> Lines(const std::string& script) const;
};
