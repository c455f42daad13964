#include "host/render/ParticleRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

#include "host/render/Gl.h"
#include "host/render/GpuMesh.h"
#include "host/render/ParticleSystem.h"
#include "host/render/ShaderProgram.h"

namespace st {

namespace {

// A piece lit per vertex: its faces are flat, so that is exact for the cubes most pieces are,
// and the rasteriser's work per pixel is a copy of the colour. A flat piece (a plane: a chip,
// a leaf) shows both its sides, lit on the side the camera sees.
const char* const kPieceVertexShader = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 3) in mat4 iModel;
layout(location = 7) in vec4 iColor;
uniform mat4 uViewProjection;
uniform vec3 uLightDirection;
uniform vec3 uSun;
uniform vec3 uAmbient;
uniform vec3 uFogColor;
uniform vec2 uFogRange;  // depths in metres where the haze begins and where it hides everything
uniform vec3 uEye;
uniform vec3 uForward;
uniform bool uTwoSided;
out vec4 vColor;
void main() {
  vec4 world = iModel * vec4(aPosition, 1.0);
  gl_Position = uViewProjection * world;
  // The model's axes over their squared lengths: the inverse transpose that normals need.
  mat3 axes = mat3(iModel);
  vec3 scale2 = vec3(dot(axes[0], axes[0]), dot(axes[1], axes[1]), dot(axes[2], axes[2]));
  vec3 normal = normalize(axes * (aNormal / scale2));
  if (uTwoSided && dot(normal, uEye - world.xyz) < 0.0) normal = -normal;
  vec3 lit = iColor.rgb * (uAmbient + uSun * max(dot(normal, -uLightDirection), 0.0));
  float depth = dot(world.xyz - uEye, uForward);
  vColor = vec4(mix(lit, uFogColor, smoothstep(uFogRange.x, uFogRange.y, depth)), iColor.a);
}
)";

// A puff is a disc facing the camera, shaded as the ball of dust it stands for: lit on the
// sun's side (worked out at its corners) and thinning to nothing at its rim. Its depth is that
// of the ball's front, so a wall or a body it overlaps hides only what lies deeper than the
// ball, and it thins out as it reaches the ground (y = 0), so the ground never cuts it across. A square of two triangles, its corners thrown away: a
// software rasteriser pays more for the thin triangles of a rounder shape than for those pixels.
const char* const kPuffVertexShader = R"(#version 330 core
layout(location = 0) in vec3 aPosition;  // x and y about the disc's centre, 1 at its rim
layout(location = 1) in vec4 iCentreSize;  // the centre in the world, the size across
layout(location = 2) in vec4 iColor;
uniform mat4 uViewProjection;
uniform vec3 uLightDirection;
uniform vec3 uSun;
uniform vec3 uAmbient;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
uniform vec3 uEye;
uniform vec3 uRight;
uniform vec3 uUp;
uniform vec3 uForward;
out vec2 vAt;
out vec3 vColor;
out float vAboveGround;  // in fifths of the radius
flat out float vAlpha;
void main() {
  vec2 aCorner = aPosition.xy;
  float radius = iCentreSize.w * 0.5;
  vec3 centre = iCentreSize.xyz;
  vec3 world = centre + (uRight * aCorner.x + uUp * aCorner.y) * radius;
  gl_Position = uViewProjection * vec4(world, 1.0);
  float depth = dot(centre - uEye, uForward);
  vec4 front = uViewProjection * vec4(world - uForward * min(radius, 0.5 * depth), 1.0);
  gl_Position.z = front.z / front.w * gl_Position.w;
  // Dust lets light through, so its side away from the sun is only half dark.
  float facing = 0.5 - 0.5 * dot(uRight * aCorner.x + uUp * aCorner.y - uForward * 0.5, uLightDirection);
  vec3 lit = iColor.rgb * (uAmbient + uSun * facing);
  vColor = mix(lit, uFogColor, smoothstep(uFogRange.x, uFogRange.y, depth));
  vAt = aCorner;
  vAboveGround = world.y / (0.2 * radius);
  vAlpha = iColor.a;
}
)";
const char* const kPuffFragmentShader = R"(#version 330 core
in vec2 vAt;
in vec3 vColor;
in float vAboveGround;
flat in float vAlpha;
out vec4 fragColor;
void main() {
  float r2 = dot(vAt, vAt);
  if (r2 >= 1.0 || vAboveGround <= 0.0) discard;
  // Thick to well out, then thinning fast: each puff keeps an edge, so a cloud of them looks lumpy.
  fragColor = vec4(vColor, vAlpha * (1.0 - r2 * r2) * min(vAboveGround, 1.0));
}
)";
const char* const kFlatFragmentShader = R"(#version 330 core
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

