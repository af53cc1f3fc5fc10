#pragma once
#include "engine/core/Handle.h"
#include "game/core/EventArgs.h"
#include "game/enemies/EnemyBehavior.h"

class Aura;
class Piece;

// A siren's aura on the board: once the player has shot, every 3.5 s of a shot in motion calls each of the enemy's
// pieces towards it.
class SirensSongBehavior : public EnemyBehavior {
public:
    static constexpr float AuraRadius = 4.0f;     // tenths of a unit
    // Seconds of a moving shot between calls. The description says 2; the song itself waits 3.5.
    static constexpr float CallInterval = 3.5f;
    static constexpr float CallStrength = 1.25f;  // units/s of velocity per unit of distance to the aura

    engine::Handle<Aura> sirenAura;
    engine::Handle<Piece> firedPiece;  // the player's latest shot; never cleared
    float timer = 0.0f;                // seconds of moving shot since the last call

    SirensSongBehavior();
    engine::Routine Appear() override;
    void Tick() override;
    void Destroy() override { listeners.RemoveAll(); }

private:
    void OnPieceFired(PieceFiredArgs& args);
};
