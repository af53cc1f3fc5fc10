#pragma once
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Handle.h"

class Aura;
class Enemy;

// How the Gluttony layer's two enemies eat: the meal of every enemy piece left at a player turn's end, and the bites,
// short-lived glutton auras dropped on the board while pieces move. Eaten pieces pay no Souls. The enemy that owns it
// decides when it is in a biting phase; the bites it made are kept here until they run out or the round ends.
class GluttonyFeast {
public:
    static constexpr float BiteInterval = 1.0f;   // seconds of piece movement between bites
    static constexpr float BiteLife = 0.3f;       // seconds a bite aura stays (plus the frame that removes it)
    static constexpr float BiteRadius = 3.0f;     // aura radius, tenths of a unit
    static constexpr float EffectLife = 1.5f;     // seconds before an eating effect is destroyed
    static constexpr float MealVolume = 1.0f;     // 0..1
    static constexpr float BiteVolume = 0.5f;     // 0..1
    static constexpr glm::vec3 MealEffectAt{0.0f, 0.89f, -0.5f};  // world units, above the player's side
    static constexpr float MealEffectScale = 10.0f;               // times the template's scale
    static constexpr float MealEffectTilt = 25.0f;                // degrees about x, towards the camera
    static constexpr glm::vec3 BiteEffectLift{0.0f, 0.5f, 0.0f};  // world units above the bite
    static constexpr float BiteEffectScale = 2.0f;                // times the template's scale

    struct Meal {
        int eaten = 0;          // pieces the meal destroyed
        bool ordained = false;  // one of them was ordained
    };

    std::string gluttonyEat;  // the eating effect's template

    std::vector<engine::Handle<Aura>> auras;  // the live bites, in step with times
    std::vector<float> times;                 // seconds each bite has left
    float timer = 0.0f;                       // seconds of piece movement since the last bite; kept between rounds
    std::vector<engine::Handle<Aura>> aurasToRemove;

    // Eats every piece of the enemy on the board, in board order. A board without one plays no effect and no sound.
    Meal EatLeftovers(Enemy& enemy);
    // One frame: a bite every BiteInterval while biting and the pieces move, and the end of the bites that ran out.
    void Step(bool biting, float deltaTime);
    // The round is over: every bite goes.
    void Clear();

private:
    void Bite();
    void SpawnEffect(const glm::vec3& at, float scale, float tiltDegrees);
    static void Chomp(float volume);
};
