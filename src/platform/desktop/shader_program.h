#pragma once

#include <epoxy/gl.h>

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>
#include <string>
#include <string_view>
#include <unordered_map>

namespace Desktop {

// A linked vertex + fragment program. Sources are bodies without the version line, which is added
// here so a later port only swaps that header. A compile or link failure is a programming error in
// our own shaders: it is logged with the driver's message and aborts.
class ShaderProgram final {
  public:
    ShaderProgram(std::string_view name, std::string_view vertexBody, std::string_view fragmentBody);
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    void Use() const;
    GLint Uniform(const char* name);
    void Set(const char* name, float value);
    void Set(const char* name, int value);
    void Set(const char* name, const glm::vec2& value);
    void Set(const char* name, const glm::vec3& value);
    void Set(const char* name, const glm::vec4& value);
    void Set(const char* name, const glm::mat4& value);

  private:
    GLuint _program = 0;
    std::unordered_map<std::string, GLint> _uniforms;
};

}  // namespace Desktop
