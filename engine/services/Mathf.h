#pragma once
#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <string>
#include <string_view>

namespace engine {

// Game maths the standard library and glm do not give in the form the game uses. Angles in degrees unless named
// otherwise; +z is forward and +y is up, matching Transform::Forward()/Up().
class Mathf {
public:
    static float MoveTowards(float current, float target, float maxDelta);
    static glm::vec3 MoveTowards(const glm::vec3& current, const glm::vec3& target, float maxDistanceDelta);
    // Turns from toward to by at most maxDegreesDelta (a negative delta turns away).
    static glm::quat RotateTowards(const glm::quat& from, const glm::quat& to, float maxDegreesDelta);
    // Turns the direction current toward target by at most maxRadiansDelta, changing its length by at most
    // maxMagnitudeDelta.
    static glm::vec3 RotateTowards(const glm::vec3& current, const glm::vec3& target, float maxRadiansDelta,
                                   float maxMagnitudeDelta);
    // Critically damped spring toward target; reaches it in about smoothTime seconds, never overshoots.
    // velocity is the caller's state between calls (units per second). maxSpeed in units per second.
    static float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                            float deltaTime);
    static glm::vec3 SmoothDamp(const glm::vec3& current, const glm::vec3& target, glm::vec3& velocity,
                                float smoothTime, float maxSpeed, float deltaTime);
    static glm::quat Slerp(const glm::quat& a, const glm::quat& b, float t);  // t clamped to 0..1
    static float Angle(const glm::quat& a, const glm::quat& b);              // degrees, 0..180
    // The rotation whose forward (+z) is forward and whose up is as close to up as it can be. A zero forward gives
    // the identity; a forward along up turns +z onto forward by the shortest arc.
    static glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up = glm::vec3(0, 1, 0));
    static glm::vec3 ProjectOnPlane(const glm::vec3& vector, const glm::vec3& planeNormal);

    static bool Approximately(float a, float b);
    static float Lerp(float a, float b, float t);  // t clamped to 0..1
    static float InverseLerp(float a, float b, float value);  // clamped to 0..1; 0 when a == b
    static float Clamp01(float value);
    // Wraps t into 0..length.
    static float Repeat(float t, float length);
    // Round half to even (2.5 → 2, 3.5 → 4).
    static float RoundHalfToEven(float value);
    // Half to even, saturated to the int range; NaN gives 0.
    static int RoundToInt(float value);

    // Number text: "N0" (thousands separated by ",", no decimals), "0" (whole number), "0.#", "0.##", ...
    // (at most that many decimals, trailing zeros and point dropped) and "0.0", "0.00", "0.0#", ... (a "0" decimal
    // is always written, a "#" one only when it is not zero). Rounds half away from zero, after rounding a
    // float to 7 significant digits and a double to 15, as those formats do. A result that rounds to zero has no
    // minus sign. Unknown patterns are logged and give the shortest plain text.
    static std::string Format(float value, std::string_view pattern);
    static std::string Format(double value, std::string_view pattern);
    static std::string Format(std::int64_t value, std::string_view pattern);
    static std::string Format(int value, std::string_view pattern) { return Format(std::int64_t(value), pattern); }
};

}  // namespace engine
