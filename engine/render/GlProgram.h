#pragma once
// GLSL programs built from one source for desktop GL and GLES: the one shader helper and version
// prefix of the 3D renderer, the interface and tools.
#include <epoxy/gl.h>

#include <string>

namespace engine {

// "#version 330 core" or "#version 300 es" with the precisions GLES needs.
std::string ShaderPrelude(bool gles);

class GlProgram {
  public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // False with the driver's log in `error`; a program already built is kept then.
    // `defines` ("#define NAME 1\n" lines) go after the version line of both stages.
    bool Build(const char* vertexBody, const char* fragmentBody, bool gles, std::string& error,
               const std::string& defines = {});
    GLuint Id() const { return id_; }
    GLint Uniform(const char* name) const { return glGetUniformLocation(id_, name); }

  private:
    GLuint id_ = 0;
};

}  // namespace engine
