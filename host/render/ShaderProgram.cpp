/*
 * Compiles the two shaders, links them and returns the program; a failure at any step deletes the
 * GL objects made so far and returns GL's log in the error.
 */
#include "host/render/ShaderProgram.h"

#include <string>

#include "host/render/Gl.h"

namespace st {

Result<unsigned> CompileProgram(const char* vertexSource, const char* fragmentSource) {
  auto compile = [](GLenum kind, const char* source) -> Result<unsigned> {
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
      // Zeroed, so an empty log still reads as a string; a log longer than 1023 characters is cut.
      char log[1024] = {};
      glGetShaderInfoLog(shader, sizeof log, nullptr, log);
      glDeleteShader(shader);
      return Error{std::string("a shader does not compile: ") + log};
    }
    return shader;
  };
  auto vertex = compile(GL_VERTEX_SHADER, vertexSource);
  if (!vertex) return Error{vertex.error()};
  auto fragment = compile(GL_FRAGMENT_SHADER, fragmentSource);
  if (!fragment) {
    // The caller gets only an error here, so nobody else could free the vertex shader.
    glDeleteShader(*vertex);
    return Error{fragment.error()};
  }
  GLuint program = glCreateProgram();
  glAttachShader(program, *vertex);
  glAttachShader(program, *fragment);
  glLinkProgram(program);
  // Attached shaders are only marked for deletion; GL frees them together with the program.
  glDeleteShader(*vertex);
  glDeleteShader(*fragment);
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[1024] = {};
    glGetProgramInfoLog(program, sizeof log, nullptr, log);
    glDeleteProgram(program);
    return Error{std::string("the shaders do not link: ") + log};
  }
  return program;
}

}  // namespace st
