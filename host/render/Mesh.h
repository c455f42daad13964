// Mesh: the vertices and triangles of the built-in primitive meshes, made on the CPU.
//
// Sizes, in metres at scale 1, centred on the object: the cube is 1 on each side; the sphere
// is 1 across; the capsule and the cylinder are 2 high and 1 across (the capsule matches a
// character controller's default height 2 and radius 0.5); the plane is 1 by 1, lying in x and
// z and facing up, so a ground of scale 20 covers 20 by 20 metres as its box collider does.
//
// Triangles turn counter-clockwise seen from outside (OpenGL's front faces once the view
// flips z). In this left-handed frame that makes Cross(b - a, c - a) point inwards.
#pragma once

#include <cstdint>
#include <vector>

#include "host/core/Math.h"
#include "host/render/MeshRenderer.h"

namespace st {

struct MeshVertex {
  Vec3 position;
  Vec3 normal;  // unit length, outwards
  Vec2 uv;      // (0, 0) at the bottom-left of a picture seen upright
};

struct Mesh {
  std::vector<MeshVertex> vertices;
  std::vector<uint32_t> indices;  // three a triangle
};

// How finely round shapes are cut: fine up close, coarse (a fifth of the triangles) for what
// looks small on the screen, tiny (half of that again) for what is a few pixels across, such as
// a crowd far off. Software GL sets up every triangle on the calling thread.
enum class MeshDetail { Fine, Coarse, Tiny };
inline constexpr int kMeshDetails = 3;

Mesh MakePrimitiveMesh(PrimitiveMesh kind, MeshDetail detail = MeshDetail::Fine);

// The radius of a sphere about the object's position that holds the mesh at scale 1.
float BoundingRadius(PrimitiveMesh kind);

// Whether the detail changes the mesh: the round ones; the cube and the plane are the same at
// every detail.
inline bool IsRound(PrimitiveMesh kind) {
  return kind == PrimitiveMesh::Sphere || kind == PrimitiveMesh::Capsule || kind == PrimitiveMesh::Cylinder;
}

}  // namespace st
