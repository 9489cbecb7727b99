#pragma once

#include <epoxy/gl.h>

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>
#include <string>
#include <string_view>
#include <unordered_map>

namespace Desktop {

// A vertex stage and a fragment stage drawn together. Sources are bodies without the version line,
// which is added here so a later port only swaps that header. A compile or link failure is a
// programming error in our own shaders: it is logged with the driver's message and aborts.
//
// Programs given the same vertex source share one vertex stage. A software driver turns every
// vertex stage it draws with into machine code of its own (15-20 ms here, even for the same
// source linked twice), and the interface's fills differ only in their fragments.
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
    // A uniform lives in the stage that declares it (the vertex stage, when both do).
    struct Location {
        GLuint stage = 0;
        GLint location = -1;
    };

    // The bound stages, built on the first call.
    GLuint Pipeline();
    void Build();
    const Location& Find(const char* name);

    std::string _name;
    // Kept only until the program is built.
    std::string _vertexBody;
    std::string _fragmentBody;
    GLuint _pipeline = 0;
    GLuint _vertexStage = 0;
    GLuint _fragmentStage = 0;
    std::unordered_map<std::string, Location> _uniforms;
};

}  // namespace Desktop
