/*
 * Stateless maths helpers followed by number formatting. The stepping functions move a value,
 * vector or rotation part of the way to a goal on each call and return the goal itself once it is
 * within reach, so callers can test for arrival; SmoothDamp also keeps its speed in the caller's
 * velocity. Many branches exist to keep zero lengths and rounding errors away from divisions and
 * acos. Formatting parses the pattern first, then works on decimal digits held as text, so that
 * its rounding is done in decimal and not in binary.
 */
#include "engine/services/Mathf.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <glm/geometric.hpp>
#define GLM_ENABLE_EXPERIMENTAL
#include <glm/gtx/quaternion.hpp>
#include <limits>

#include "engine/core/Log.h"

namespace engine {

// Returning target itself avoids a last step that overshoots or stops just short: from 0 to 10 by
// 3 gives 3, and from 9 by 3 gives 10.
float Mathf::MoveTowards(float current, float target, float maxDelta) {
    if (std::abs(target - current) <= maxDelta) return target;
    return current + std::copysign(maxDelta, target - current);
}

glm::vec3 Mathf::MoveTowards(const glm::vec3& current, const glm::vec3& target, float maxDistanceDelta) {
    glm::vec3 delta = target - current;
    float distance = glm::length(delta);
    // The zero test protects the division below. A negative maxDistanceDelta fails the second
    // test, so the step leads away from target.
    if (distance == 0.0f || (maxDistanceDelta >= 0.0f && distance <= maxDistanceDelta)) return target;
    return current + delta / distance * maxDistanceDelta;
}

float Mathf::Angle(const glm::quat& a, const glm::quat& b) {
    // q and -q are the same rotation, so the sign of the dot product is dropped. The cap keeps
    // rounding from pushing acos out of its domain.
    float d = std::min(std::abs(glm::dot(a, b)), 1.0f);
    // acos is inaccurate close to 1, so angles under roughly 0.16 degrees count as zero.
    return d > 1.0f - 1e-6f ? 0.0f : glm::degrees(2.0f * std::acos(d));
}

glm::quat Mathf::RotateTowards(const glm::quat& from, const glm::quat& to, float maxDegreesDelta) {
    float angle = Angle(from, to);
    // Also avoids dividing by zero below. For rotations 90 degrees apart and a step of 30, t is
    // 1/3.
    if (angle == 0.0f) return to;
    float t = std::min(1.0f, maxDegreesDelta / angle);
    return glm::slerp(from, to, t);
}

glm::vec3 Mathf::RotateTowards(const glm::vec3& current, const glm::vec3& target, float maxRadiansDelta,
                               float maxMagnitudeDelta) {
    float fromLength = glm::length(current), toLength = glm::length(target);
    // A vector of almost no length has no usable direction, so the step becomes a straight line.
    if (fromLength < 1e-6f || toLength < 1e-6f) return MoveTowards(current, target, maxMagnitudeDelta);
    glm::vec3 a = current / fromLength, b = target / toLength;
    float length = MoveTowards(fromLength, toLength, maxMagnitudeDelta);
    // Rounding can take the dot product of two unit vectors slightly past 1, where acos gives NaN.
    float angle = std::acos(std::clamp(glm::dot(a, b), -1.0f, 1.0f));
    if (angle <= maxRadiansDelta) return b * length;
    glm::vec3 axis = glm::cross(a, b);
    // The cross product has length sin(angle) and vanishes at 180 degrees. The replacement is
    // built from the x axis unless a lies close to it, where that product would vanish too.
    if (glm::length(axis) < 1e-6f) {
        // Opposite directions: any perpendicular axis will do.
        axis = glm::cross(a, std::abs(a.x) < 0.9f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0));
    }
    return glm::angleAxis(maxRadiansDelta, glm::normalize(axis)) * a * length;
}

