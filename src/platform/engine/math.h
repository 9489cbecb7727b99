#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace Engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4 = glm::mat4;

// Linear RGBA colour with components in [0, 1].
struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    static constexpr Color White() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color Black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color Clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
    // From 0-255 components, the way artwork colours are written.
    static constexpr Color FromBytes(int r, int g, int b, int a = 255) {
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }
    friend bool operator==(const Color&, const Color&) = default;
};

// A ray in world space; direction is normalised.
struct Ray {
    Vector3 origin{0.0f};
    Vector3 direction{0.0f, 0.0f, 1.0f};
};

// No component is infinite or NaN.
inline bool IsFinite(const Vector3& v) {
    return !glm::any(glm::isnan(v)) && !glm::any(glm::isinf(v));
}

// Euler angles in degrees, applied Z, then X, then Y (the engine's convention for rotations).
Quaternion QuaternionFromEuler(const Vector3& eulerDegrees);
Vector3 EulerFromQuaternion(const Quaternion& rotation);

}  // namespace Engine
