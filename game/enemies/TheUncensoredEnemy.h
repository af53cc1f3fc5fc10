#pragma once
#include "engine/core/Handle.h"
#include "game/enemies/CensoredPacts.h"
#include "game/enemies/Enemy.h"

namespace engine {
class MeshRenderer;
}

// Lust, The Uncensored: the Lord of Lust ascended. In the first phase a censorship aura more stands on the board at
// every player turn; in the second he censors one pact himself at every player turn (the first legendary one, else
// the one of highest level) until the round ends; the third, the soul phase, is played under a pixelating censor
// plane that clears a little after each of the player's first three turns.
class TheUncensoredEnemy : public Enemy {
public:
    static constexpr const char* MetKey = "MetTheUncensored";
    static constexpr const char* VictoryStat = "LUST2_STATUS";
    static constexpr const char* DialogueFolder = "Dialogue/TheUncensored/";
    static constexpr const char* ResolutionParameter = "_Resolution";
    static constexpr const char* CensoredTitle = "PACT CENSORED";
    static constexpr float MinAuraRadius = 2.0f;   // censorship aura radius, tenths of a unit
    static constexpr float MaxAuraRadius = 3.5f;
    // The censor plane's resolution: cells across the plane, fewer is coarser.
    static constexpr float RampStartResolution = 300.0f;
    static constexpr float RampEndResolution = 50.0f;
    static constexpr float RampRate = 100.0f;      // resolution per second of the opening ramp
    static constexpr float ClearingResolution[3] = {60.0f, 75.0f, 90.0f};  // after the first, second, third turn

    std::string lustIdle;  // the portrait of every line
    CensoredPacts censored;                  // by the second phase, given back at each round's end
    engine::Handle<engine::MeshRenderer> censorPlane;  // the renderer whose material shows the resolution
    engine::Handle<engine::GameObject> censorPlaneObject;  // the plane made from its template, under the board
    float censorValue = 0.0f;                // what the plane shows once the opening ramp is done
    bool canCensor = false;                  // the ramp is done

    void Init() override;
    engine::Routine Appear() override;
    engine::Routine Disappear(bool won) override;
    void Destroy() override;
    engine::Routine IncreasePhase() override;
    std::string GetEnemyName() const override { return "Lust, The Uncensored"; }
    std::string GetEnemyDescription(int phase) const override;
    int SoulPhase() const override { return 3; }

    void Update() override;

    // Shows the pact censored and censors it once the player has closed the message.
    engine::Routine RemovePact();

private:
    void OnTurnStarted(TurnArgs& args);
    void OnTurnEnded(TurnArgs& args);
    void OnRoundEnded(RoundEndedArgs& args);
    void PlaceCensorshipAura();
    void PlaceCensorPlane();
    void SetResolution(float value);
    std::vector<EnemyMessage> Lines(const std::string& script) const;
};
