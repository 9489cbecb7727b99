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
//
// The program is built when it is first used, not when it is made: a software driver spends tens
// of milliseconds on each program, and the first frame should wait only for the ones it draws
// with. BuildWaiting builds every program not yet used, for a moment when that time is free.
class ShaderProgram final {
  public:
    ShaderProgram(std::string_view name, std::string_view vertexBody, std::string_view fragmentBody);
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    // Builds, in the current context, every program that exists and has not been used yet.
    static void BuildWaiting();
    // How many programs exist and have not been built yet.
    static int Waiting();

    void Use();
    GLint Uniform(const char* name);
    void Set(const char* name, float value);
    void Set(const char* name, int value);
    void Set(const char* name, const glm::vec2& value);
    void Set(const char* name, const glm::vec3& value);
    void Set(const char* name, const glm::vec4& value);
    void Set(const char* name, const glm::mat4& value);

  private:
    // The linked program, built on the first call.
    GLuint Program();
    void Build();

    std::string _name;
    // Kept only until the program is built.
    std::string _vertexBody;
    std::string _fragmentBody;
    GLuint _program = 0;
    std::unordered_map<std::string, GLint> _uniforms;
};

}  // namespace Desktop
