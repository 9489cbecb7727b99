#include "platform/engine/math.h"

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {

// Angles this close below 360 read as 0, so a round trip of 0 does not come back as 359.9999.
constexpr float wrapTolerance = 1e-3f;

float WrapDegrees(float degrees) {
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0.0f) {
        wrapped += 360.0f;
    }
    return wrapped >= 360.0f - wrapTolerance ? 0.0f : wrapped;
}

}  // namespace

Quaternion QuaternionFromEuler(const Vector3& eulerDegrees) {
    const Vector3 radians = glm::radians(eulerDegrees);
    const Quaternion aboutX = glm::angleAxis(radians.x, Vector3(1.0f, 0.0f, 0.0f));
    const Quaternion aboutY = glm::angleAxis(radians.y, Vector3(0.0f, 1.0f, 0.0f));
    const Quaternion aboutZ = glm::angleAxis(radians.z, Vector3(0.0f, 0.0f, 1.0f));
    return aboutY * aboutX * aboutZ;
}

Vector3 EulerFromQuaternion(const Quaternion& rotation) {
    // R = Ry * Rx * Rz; glm matrices are indexed [column][row].
    const glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
    const float sinX = std::clamp(-m[2][1], -1.0f, 1.0f);
    const float x = std::asin(sinX);
    float y = 0.0f;
    float z = 0.0f;
    if (std::abs(sinX) < 0.99999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Looking straight up or down, Y and Z turn about the same axis: all of it goes to Y.
        y = std::atan2(-m[0][2], m[0][0]);
    }
    return {WrapDegrees(glm::degrees(x)), WrapDegrees(glm::degrees(y)), WrapDegrees(glm::degrees(z))};
}

}  // namespace Engine