float Mathf::SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                        float deltaTime) {
    // No time has passed, so velocity is left as it was.
    if (deltaTime <= 0.0f) return current;
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    // Approximates exp(-x) without calling it: at x = 1 it gives 1/2.715 = 0.3683, against 0.3679.
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float originalTarget = target;
    float maxChange = maxSpeed * smoothTime;
    // Limiting the distance the spring sees limits its speed. The working target moves along with
    // it, so the real one is kept in originalTarget for the overshoot test.
    change = std::clamp(change, -maxChange, maxChange);
    target = current - change;
    float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    // From 0 to 10 at rest, with smoothTime 1, deltaTime 0.5 and a high maxSpeed: omega is 2,
    // change -10, temp -10, so output is 10 - 20 * 0.3683 = 2.63 and velocity 7.37.
    float output = target + (change + temp) * decay;
    // Never overshoot: arriving past the target stops on it.
    if ((originalTarget - current > 0.0f) == (output > originalTarget)) {
        output = originalTarget;
        // A speed left over here would carry the value past the target on the next call.
        velocity = 0.0f;
    }
    return output;
}

glm::vec3 Mathf::SmoothDamp(const glm::vec3& current, const glm::vec3& targetIn, glm::vec3& velocity,
                            float smoothTime, float maxSpeed, float deltaTime) {
    if (deltaTime <= 0.0f) return current;
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    glm::vec3 change = current - targetIn;
    float maxChange = maxSpeed * smoothTime;
    float length = glm::length(change);
    // Scales the whole vector, because clamping each component would bend the path away from the
    // target.
    if (length > maxChange && length > 0.0f) change *= maxChange / length;
    glm::vec3 target = current - change;
    glm::vec3 temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    glm::vec3 output = target + (change + temp) * decay;
    // Positive when output lies beyond the target as seen from current, which is the vector form
    // of the overshoot test.
    if (glm::dot(targetIn - current, output - targetIn) > 0.0f) {
        output = targetIn;
        velocity = glm::vec3(0.0f);
    }
    return output;
}

glm::quat Mathf::Slerp(const glm::quat& a, const glm::quat& b, float t) { return glm::slerp(a, b, Clamp01(t)); }

glm::quat Mathf::LookRotation(const glm::vec3& forward, const glm::vec3& up) {
    float length = glm::length(forward);
    if (length < 1e-6f) return glm::quat(1, 0, 0, 0);
    glm::vec3 f = forward / length;
    glm::vec3 r = glm::cross(up, f);
    // Happens when up is parallel to forward, or zero, so that no right-hand axis can be derived
    // from it.
    if (glm::length(r) < 1e-6f) return glm::rotation(glm::vec3(0, 0, 1), f);
    r = glm::normalize(r);
    glm::vec3 u = glm::cross(f, r);
    // Right, up and forward become the matrix columns in that order, so +z maps onto f.
    return glm::normalize(glm::quat_cast(glm::mat3(r, u, f)));
}

glm::vec3 Mathf::ProjectOnPlane(const glm::vec3& vector, const glm::vec3& planeNormal) {
    float lengthSq = glm::dot(planeNormal, planeNormal);
    if (lengthSq < FLT_EPSILON * FLT_EPSILON) return vector;
    // Dividing by the squared length lets the normal have any length: (1, 2, 3) with normal (0, 2,
    // 0) gives (1, 0, 3).
    return vector - planeNormal * (glm::dot(vector, planeNormal) / lengthSq);
}

bool Mathf::Approximately(float a, float b) {
    // The tolerance grows with the larger value, about 0.001 at 1000. Near zero a fixed floor of
    // about 9.5e-7 takes over, since a purely relative one would shrink to nothing.
    return std::abs(b - a) < std::max(1e-6f * std::max(std::abs(a), std::abs(b)), FLT_EPSILON * 8.0f);
}

float Mathf::Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }

