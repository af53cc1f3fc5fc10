#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/render/Light.h"
#include "game/presentation/OscillateLight.h"

class Enemy;
struct RoundEndedArgs;
struct RoundStartedArgs;

// The table's lights: a boss's entrance dims the overhead light and, once the first round begins, turns on the
// boss spotlight; the boss's last round brings the normal light back. The side and scroll lights ease towards the
// level of the mood and flicker again once they have arrived.
class LightingManager : public engine::Component {
public:
    engine::Handle<engine::Light> overheadLight, overheadBoss;
    engine::Handle<engine::Light> leftLight, rightLight, scrollLight;
    engine::Handle<OscillateLight> leftOscillate, rightOscillate, scrollOscillate;

    static constexpr float OverheadNormal = 27.2f;   // intensity of the overhead light outside a boss fight
    static constexpr float OverheadDimmed = 10.0f;   // intensity it falls to when a boss enters
    static constexpr float DimSeconds = 0.5f;        // how long the fall and the rise take, seconds
    static constexpr float SpotlightDelay = 0.4f;    // from the spotlight's sound to its light, seconds
    static constexpr float LevelSpeed = 2.0f;        // intensity per second at which the side lights move
    static constexpr float LeftNormal = 7.17f, RightNormal = 6.79f, ScrollNormal = 8.7f;  // intensities
    static constexpr float SideBoss = 3.55f, ScrollBoss = 4.5f;                           // intensities

    bool InBossFight() const { return inBossFight; }

    void Start() override;
    void OnDestroy() override;
    void Update() override;

    engine::Routine BossIntro();
    engine::Routine ReturnToNormal();

private:
    void OnRoundStarted(RoundStartedArgs& args);
    void OnEnemyAppeared(Enemy& enemy);
    void OnRoundEnded(RoundEndedArgs& args);

    bool inBossFight = false;
    bool turnStarted = false;
};
