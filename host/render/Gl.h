// Gl: OpenGL 3.3 core functions, declared straight from libGL (it exports them; no loader).
#pragma once

#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <SDL_opengl.h>
