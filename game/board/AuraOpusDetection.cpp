/*
 * Follows the enter and exit events of one aura to keep inCircle, then each frame turns that flag
 * and the real time into the circle's transparency. Start subscribes and OnDisable unsubscribes.
 */
#include "game/board/AuraOpusDetection.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/render/Renderer.h"
#include "game/board/Aura.h"
#include "game/core/EventManager.h"
#include "game/core/Piece.h"

void AuraOpusDetection::Start() {
    EventManager::AuraEntered.Subscribe(this, &AuraOpusDetection::AuraEntered);
    EventManager::AuraExited.Subscribe(this, &AuraOpusDetection::AuraExited);
}

// Start does not run again on re-enabling, so a disabled detector stays deaf; as authored.
void AuraOpusDetection::OnDisable() {
    EventManager::AuraEntered.Unsubscribe(this, &AuraOpusDetection::AuraEntered);
    EventManager::AuraExited.Unsubscribe(this, &AuraOpusDetection::AuraExited);
}

bool AuraOpusDetection::IsOpusOfWatchedAura(const AuraArgs& args) const {
    // The test for an unset aura comes first, since two empty handles would otherwise compare
    // equal.
    if (!aura || args.Aura.Get() != aura.Get()) return false;
    Piece* piece = args.EventPiece.Get();
    return piece && piece->Parameters && piece->Parameters->Opus;
}

void AuraOpusDetection::AuraEntered(AuraArgs& args) {
    if (IsOpusOfWatchedAura(args)) inCircle = true;
}

void AuraOpusDetection::AuraExited(AuraArgs& args) {
    if (IsOpusOfWatchedAura(args)) inCircle = false;
}

float AuraOpusDetection::AlphaAt(double realTime) const {
    const float inc = inCircle ? opusIncrease : 0.0f;
    // The sine is moved from -1..1 to 0..1 and blends between the bounds. With the defaults, time
    // 0 gives 0.5 and so 0.1125 without the Opus, or 0.3125 with it.
    const float t = std::clamp((std::sin(float(realTime) * oscillationFrequency) + 1.0f) / 2.0f, 0.0f, 1.0f);
    const float low = alphaEmpty1 + inc;
    const float high = alphaEmpty2 + inc;
    return low + t * (high - low);
}

void AuraOpusDetection::Update() {
    auto* renderer = circle.Get();
    if (!renderer || !renderer->material) return;
    engine::Material& material = renderer->OwnMaterial();
    glm::vec4 colour = material.Color();
    // Unscaled time keeps the swing independent of the game's time scale. Only alpha is replaced;
    // the colour stays.
    colour.a = AlphaAt(engine::Time::UnscaledTimeSinceStart());
    material.SetColor(colour);
}
