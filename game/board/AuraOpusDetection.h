#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/core/EventArgs.h"

class Aura;
namespace engine {
class Renderer;
}

// Makes an aura's circle glow brighter while the Opus is inside the aura: the circle's transparency swings between
// two bounds, raised while the Opus is in.
class AuraOpusDetection : public engine::Component {
public:
    engine::Handle<engine::Renderer> circle;  // the circle whose transparency swings (set in the template)
    engine::Handle<Aura> aura;         // the aura it watches (set in the template)
    float alphaEmpty1 = 0.075f;        // lower transparency without the Opus, 0..1
    float alphaEmpty2 = 0.15f;         // upper transparency without the Opus, 0..1
    float oscillationFrequency = 2.0f; // radians per second of the swing
    float opusIncrease = 0.2f;         // added to both bounds while the Opus is inside, 0..1
    bool inCircle = false;

    void Start() override;
    void OnDisable() override;
    void Update() override;

    void AuraEntered(AuraArgs& args);
    void AuraExited(AuraArgs& args);

    // The transparency the circle gets at that real time, seconds since start-up.
    float AlphaAt(double realTime) const;

private:
    bool IsOpusOfWatchedAura(const AuraArgs& args) const;
};