void InstancedAttribute(GLuint location, int floats, size_t stride, size_t offset) {
  glEnableVertexAttribArray(location);
  glVertexAttribPointer(location, floats, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(stride),
                        reinterpret_cast<void*>(offset));
  glVertexAttribDivisor(location, 1);
}

void CopyColor(float out[4], Color c) {
  out[0] = c.r, out[1] = c.g, out[2] = c.b, out[3] = c.a;
}

}  // namespace

Result<std::unique_ptr<ParticleRenderer>> ParticleRenderer::Create() {
  std::unique_ptr<ParticleRenderer> renderer(new ParticleRenderer());
  if (auto ready = renderer->Init(); !ready) return Error{ready.error()};
  return renderer;
}

Result<void> ParticleRenderer::InitProgram(Program& program, const char* vertexSource,
                                           const char* fragmentSource) {
  auto compiled = CompileProgram(vertexSource, fragmentSource);
  if (!compiled) return Error{compiled.error()};
  program.name = *compiled;
  auto where = [&](const char* name) { return glGetUniformLocation(program.name, name); };
  program.viewProjection = where("uViewProjection");
  program.lightDirection = where("uLightDirection");
  program.sun = where("uSun");
  program.ambient = where("uAmbient");
  program.fogColor = where("uFogColor");
  program.fogRange = where("uFogRange");
  program.eye = where("uEye");
  program.right = where("uRight");
  program.up = where("uUp");
  program.forward = where("uForward");
  program.twoSided = where("uTwoSided");
  return {};
}

Result<void> ParticleRenderer::Init() {
  if (auto ready = InitProgram(pieceProgram_, kPieceVertexShader, kFlatFragmentShader); !ready)
    return ready;
  if (auto ready = InitProgram(puffProgram_, kPuffVertexShader, kPuffFragmentShader); !ready)
    return ready;
  glGenBuffers(1, &pieceVbo_);
  glGenBuffers(1, &puffVbo_);

  // Pieces are small on the screen: the coarse cut of each mesh.
  for (int kind = 0; kind < kPieceKinds; ++kind) {
    const Mesh mesh = MakePrimitiveMesh(static_cast<PrimitiveMesh>(kind), MeshDetail::Coarse);
    pieceMeshes_[kind] = UploadMesh(mesh);
  }

  // The puff's square round its disc.
  Mesh square;
  for (Vec2 corner : {Vec2{-1, -1}, Vec2{1, -1}, Vec2{1, 1}, Vec2{-1, 1}})
    square.vertices.push_back({{corner.x, corner.y, 0}, {0, 0, -1}, {}});
  square.indices = {0, 1, 2, 0, 2, 3};
  puffShape_ = UploadMesh(square);
  glBindBuffer(GL_ARRAY_BUFFER, puffVbo_);
  InstancedAttribute(1, 4, sizeof(PuffInstance), offsetof(PuffInstance, centre));
  InstancedAttribute(2, 4, sizeof(PuffInstance), offsetof(PuffInstance, color));
  glBindVertexArray(0);
  return {};
}

ParticleRenderer::~ParticleRenderer() {
  for (GpuMesh& mesh : pieceMeshes_) DeleteMesh(mesh);
  DeleteMesh(puffShape_);
  glDeleteBuffers(1, &pieceVbo_);
  glDeleteBuffers(1, &puffVbo_);
  glDeleteProgram(pieceProgram_.name);
  glDeleteProgram(puffProgram_.name);
}

int ParticleRenderer::Draw(const std::vector<const ParticleSystem*>& systems, const View& view) {
  CollectParticles(systems, view);
  int drawCalls = DrawPieces(view);
  drawCalls += DrawPuffs(view);
  glBindVertexArray(0);
  return drawCalls;
}

void ParticleRenderer::CollectParticles(const std::vector<const ParticleSystem*>& systems,
                                        const View& view) {
  for (auto& kind : pieces_)
    for (auto& group : kind) group.clear();
  puffs_.clear();
  puffOrder_.clear();
  for (const ParticleSystem* system : systems) {
    const bool puffs = system->puffs;
    const int kind = std::clamp(static_cast<int>(system->mesh), 0, kPieceKinds - 1);
    system->ForEachParticle([&](Vec3 position, Quat rotation, Vec3 scale, Color color) {
      if (color.a <= 0 || scale.x == 0 || scale.y == 0 || scale.z == 0) return;  // nothing to see
      const float radius = (puffs ? 0.5f : BoundingRadius(system->mesh)) *
                           std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
      const float depth = Dot(position - view.eye, view.forward);
      if (depth < -radius) return;  // behind the camera
      if (puffs) {
        PuffInstance& puff = puffs_.emplace_back();
        std::memcpy(puff.centre, &position, sizeof puff.centre);
        puff.size = std::fabs(scale.x);
        CopyColor(puff.color, color);
        puffOrder_.push_back({depth, static_cast<uint32_t>(puffs_.size() - 1)});
        return;
      }
      PieceInstance& piece = pieces_[kind][color.a < 1].emplace_back();
      const Mat4 model = Mat4::TRS(position, rotation, scale);
      std::memcpy(piece.model, model.m, sizeof piece.model);
      CopyColor(piece.color, color);
    });
  }
}

