// GpuMesh: a mesh's vertices and triangles uploaded to OpenGL, in a vertex array that feeds
// them to attributes 0 (position), 1 (normal) and 2 (texture coordinates).
#pragma once

#include "host/render/Mesh.h"

namespace st {

struct GpuMesh {
  unsigned vao = 0, vbo = 0, ibo = 0;
  int indexCount = 0;
};

// Needs a current OpenGL context; leaves the new vertex array bound, for callers that add
// attributes of their own.
GpuMesh UploadMesh(const Mesh& mesh);
void DeleteMesh(GpuMesh& mesh);

}  // namespace st
