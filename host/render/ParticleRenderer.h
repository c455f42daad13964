// ParticleRenderer: draws the particles of every system in a view, after the view's meshes.
// Pieces (splinters, chips, staves, leaves) are instances of their mesh, one draw call a mesh
// kind for all systems; puffs (dust, smoke) are soft round discs facing the camera, all in one
// call, farthest first. Both take the sun's plain light and the haze but never the shadow map:
// a particle's shadow lookup cost the frame more than the rest of its shading, and a flying
// chip or a see-through puff shows no shadow worth the time.
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "host/core/Math.h"
#include "host/core/Result.h"
#include "host/render/GpuMesh.h"
#include "host/render/Mat4.h"

namespace st {

class ParticleSystem;

class ParticleRenderer {
 public:
  // What the particles take of the view and its light.
  struct View {
    Mat4 viewProjection;
    Vec3 eye, right, up, forward;  // the camera's place and axes, in the world
    Vec3 lightDirection;           // where the sunlight travels, normalised
    Color sun, ambient, fog;
    Vec2 fogRange;  // metres in front of the camera where the haze begins and where it hides all
  };

  // Needs a current OpenGL 3.3 core context for as long as it lives.
  static Result<std::unique_ptr<ParticleRenderer>> Create();
  ~ParticleRenderer();
  ParticleRenderer(const ParticleRenderer&) = delete;
  ParticleRenderer& operator=(const ParticleRenderer&) = delete;

  // Draws into the current viewport over what is drawn (the depth test on); returns the GL draw
  // calls it made. Leaves blending on, depth writes on and no vertex array bound.
  int Draw(const std::vector<const ParticleSystem*>& systems, const View& view);

 private:
  struct PieceInstance {
    float model[16];
    float color[4];
  };
  struct PuffInstance {
    float centre[3];
    float size;  // metres across
    float color[4];
  };
  struct Program {
    unsigned name = 0;
    int viewProjection = -1, lightDirection = -1, sun = -1, ambient = -1, fogColor = -1,
        fogRange = -1, eye = -1, right = -1, up = -1, forward = -1, twoSided = -1;
  };

  ParticleRenderer() = default;
  Result<void> Init();
  Result<void> InitProgram(Program& program, const char* vertexSource, const char* fragmentSource);
  void UseProgram(const Program& program, const View& view);
  void CollectParticles(const std::vector<const ParticleSystem*>& systems, const View& view);
  int DrawPieces(const View& view);
  int DrawPuffs(const View& view);

  static constexpr int kPieceKinds = 5;  // by PrimitiveMesh
  Program pieceProgram_, puffProgram_;
  GpuMesh pieceMeshes_[kPieceKinds];  // the coarse cut of each: pieces are small on the screen
  GpuMesh puffShape_;  // a square from (-1, -1) to (1, 1)
  unsigned pieceVbo_ = 0, puffVbo_ = 0;  // this frame's instances

  // Reused each frame, so a steady frame does not allocate.
  std::vector<PieceInstance> pieces_[kPieceKinds][2];  // by mesh kind, then opaque or see-through
  std::vector<PieceInstance> sortedPieces_;
  std::vector<std::pair<float, uint32_t>> puffOrder_;  // depth in front of the camera, index
  std::vector<PuffInstance> puffs_, sortedPuffs_;
};

}  // namespace st