void ParticleRenderer::UseProgram(const Program& program, const View& view) {
  glUseProgram(program.name);
  glUniformMatrix4fv(program.viewProjection, 1, GL_FALSE, view.viewProjection.m);
  glUniform3f(program.lightDirection, view.lightDirection.x, view.lightDirection.y, view.lightDirection.z);
  glUniform3f(program.sun, view.sun.r, view.sun.g, view.sun.b);
  glUniform3f(program.ambient, view.ambient.r, view.ambient.g, view.ambient.b);
  glUniform3f(program.fogColor, view.fog.r, view.fog.g, view.fog.b);
  glUniform2f(program.fogRange, view.fogRange.x, view.fogRange.y);
  glUniform3f(program.eye, view.eye.x, view.eye.y, view.eye.z);
  glUniform3f(program.right, view.right.x, view.right.y, view.right.z);
  glUniform3f(program.up, view.up.x, view.up.y, view.up.z);
  glUniform3f(program.forward, view.forward.x, view.forward.y, view.forward.z);
}

// Opaque pieces first, then the see-through ones over them; a call for each mesh kind of each.
int ParticleRenderer::DrawPieces(const View& view) {
  sortedPieces_.clear();
  for (int seeThrough = 0; seeThrough < 2; ++seeThrough)
    for (const auto& kind : pieces_)
      sortedPieces_.insert(sortedPieces_.end(), kind[seeThrough].begin(), kind[seeThrough].end());
  if (sortedPieces_.empty()) return 0;
  UseProgram(pieceProgram_, view);
  glBindBuffer(GL_ARRAY_BUFFER, pieceVbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(sortedPieces_.size() * sizeof(PieceInstance)),
               sortedPieces_.data(), GL_STREAM_DRAW);
  int drawCalls = 0;
  size_t first = 0;
  for (int seeThrough = 0; seeThrough < 2; ++seeThrough) {
    // Blending an opaque piece changes nothing but costs the rasteriser a read of every pixel.
    if (seeThrough)
      glEnable(GL_BLEND);
    else
      glDisable(GL_BLEND);
    for (int kind = 0; kind < kPieceKinds; ++kind) {
      const size_t count = pieces_[kind][seeThrough].size();
      if (count == 0) continue;
      const GpuMesh& mesh = pieceMeshes_[kind];
      const bool flat = kind == static_cast<int>(PrimitiveMesh::Plane);
      glUniform1i(pieceProgram_.twoSided, flat);
      if (flat)
        glDisable(GL_CULL_FACE);
      else
        glEnable(GL_CULL_FACE);
      glBindVertexArray(mesh.vao);
      const size_t at = first * sizeof(PieceInstance);
      for (GLuint column = 0; column < 4; ++column)
        InstancedAttribute(3 + column, 4, sizeof(PieceInstance),
                           at + offsetof(PieceInstance, model) + column * 4 * sizeof(float));
      InstancedAttribute(7, 4, sizeof(PieceInstance), at + offsetof(PieceInstance, color));
      glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr,
                              static_cast<GLsizei>(count));
      ++drawCalls;
      first += count;
    }
  }
  glEnable(GL_CULL_FACE);
  return drawCalls;
}

// Farthest first, so each blends over what lies behind it; they write no depth, so a puff never
// hides the one behind it.
int ParticleRenderer::DrawPuffs(const View& view) {
  if (puffs_.empty()) return 0;
  std::sort(puffOrder_.begin(), puffOrder_.end(),
            [](const auto& a, const auto& b) { return a.first > b.first; });
  sortedPuffs_.resize(puffs_.size());
  for (size_t i = 0; i < puffOrder_.size(); ++i) sortedPuffs_[i] = puffs_[puffOrder_[i].second];
  UseProgram(puffProgram_, view);
  glBindBuffer(GL_ARRAY_BUFFER, puffVbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(sortedPuffs_.size() * sizeof(PuffInstance)),
               sortedPuffs_.data(), GL_STREAM_DRAW);
  glEnable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_FALSE);
  glBindVertexArray(puffShape_.vao);
  glDrawElementsInstanced(GL_TRIANGLES, puffShape_.indexCount, GL_UNSIGNED_INT, nullptr,
                          static_cast<GLsizei>(sortedPuffs_.size()));
  glDepthMask(GL_TRUE);
  glEnable(GL_CULL_FACE);
  return 1;
}

}  // namespace st
