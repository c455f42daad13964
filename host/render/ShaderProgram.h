// ShaderProgram: compiles and links an OpenGL program from its vertex and fragment sources,
// with the compiler's or linker's log as the error when they fail.
#pragma once

#include "host/core/Result.h"

namespace st {

// Needs a current OpenGL context; the program's name on success.
Result<unsigned> CompileProgram(const char* vertexSource, const char* fragmentSource);

}  // namespace st
