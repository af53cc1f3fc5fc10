#pragma once
#include <glm/vec4.hpp>

#include "engine/core/Handle.h"
#include "game/board/Aura.h"
#include "game/presentation/utility/Rotate.h"

// Censors one random pact of the player's for 2 s (or until the player's turn ends) when the Opus enters it during
// the player's shot, and shrinks while it holds it. It holds one pact at a time.
class CensorshipAura : public Aura {
public:
    static constexpr float CensorTime = 2.0f;    // seconds a pact stays censored at most
    static constexpr float HeldRadius = 0.5f;    // aura radius it shrinks to while holding a pact
    static constexpr glm::vec4 CensoredColor{0.5f, 0.0f, 0.0f, 0.5f};
    static constexpr glm::vec4 ReleasedColor{0.0f, 0.5f, 0.0f, 0.5f};

    engine::Handle<engine::Object> storedPact;  // the pact censored at the moment
    float startingRadius = 0.0f;
    engine::Handle<Brackenfold::Utility::Rotate> rotate;
    float releaseTimer = 0.0f;  // seconds since the pact was censored
    bool turnActive = false;    // a player's shot is under way

    void Init(Piece* piece, float radius) override;
    void SetRadius(float newRadius) override;
    void Destroy() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnAuraEntered(AuraArgs& args);
    void OnPieceFired(PieceFiredArgs& args);
    void OnTurnEnded(TurnArgs& args);
    void Release();
    void Unsubscribe();
};
