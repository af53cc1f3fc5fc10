/*
 * Counts the Opus's wall hits and, on every fourth, plays a fist sound, shakes the camera and
 * gives the enemy's pieces an upward push with a random spin. The count carries over from turn to
 * turn until the player's last turn ends and the debuff unregisters. Sound and shake come first
 * and don't depend on a board or an enemy; the throw needs both.
 */
#include <string>

#include <glm/gtc/constants.hpp>

#include "engine/core/ClassRegistry.h"
#include "engine/physics/Rigidbody.h"
#include "engine/services/Random.h"
#include "game/board/GameBoard.h"
#include "game/core/EventManager.h"
#include "game/core/Piece.h"
#include "game/enemies/Enemy.h"
#include "game/modifiers/Debuff.h"
#include "game/presentation/CameraShake.h"
#include "game/presentation/FXManager.h"

// Every fourth wall hit of the Opus, a fist pounds the board and throws the enemy's resting pieces up.
class UnfetteredRageDebuff : public Debuff {
public:
    static constexpr int HitsPerPound = 4;
    static constexpr float Volume = 0.5f;
    static constexpr float ShakeDuration = 0.15f;  // seconds
    static constexpr float ShakeAmplitude = 0.1f;
    static constexpr float RisingSpeed = 0.05f;    // units per second upwards: a piece this fast is already thrown
    static constexpr float ThrowSpeed = 7.0f;      // units per second added upwards
    static constexpr float ThrowDamping = 1.0f;    // angular damping, per second
    static constexpr float ThrowSpin = glm::two_pi<float>();  // rad/s: one turn a second

    int hits = 0;

    void RegisterDebuff(Owner* owner) override {
        Debuff::RegisterDebuff(owner);
        Listen(EventManager::WallHit, this, &UnfetteredRageDebuff::WallHit);
        Listen(EventManager::TurnEnded, this, &UnfetteredRageDebuff::TurnEnded);
    }

    void WallHit(WallHitArgs& args) {
        Piece* piece = args.Piece.Get();
        if (!piece || !piece->Parameters || !piece->Parameters->Opus) return;
        // Hits one to three stop here; the fourth resets the count and pounds, so the next pound
        // comes on the eighth.
        if (++hits < HitsPerPound) return;
        hits = 0;
        Pound();
    }
    void TurnEnded(TurnArgs& args) {
        if (IsPlayersLastTurnEnd(args)) UnregisterDebuff();
    }

private:
    static void Pound() {
        auto& random = engine::Random::Instance();
        if (FXManager* fx = FXManager::Instance.Get())
            fx->PlaySFX("WrathFist" + std::to_string(random.Range(1, 4)), Volume, std::nullopt, false, false, 1.0f);
        if (CameraShake* shake = CameraShake::Instance.Get()) shake->Shake(ShakeDuration, ShakeAmplitude);
        GameBoard* board = GameBoard::Instance.Get();
        Enemy* enemy = Enemy::Instance.Get();
        if (!board || !enemy) return;
        for (Piece* piece : board->GetPieces(enemy)) {
            engine::Rigidbody* body = piece->RB.Get();
            // Only upward speed is tested, so a piece that slides or falls is thrown too, while
            // one already rising at 0.05 or more is left out and gains nothing from a second
            // pound.
            if (!body || body->Velocity().y >= RisingSpeed) continue;
            body->SetAngularDamping(ThrowDamping);
            // Added, not set: sideways motion is kept, and a piece falling at 2 leaves at 5
            // upwards.
            body->SetVelocity(body->Velocity() + glm::vec3(0.0f, ThrowSpeed, 0.0f));
            // The unit vector supplies a random axis, so the factor alone sets the spin rate.
            body->SetAngularVelocity(random.OnUnitSphere() * ThrowSpin);
        }
    }
};

SOULSHOT_REGISTER(Debuff, UnfetteredRageDebuff);
