#include "platform/desktop/shader_program.h"

#include <cstdlib>
#include <glm/gtc/type_ptr.hpp>
#include <string>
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

GLuint Compile(std::string_view name, GLenum stage, std::string_view body) {
    const std::string source = std::string(kVersionLine) + std::string(body);
    const char* text = source.c_str();
    GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        std::string log(1024, '\0');
        glGetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
        Fail(name, "compile", log.c_str());
    }
    return shader;
}

// Programs made and not used yet; all are made and used on the thread that draws.
std::vector<ShaderProgram*>& Unbuilt() {
    static std::vector<ShaderProgram*> programs;
    return programs;
}

}  // namespace

ShaderProgram::ShaderProgram(std::string_view name, std::string_view vertexBody,
                             std::string_view fragmentBody)
    : _name(name), _vertexBody(vertexBody), _fragmentBody(fragmentBody) {
    Unbuilt().push_back(this);
}

ShaderProgram::~ShaderProgram() {
    if (_program != 0) {
        glDeleteProgram(_program);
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

GLuint ShaderProgram::Program() {
    if (_program == 0) {
        Build();
    }
    return _program;
}

void ShaderProgram::Build() {
    GLuint vertex = Compile(_name, GL_VERTEX_SHADER, _vertexBody);
    GLuint fragment = Compile(_name, GL_FRAGMENT_SHADER, _fragmentBody);
    _program = glCreateProgram();
    glAttachShader(_program, vertex);
    glAttachShader(_program, fragment);
    glLinkProgram(_program);
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(_program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        std::string log(1024, '\0');
        glGetProgramInfoLog(_program, static_cast<GLsizei>(log.size()), nullptr, log.data());
        Fail(_name, "link", log.c_str());
    }
    std::erase(Unbuilt(), this);
    _vertexBody = {};
    _fragmentBody = {};
}

void ShaderProgram::Use() {
    glUseProgram(Program());
}

GLint ShaderProgram::Uniform(const char* name) {
    auto found = _uniforms.find(name);
    if (found != _uniforms.end()) {
        return found->second;
    }
    GLint location = glGetUniformLocation(Program(), name);
    _uniforms.emplace(name, location);
    return location;
}

void ShaderProgram::Set(const char* name, float value) {
    glUniform1f(Uniform(name), value);
}
void ShaderProgram::Set(const char* name, int value) {
    glUniform1i(Uniform(name), value);
}
void ShaderProgram::Set(const char* name, const glm::vec2& value) {
    glUniform2fv(Uniform(name), 1, glm::value_ptr(value));
}
void ShaderProgram::Set(const char* name, const glm::vec3& value) {
    glUniform3fv(Uniform(name), 1, glm::value_ptr(value));
}
void ShaderProgram::Set(const char* name, const glm::vec4& value) {
    glUniform4fv(Uniform(name), 1, glm::value_ptr(value));
}
void ShaderProgram::Set(const char* name, const glm::mat4& value) {
    glUniformMatrix4fv(Uniform(name), 1, GL_FALSE, glm::value_ptr(value));
}

}  // namespace Desktop
