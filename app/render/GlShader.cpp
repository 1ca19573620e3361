#include "app/render/GlShader.h"

#include <optional>
#include <stdexcept>
#include <string>

#include "app/render/ProgramCache.h"

namespace rv {

namespace {
// The driver's log when a shader or program did not build.
template <class GetStatus, class GetLog>
std::optional<std::string> BuildFailure(GLuint object, GLenum status, GetStatus getStatus, GetLog getLog) {
    GLint ok = 0;
    getStatus(object, status, &ok);
    if (ok) return std::nullopt;
    char log[2048] = {};
    getLog(object, sizeof log, nullptr, log);
    return std::string(log);
}

GLuint Compile(GLenum stage, const char* source) {
    GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    if (auto log = BuildFailure(shader, GL_COMPILE_STATUS, glGetShaderiv, glGetShaderInfoLog)) {
        glDeleteShader(shader);
        throw std::runtime_error("shader does not compile: " + *log);
    }
    return shader;
}
}  // namespace

// A shader that does not build is a fault of this program, not of the player's machine: it
// ends the game with the driver's words.
GlShader::GlShader(const char* vertexSource, const char* fragmentSource) {
    ProgramCache* cache = ProgramCache::Instance();
    program_ = glCreateProgram();
    if (cache && cache->Load(program_, vertexSource, fragmentSource)) return;
    if (cache) {  // a refused binary may have left the program in any state: start afresh
        glDeleteProgram(program_);
        program_ = glCreateProgram();
        glProgramParameteri(program_, GL_PROGRAM_BINARY_RETRIEVABLE_HINT, GL_TRUE);
    }
    const GLuint vertex = Compile(GL_VERTEX_SHADER, vertexSource);
    const GLuint fragment = Compile(GL_FRAGMENT_SHADER, fragmentSource);
    glAttachShader(program_, vertex);
    glAttachShader(program_, fragment);
    glLinkProgram(program_);
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    if (auto log = BuildFailure(program_, GL_LINK_STATUS, glGetProgramiv, glGetProgramInfoLog)) {
        glDeleteProgram(program_);
        throw std::runtime_error("shader program does not link: " + *log);
    }
    if (cache) cache->Store(program_, vertexSource, fragmentSource);
}

GlShader::~GlShader() { glDeleteProgram(program_); }

}  // namespace rv
