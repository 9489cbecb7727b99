/*
 * Compiles GLSL sources into separable one-stage programs and joins a vertex and a fragment stage
 * in a pipeline object. Constructing a ShaderProgram only stores its sources and puts it on a
 * waiting list; the GL work happens at first use or in BuildWaiting, whichever comes first, and
 * needs a current context. Programs with the same vertex source share one compiled vertex stage,
 * counted by its users. Uniforms are looked up in both stages and cached with the stage they
 * belong to.
 */
#include "platform/desktop/shader_program.h"

#include <algorithm>
#include <cstdlib>
#include <glm/gtc/type_ptr.hpp>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/engine/log.h"

namespace Desktop {
namespace {

constexpr std::string_view kVersionLine = "#version 330 core\n";

[[noreturn]] void Fail(std::string_view name, std::string_view what, const std::string& message) {
    Engine::Log::Error(std::string("Desktop: shader ") + std::string(name) + " failed to " +
                       std::string(what) + ": " + message);
    std::abort();
}

// One stage linked on its own, so that it can be bound beside stages of other programs.
GLuint BuildStage(std::string_view name, GLenum stage, std::string_view body) {
    // GLSL wants the version line ahead of the rest of the code, so it is put in front here and
    // the bodies come without one.
    const std::string source = std::string(kVersionLine) + std::string(body);
    const char* text = source.c_str();
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        std::string log(1024, '\0');
        glGetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
        Fail(name, "compile", log.c_str());
    }
    const GLuint program = glCreateProgram();
    glProgramParameteri(program, GL_PROGRAM_SEPARABLE, GL_TRUE);
    glAttachShader(program, shader);
    glLinkProgram(program);
    // This only flags the shader object; GL frees it once the program it is attached to is gone.
    glDeleteShader(shader);
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        std::string log(1024, '\0');
        glGetProgramInfoLog(program, static_cast<GLsizei>(log.size()), nullptr, log.data());
        Fail(name, "link", log.c_str());
    }
    return program;
}

// Programs made and not used yet; all are made and used on the thread that draws.
std::vector<ShaderProgram*>& Unbuilt() {
    static std::vector<ShaderProgram*> programs;
    return programs;
}

struct SharedStage {
    GLuint program = 0;
    int users = 0;
};

// Vertex stages by their source, alive while a built program uses them.
std::unordered_map<std::string, SharedStage>& VertexStages() {
    static std::unordered_map<std::string, SharedStage> stages;
    return stages;
}

// The first user compiles the stage; later ones with the same source get the same program. Uniform
// values live in that program, so a vertex uniform set through one ShaderProgram changes for the
// others that share the stage.
GLuint ShareVertexStage(std::string_view name, const std::string& body) {
    SharedStage& stage = VertexStages()[body];
    if (stage.users++ == 0) {
        stage.program = BuildStage(name, GL_VERTEX_SHADER, body);
    }
    return stage.program;
}

// Finds the stage by its program, since Build has dropped the source that is its key. With two
// users the first release leaves the stage in place and the second deletes it.
void ReleaseVertexStage(GLuint program) {
    auto& stages = VertexStages();
    const auto found = std::find_if(stages.begin(), stages.end(),
                                    [&](const auto& entry) { return entry.second.program == program; });
    if (found != stages.end() && --found->second.users == 0) {
        glDeleteProgram(program);
        stages.erase(found);
    }
}

}  // namespace

ShaderProgram::ShaderProgram(std::string_view name, std::string_view vertexBody,
                             std::string_view fragmentBody)
    : _name(name), _vertexBody(vertexBody), _fragmentBody(fragmentBody) {
    // The list holds this object's address, so the object must stay where it is until it is built.
    Unbuilt().push_back(this);
}

// A pipeline of 0 means the program was never built: GL holds nothing to delete, but the list
// entry must go, or BuildWaiting would call into a destroyed object.
ShaderProgram::~ShaderProgram() {
    if (_pipeline != 0) {
        glDeleteProgramPipelines(1, &_pipeline);
        glDeleteProgram(_fragmentStage);
        ReleaseVertexStage(_vertexStage);
    } else {
        std::erase(Unbuilt(), this);
    }
}

void ShaderProgram::BuildWaiting() {
    // Build takes each program off the list.
    while (!Unbuilt().empty()) {
        Unbuilt().back()->Build();
    }
}

int ShaderProgram::Waiting() {
    return static_cast<int>(Unbuilt().size());
}

GLuint ShaderProgram::Pipeline() {
    if (_pipeline == 0) {
        Build();
    }
    return _pipeline;
}

void ShaderProgram::Build() {
    _vertexStage = ShareVertexStage(_name, _vertexBody);
    _fragmentStage = BuildStage(_name, GL_FRAGMENT_SHADER, _fragmentBody);
    glGenProgramPipelines(1, &_pipeline);
    glUseProgramStages(_pipeline, GL_VERTEX_SHADER_BIT, _vertexStage);
    glUseProgramStages(_pipeline, GL_FRAGMENT_SHADER_BIT, _fragmentStage);
    // Leaving the list is what lets the loop in BuildWaiting end. The sources can be dropped after
    // it because a program is built only once.
    std::erase(Unbuilt(), this);
    _vertexBody = {};
    _fragmentBody = {};
}

// In GL a program bound with glUseProgram takes precedence over the pipeline, so none may be bound
// when drawing with this one.
void ShaderProgram::Use() {
    glBindProgramPipeline(Pipeline());
}

const ShaderProgram::Location& ShaderProgram::Find(const char* name) {
    auto found = _uniforms.find(name);
    if (found != _uniforms.end()) {
        return found->second;
    }
    // Builds the program if it is still waiting, so that there are stages to ask.
    Pipeline();
    // The vertex stage is asked first, so a name present in both resolves there. A name in neither
    // is cached as -1, a location GL silently ignores when a value is set.
    Location location{_vertexStage, glGetUniformLocation(_vertexStage, name)};
    if (location.location < 0) {
        location = {_fragmentStage, glGetUniformLocation(_fragmentStage, name)};
    }
    return _uniforms.emplace(name, location).first->second;
}

GLint ShaderProgram::Uniform(const char* name) {
    return Find(name).location;
}

// Writes straight into the stage's program, so the pipeline need not be bound. The other overloads
// work the same way.
void ShaderProgram::Set(const char* name, float value) {
    const Location& at = Find(name);
    glProgramUniform1f(at.stage, at.location, value);
}
void ShaderProgram::Set(const char* name, int value) {
    const Location& at = Find(name);
    glProgramUniform1i(at.stage, at.location, value);
}
void ShaderProgram::Set(const char* name, const glm::vec2& value) {
    const Location& at = Find(name);
    glProgramUniform2fv(at.stage, at.location, 1, glm::value_ptr(value));
}
void ShaderProgram::Set(const char* name, const glm::vec3& value) {
    const Location& at = Find(name);
    glProgramUniform3fv(at.stage, at.location, 1, glm::value_ptr(value));
}
void ShaderProgram::Set(const char* name, const glm::vec4& value) {
    const Location& at = Find(name);
    glProgramUniform4fv(at.stage, at.location, 1, glm::value_ptr(value));
}
void ShaderProgram::Set(const char* name, const glm::mat4& value) {
    const Location& at = Find(name);
    // glm stores matrices by columns, as GL expects, so nothing is transposed.
    glProgramUniformMatrix4fv(at.stage, at.location, 1, GL_FALSE, glm::value_ptr(value));
}

}  // namespace Desktop