// Also works with a above b: from 10 to 0, the value 2.5 gives 0.75.
float Mathf::InverseLerp(float a, float b, float value) { return a != b ? Clamp01((value - a) / (b - a)) : 0.0f; }

float Mathf::Clamp01(float value) { return std::clamp(value, 0.0f, 1.0f); }

float Mathf::Repeat(float t, float length) {
    if (length == 0.0f) return 0.0f;
    // floor rounds downwards, so negative input wraps to the top: -30 with length 360 gives 330.
    // The clamp absorbs rounding at the ends and needs a length that is not negative.
    return std::clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float Mathf::RoundHalfToEven(float value) {
    if (!std::isfinite(value)) return value;
    float below = std::floor(value);
    float fraction = value - below;
    if (fraction > 0.5f) return below + 1.0f;
    if (fraction < 0.5f) return below;
    // A tie goes to the even neighbour. For -2.5, below is -3, which is odd, so the result is -2.
    return std::fmod(below, 2.0f) == 0.0f ? below : below + 1.0f;
}

int Mathf::RoundToInt(float value) {
    if (std::isnan(value)) return 0;
    float r = RoundHalfToEven(value);
    // The largest int has no exact float, so the test uses 2^31, the first value too large.
    // Converting a float outside the int range is undefined, hence the checks before the cast.
    if (r >= 2147483648.0f) return std::numeric_limits<int>::max();
    if (r < -2147483648.0f) return std::numeric_limits<int>::min();
    return int(r);
}

namespace {

std::string Group(const std::string& digits) {
    std::string out;
    int n = int(digits.size());
    for (int i = 0; i < n; ++i) {
        // A comma goes in wherever the digits left are a multiple of three: 1234567 gets one with
        // 6 left and one with 3 left. Callers add the sign afterwards, so it is not counted as a
        // digit.
        if (i > 0 && (n - i) % 3 == 0) out += ',';
        out += digits[size_t(i)];
    }
    return out;
}

// The pattern's decimals and grouping; false for a pattern we do not know. "0.0#": one decimal always written, a
// second when it is not zero.
bool ParsePattern(std::string_view pattern, int& minDecimals, int& maxDecimals, bool& grouped) {
    grouped = false;
    minDecimals = 0;
    if (pattern == "N0") {
        grouped = true;
        maxDecimals = 0;
        return true;
    }
    if (pattern == "0") {
        maxDecimals = 0;
        return true;
    }
    if (pattern.size() >= 3 && pattern.substr(0, 2) == "0.") {
        const std::string_view decimals = pattern.substr(2);
        // Position of the first character that is not a 0, which is also the number of required
        // decimals. 0.0# gives 1 required and 2 at most; 0.#0 is refused because a 0 follows the
        // #.
        const std::size_t optional = decimals.find_first_not_of('0');
        if (optional != std::string_view::npos && decimals.find_first_not_of('#', optional) != std::string_view::npos)
            return false;
        minDecimals = int(optional == std::string_view::npos ? decimals.size() : optional);
        maxDecimals = int(decimals.size());
        return true;
    }
    return false;
}

// Example: 1234.5f with N0 prints as 1.234500e+03, so whole is 1234 and fraction 500. The first
// dropped digit is 5, which rounds up to 1235 and gives 1,235.
std::string FormatDecimal(double value, int significant, std::string_view pattern) {
    int minDecimals = 0;
    int maxDecimals = 0;
    bool grouped = false;
    if (!ParsePattern(pattern, minDecimals, maxDecimals, grouped)) {
        Log::Error("Unknown number format \"" + std::string(pattern) + "\"");
        char plain[64];
        std::snprintf(plain, sizeof plain, "%.*g", significant, value);
        return plain;
    }
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
    bool negative = std::signbit(value);
    // d.ddd…e±x with the format's significant digits, rounded once by printf; the format's own rounding follows.
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*e", significant - 1, std::abs(value));
    std::string mantissa;
    const char* p = buf;
    for (; *p && *p != 'e'; ++p)
        if (*p != '.') mantissa += *p;
    int exponent = std::atoi(p + 1);
    std::string whole, fraction;
    if (exponent >= 0) {
        // Large numbers have more whole digits than significant ones: 1e9 with seven digits needs
        // three more zeros.
        if (int(mantissa.size()) < exponent + 1) mantissa.append(size_t(exponent + 1) - mantissa.size(), '0');
        whole = mantissa.substr(0, size_t(exponent + 1));
        fraction = mantissa.substr(size_t(exponent + 1));
    } else {
        whole = "0";
        // The exponent turns into leading zeros: 0.05 has exponent -2, so one zero goes in front
        // of its digits.
        fraction = std::string(size_t(-exponent - 1), '0') + mantissa;
    }
    if (int(fraction.size()) > maxDecimals) {
        bool up = fraction[size_t(maxDecimals)] >= '5';  // half away from zero
        fraction.resize(size_t(maxDecimals));
        if (up) {
            std::string all = whole + fraction;
            int i = int(all.size()) - 1;
            // The carry runs left through the nines and across the decimal point. 9.96 with 0.0 is
            // cut to 99, becomes 00, gains a 1 in front and ends as 10.0.
            for (; i >= 0 && all[size_t(i)] == '9'; --i) all[size_t(i)] = '0';
            if (i >= 0) ++all[size_t(i)];
            else all.insert(all.begin(), '1');
            // The fraction keeps its length, so an added digit falls to the whole part.
            whole = all.substr(0, all.size() - fraction.size());
            fraction = all.substr(all.size() - fraction.size());
        }
    }
    while (int(fraction.size()) > minDecimals && fraction.back() == '0') fraction.pop_back();
    // The significant digits can run out before the required decimals: 123456.7f with 0.00 has one
    // decimal digit and needs a zero after it.
    if (int(fraction.size()) < minDecimals) fraction.append(size_t(minDecimals) - fraction.size(), '0');
    size_t firstDigit = whole.find_first_not_of('0');
    whole = firstDigit == std::string::npos ? "0" : whole.substr(firstDigit);
    // Tested after rounding, so -0.04 with 0.0 gives 0.0 without a sign.
    bool zero = whole == "0" && fraction.find_first_not_of('0') == std::string::npos;
    std::string out = (negative && !zero) ? "-" : "";
    out += grouped ? Group(whole) : whole;
    if (!fraction.empty()) out += "." + fraction;
    return out;
}

}  // namespace

// Widened to double, 0.1f reads 0.10000000149; seven digits bring it back to 0.1.
std::string Mathf::Format(float value, std::string_view pattern) { return FormatDecimal(value, 7, pattern); }

std::string Mathf::Format(double value, std::string_view pattern) {
    // "N0" works on the exact value; the custom patterns on 15 significant digits.
    return FormatDecimal(value, pattern == "N0" ? 17 : 15, pattern);
}

// Stays in integers, since a double would lose digits above 2^53.
std::string Mathf::Format(std::int64_t value, std::string_view pattern) {
    int minDecimals = 0;
    int maxDecimals = 0;
    bool grouped = false;
    if (!ParsePattern(pattern, minDecimals, maxDecimals, grouped)) {
        Log::Error("Unknown number format \"" + std::string(pattern) + "\"");
        return std::to_string(value);
    }
    // Through the unsigned magnitude so INT64_MIN has one.
    std::uint64_t magnitude = value < 0 ? 0 - std::uint64_t(value) : std::uint64_t(value);
    std::string digits = std::to_string(magnitude);
    std::string out = value < 0 ? "-" : "";
    out += grouped ? Group(digits) : digits;
    // An integer has no decimals of its own, so just the required zeros are written: 5 with 0.0#
    // gives 5.0.
    if (minDecimals > 0) out += "." + std::string(size_t(minDecimals), '0');
    return out;
}

}  // namespace engine
