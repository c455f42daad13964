#include "host/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <tuple>

#include "host/core/Engine.h"
#include "host/gui/Gui.h"
#include "host/render/Camera.h"
#include "host/render/Gl.h"
#include "host/render/GpuMesh.h"
#include "host/render/Mesh.h"
#include "host/render/MeshRenderer.h"
#include "host/render/ParticleRenderer.h"
#include "host/render/ParticleSystem.h"
#include "host/render/ShaderProgram.h"
#include "host/render/Texture.h"

namespace st {

namespace {

// One instance a drawn mesh: its model matrix, colour and picture offset come per instance.
// LIT (the main view) also finds where the point lies in the shadow map: a little off the
// surface, further where the sun grazes it, so a lit face never shadows itself in stripes.
// That is linear in the position, so exact when interpolated.
// ROUND (lit, plain colour) draws a sphere or a capsule as the box round it, each of its
// pixels finding the shape along the ray from the eye: a software rasteriser sets up every
// triangle on the one calling thread, while pixels are shaded on all cores.
const char* const kMeshVertexShader = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in mat4 iModel;
layout(location = 7) in vec4 iColor;
layout(location = 8) in vec2 iUvOffset;
uniform mat4 uViewProjection;
out vec3 vNormal;
out vec2 vUv;
flat out vec4 vColor;
#ifdef LIT
uniform mat4 uShadowMatrix;  // world to the shadow map's texture coordinates and depth
uniform float uShadowTexel;  // metres a texel of the shadow map covers
uniform vec3 uLightDirection;
out vec3 vShadowAt;
#endif
#ifdef ROUND
uniform vec3 uEye;
uniform float uHalfLength;  // of a capsule's straight middle; 0 for a sphere
out vec3 vLocal;  // the box's point in the shape's own space
out vec3 vWorld;
flat out vec3 vEyeLocal;
flat out mat3 vNormalAxes;  // the shape's normals to the world's
#endif
void main() {
#ifdef ROUND
  vec3 local = aPosition * vec3(1.0, 1.0 + 2.0 * uHalfLength, 1.0);  // the cube over the middle too
#else
  vec3 local = aPosition;
#endif
  vec4 world = iModel * vec4(local, 1.0);
  gl_Position = uViewProjection * world;
  // The model's axes are its rotation times its scale; dividing by the squared scale leaves
  // the rotation divided by the scale, the inverse transpose that normals need.
  mat3 axes = mat3(iModel);
  vec3 scale2 = vec3(dot(axes[0], axes[0]), dot(axes[1], axes[1]), dot(axes[2], axes[2]));
  vNormal = axes * (aNormal / scale2);
  vUv = aUv + iUvOffset;
  vColor = iColor;
#ifdef ROUND
  vNormalAxes = mat3(axes[0] / scale2.x, axes[1] / scale2.y, axes[2] / scale2.z);
  vEyeLocal = transpose(vNormalAxes) * (uEye - iModel[3].xyz);  // its transpose undoes the axes
  vLocal = local;
  vWorld = world.xyz;
#elif defined(LIT)
  vec3 normal = normalize(vNormal);
  float facing = max(dot(normal, -uLightDirection), 0.0);
  vShadowAt = (uShadowMatrix * vec4(world.xyz + normal * uShadowTexel * (3.0 - 2.0 * facing), 1.0)).xyz;
#endif
}
)";

// Lambert lighting in world space: one sun plus the sky's even light; LIT adds the shadow
// map's blocking of the sun and the haze with depth. Each is compiled with and without the
// picture: a lookup costs a software rasteriser a fifth of a frame, so plain colours do without.
const char* const kMeshFragmentShader = R"(
in vec3 vNormal;
in vec2 vUv;
flat in vec4 vColor;
uniform sampler2D uTexture;
uniform vec3 uLightDirection;
uniform vec3 uSun;
uniform vec3 uAmbient;
#ifdef LIT
in vec3 vShadowAt;
uniform sampler2DShadow uShadowMap;
uniform float uShadowStrength;  // of the sunlight a shadow takes away
uniform vec3 uFogColor;
uniform vec2 uFogRange;  // depths in metres where the haze begins and where it hides everything
#endif
#ifdef ROUND
in vec3 vLocal;
in vec3 vWorld;
flat in vec3 vEyeLocal;
flat in mat3 vNormalAxes;
uniform vec3 uEye;
uniform float uHalfLength;
uniform mat4 uViewProjection;
uniform mat4 uShadowMatrix;
uniform float uShadowTexel;
#endif
out vec4 fragColor;
void main() {
#ifdef TEXTURED
  vec4 base = texture(uTexture, vUv) * vColor;
#else
  vec4 base = vColor;
#endif
#ifdef ROUND
  // The first point of the ray eye + t (box - eye) in the shape, which is the straight middle
  // (a cylinder of radius 0.5 about y, within the half length) and the balls at its two ends.
  // Both spaces share t, so the world's point follows without the model matrix.
  vec3 o = vEyeLocal, d = vLocal - vEyeLocal;
  float a = dot(d.xz, d.xz), b = dot(o.xz, d.xz), c = dot(o.xz, o.xz) - 0.25;
  float h = b * b - a * c;
  if (h < 0.0) discard;  // wide of the whole cylinder
  float t = 1e30;
  if (a > 0.0) {
    float middle = (-b - sqrt(h)) / a;
    if (abs(o.y + middle * d.y) <= uHalfLength) t = middle;
  }
  float dd = dot(d, d);
  for (float end = -uHalfLength; end <= uHalfLength; end += max(2.0 * uHalfLength, 1.0)) {
    vec3 fromCentre = o - vec3(0.0, end, 0.0);
    float bb = dot(fromCentre, d), hh = bb * bb - dd * (dot(fromCentre, fromCentre) - 0.25);
    if (hh >= 0.0) t = min(t, (-bb - sqrt(hh)) / dd);
  }
  if (t > 1e29 || t <= 0.0) discard;  // a miss, or the eye inside
  vec3 p = o + t * d;
  vec3 normal = normalize(vNormalAxes * (p - vec3(0.0, clamp(p.y, -uHalfLength, uHalfLength), 0.0)));
  vec3 world = uEye + t * (vWorld - uEye);
  vec4 clip = uViewProjection * vec4(world, 1.0);
  gl_FragDepth = clip.z / clip.w * 0.5 + 0.5;
  float depth = clip.w;
  float sunward = max(dot(normal, -uLightDirection), 0.0);
  vec3 shadowAt = (uShadowMatrix * vec4(world + normal * uShadowTexel * (3.0 - 2.0 * sunward), 1.0)).xyz;
#else
  vec3 normal = normalize(vNormal);
#ifdef LIT
  float depth = 1.0 / gl_FragCoord.w;  // in front of the camera
  vec3 shadowAt = vShadowAt;
#endif
#endif
  float facing = max(dot(normal, -uLightDirection), 0.0);
#ifdef LIT
  // One lookup: the map's linear filter blends the comparisons of four texels, and beyond its
  // edges its border reads as lit.
  facing *= 1.0 - uShadowStrength * (1.0 - texture(uShadowMap, vec3(shadowAt.xy, min(shadowAt.z, 1.0))));
  vec3 lit = base.rgb * (uAmbient + uSun * facing);
  fragColor = vec4(mix(lit, uFogColor, smoothstep(uFogRange.x, uFogRange.y, depth)), base.a);
#else
  fragColor = vec4(base.rgb * (uAmbient + uSun * facing), base.a);
#endif
}
)";

// The shadow map's pass: depth alone, from the sun.
const char* const kShadowVertexShader = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 3) in mat4 iModel;
uniform mat4 uViewProjection;
void main() { gl_Position = uViewProjection * iModel * vec4(aPosition, 1.0); }
)";
const char* const kShadowFragmentShader = R"(#version 330 core
void main() {}
)";

// GUI pixels from the top-left to clip space. A plain vertex shows its colour alone, so boxes
// and bars go in the same call as the text or picture around them.
const char* const kUiVertexShader = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aPlain;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
flat out float vPlain;
void main() {
  gl_Position = vec4(aPosition.x / uScreen.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreen.y * 2.0, 0.0, 1.0);
  vUv = aUv;
  vColor = aColor;
  vPlain = aPlain;
}
)";

const char* const kUiFragmentShader = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
flat in float vPlain;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() { fragColor = mix(texture(uTexture, vUv), vec4(1.0), vPlain) * vColor; }
)";

unsigned UploadTexture(int width, int height, const unsigned char* rgba, bool repeat) {
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  if (repeat) {
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  } else {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  }
  return texture;
}

// Greyed a little up (hovered) or down (held), for buttons.
Color Shade(Color color, float amount) {
  return {mathf::Clamp01(color.r + amount), mathf::Clamp01(color.g + amount),
          mathf::Clamp01(color.b + amount), color.a};
}

Rect Inset(Rect rect, float by) {
  return {rect.x + by, rect.y + by, std::max(rect.width - 2 * by, 0.0f),
          std::max(rect.height - 2 * by, 0.0f)};
}

}  // namespace

Result<std::unique_ptr<Renderer>> Renderer::Create() {
  std::unique_ptr<Renderer> renderer(new Renderer());
  if (auto ready = renderer->Init(); !ready) return Error{ready.error()};
  return renderer;
}

Result<void> Renderer::Init() {
  auto font = Font::Load();
  if (!font) return Error{font.error()};
  font_ = std::move(*font);
  auto build = [](MeshProgram& program, bool lit, bool textured, bool round) -> Result<void> {
    const std::string defines = std::string("#version 330 core\n") + (lit ? "#define LIT 1\n" : "") +
                                (textured ? "#define TEXTURED 1\n" : "") + (round ? "#define ROUND 1\n" : "");
    auto meshProgram = CompileProgram((defines + kMeshVertexShader).c_str(),
                                      (defines + kMeshFragmentShader).c_str());
    if (!meshProgram) return Error{meshProgram.error()};
    program.name = *meshProgram;
    auto where = [&](const char* name) { return glGetUniformLocation(program.name, name); };
    program.viewProjection = where("uViewProjection");
    program.lightDirection = where("uLightDirection");
    program.sun = where("uSun");
    program.ambient = where("uAmbient");
    program.shadowMatrix = where("uShadowMatrix");
    program.shadowStrength = where("uShadowStrength");
    program.shadowTexel = where("uShadowTexel");
    program.fogColor = where("uFogColor");
    program.fogRange = where("uFogRange");
    program.eye = where("uEye");
    program.halfLength = where("uHalfLength");
    glUseProgram(program.name);
    glUniform1i(where("uTexture"), 0);
    glUniform1i(where("uShadowMap"), 1);
    return {};
  };
  for (int lit = 0; lit < 2; ++lit)
    for (int textured = 0; textured < 2; ++textured)
      if (auto built = build(meshPrograms_[lit][textured], lit, textured, false); !built) return built;
  if (auto built = build(roundProgram_, true, false, true); !built) return built;
  glUseProgram(0);
  auto shadowProgram = CompileProgram(kShadowVertexShader, kShadowFragmentShader);
  if (!shadowProgram) return Error{shadowProgram.error()};
  shadowProgram_ = *shadowProgram;
  shadowViewProjection_ = glGetUniformLocation(shadowProgram_, "uViewProjection");
  // The shadow map: a depth texture that compares as it is sampled, four texels blended.
  glGenTextures(1, &shadowDepth_);
  glBindTexture(GL_TEXTURE_2D, shadowDepth_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, lighting.shadowMapSize, lighting.shadowMapSize,
               0, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_BORDER);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_BORDER);
  const float farthest[4] = {1, 1, 1, 1};  // nothing casts beyond the map
  glTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, farthest);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glGenFramebuffers(1, &shadowFbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowDepth_, 0);
  glDrawBuffer(GL_NONE);
  glReadBuffer(GL_NONE);
  const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  if (complete) glClear(GL_DEPTH_BUFFER_BIT);  // the first frame has no shadows yet
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (!complete) return Error{"the shadow map's framebuffer is not complete"};
  auto particles = ParticleRenderer::Create();
  if (!particles) return Error{particles.error()};
  particles_ = std::move(*particles);
  auto uiProgram = CompileProgram(kUiVertexShader, kUiFragmentShader);
  if (!uiProgram) return Error{uiProgram.error()};
  uiProgram_ = *uiProgram;

  uiScreenUniform_ = glGetUniformLocation(uiProgram_, "uScreen");
  glGenBuffers(1, &instanceVbo_);

  for (int kind = 0; kind < 5; ++kind)
    for (int detail = 0; detail < kMeshDetails; ++detail) {
      Mesh mesh = MakePrimitiveMesh(static_cast<PrimitiveMesh>(kind), static_cast<MeshDetail>(detail));
      meshes_[kind][detail] = UploadMesh(mesh);
      for (GLuint instanced = 3; instanced <= 8; ++instanced) {  // pointed at each draw's part
        glEnableVertexAttribArray(instanced);
        glVertexAttribDivisor(instanced, 1);
      }
    }

  glGenVertexArrays(1, &uiVao_);
  glBindVertexArray(uiVao_);
  glGenBuffers(1, &uiVbo_);
  glBindBuffer(GL_ARRAY_BUFFER, uiVbo_);
  const auto stride = static_cast<GLsizei>(sizeof(Vertex2D));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex2D, x)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex2D, u)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex2D, r)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex2D, plain)));
  glBindVertexArray(0);

  const unsigned char white[4] = {255, 255, 255, 255};
  white_ = UploadTexture(1, 1, white, false);
  return {};
}

Renderer::~Renderer() {
  for (auto& kind : meshes_)
    for (GpuMesh& mesh : kind) DeleteMesh(mesh);
  glDeleteBuffers(1, &instanceVbo_);
  glDeleteFramebuffers(1, &shadowFbo_);
  glDeleteTextures(1, &shadowDepth_);
  glDeleteProgram(shadowProgram_);
  glDeleteVertexArrays(1, &uiVao_);
  glDeleteBuffers(1, &uiVbo_);
  for (auto& [texture, name] : textures_)
    if (name != white_) glDeleteTextures(1, &name);
  for (auto& [picture, placed] : overlayPictures_)  // those that kept a texture of their own
    if (placed.texture != white_ && placed.texture != overlayAtlas_.texture())
      glDeleteTextures(1, &placed.texture);
  glDeleteTextures(1, &white_);
  for (const auto& programs : meshPrograms_)
    for (const MeshProgram& program : programs) glDeleteProgram(program.name);
  glDeleteProgram(roundProgram_.name);
  glDeleteProgram(uiProgram_);
}

void Renderer::Collect(const SceneObject& object) {
  if (!object.activeInHierarchy()) return;
  for (const auto& component : object.components()) {
    if (!component->enabled()) continue;
    if (auto* renderer = dynamic_cast<const MeshRenderer*>(component.get()))
      renderers_.push_back(renderer);
    else if (auto* camera = dynamic_cast<const Camera*>(component.get()))
      cameras_.push_back(camera);
    else if (auto* particles = dynamic_cast<const ParticleSystem*>(component.get()))
      particleSystems_.push_back(particles);
  }
  for (const auto& child : object.children()) Collect(*child);
}

void Renderer::Render(Engine& engine) {
  engine_ = &engine;
  screen_ = engine.screenSize();
  drawCalls_ = 0;
  renderers_.clear();
  cameras_.clear();
  particleSystems_.clear();
  engine.ForEachRoot([&](SceneObject& root) { Collect(root); });

  const Camera* main = Camera::Shown(engine);
  if (main) {
    DrawMovedShadows(*main);
    DrawCameraView(*main, screen_, true, false);
  } else {
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  // Cameras over a part of the screen (the minimap) draw after it, each clearing its own part,
  // with coarse round meshes: there everything looks small.
  for (const Camera* camera : cameras_)
    if (camera != main && !camera->fullScreen()) DrawCameraView(*camera, screen_, false, true);

  BeginScreenDrawing();
  const size_t underGui = CollectUi(engine, uiItems_);
  const std::span<const UiDrawItem> items(uiItems_);
  DrawUi(items.first(underGui));
  DrawGui(engine.gui().lastDrawList());
  DrawUi(items.subspan(underGui));
  EndScreenDrawing();
  if (main) DrawStillShadows(*main);
  engine_ = nullptr;
}

void Renderer::DrawOverlay(const GuiDrawList& list) {
  BeginScreenDrawing();
  DrawGui(list);
  EndScreenDrawing();
}

void Renderer::BeginScreenDrawing() {
  glViewport(0, 0, static_cast<GLsizei>(screen_.x), static_cast<GLsizei>(screen_.y));
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glUseProgram(uiProgram_);
  glUniform2f(uiScreenUniform_, screen_.x, screen_.y);
  glBindVertexArray(uiVao_);
  glBindBuffer(GL_ARRAY_BUFFER, uiVbo_);
}

void Renderer::EndScreenDrawing() {
  Flush();
  glBindVertexArray(0);
}

void Renderer::DrawCameraView(const Camera& camera, Vec2 screen, bool clearAll, bool coarseOnly) {
  Rect pixels = camera.pixelRect();
  auto x = static_cast<GLint>(std::lround(pixels.x)), y = static_cast<GLint>(std::lround(pixels.y));
  auto w = static_cast<GLsizei>(std::lround(pixels.width));
  auto h = static_cast<GLsizei>(std::lround(pixels.height));
  if (w <= 0 || h <= 0) return;
  glEnable(GL_SCISSOR_TEST);
  if (clearAll)
    glScissor(0, 0, static_cast<GLsizei>(screen.x), static_cast<GLsizei>(screen.y));
  else
    glScissor(x, y, w, h);
  // The main view gets shadows, and haze under a sky that asks for it; a corner view keeps its
  // flat map look. The haze is the sky's pale horizon, and what the view leaves empty below
  // the horizon is haze.
  const bool fullView = !coarseOnly, hazy = fullView && camera.sky;
  const Color background = camera.backgroundColor;
  const Color horizon = {background.r + (1 - background.r) * 0.3f, background.g + (1 - background.g) * 0.3f,
                         background.b + (1 - background.b) * 0.3f, 1};
  const Color clear = hazy ? horizon : background;
  glClearColor(clear.r, clear.g, clear.b, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glScissor(x, y, w, h);
  glViewport(x, y, w, h);
  if (hazy) DrawSky(camera, pixels, background, horizon);
  // Without a sky the haze lies beyond what the camera draws.
  const Vec2 fog = hazy ? Vec2{lighting.fogStart, lighting.fogEnd} : Vec2{camera.far, 2 * camera.far};

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glActiveTexture(GL_TEXTURE0);
  Mat4 viewProjection = camera.projectionMatrix() * camera.viewMatrix();
  Vec3 light = Normalized(lighting.direction);
  const Vec3 eye = camera.transform().position();
  auto setUniforms = [&](const MeshProgram& program) {
    glUseProgram(program.name);
    glUniformMatrix4fv(program.viewProjection, 1, GL_FALSE, viewProjection.m);
    glUniform3f(program.lightDirection, light.x, light.y, light.z);
    glUniform3f(program.sun, lighting.sun.r, lighting.sun.g, lighting.sun.b);
    glUniform3f(program.ambient, lighting.ambient.r, lighting.ambient.g, lighting.ambient.b);
    if (!fullView) return;
    glUniformMatrix4fv(program.shadowMatrix, 1, GL_FALSE, shadowMatrix_.m);
    glUniform1f(program.shadowStrength, lighting.shadowStrength);
    glUniform1f(program.shadowTexel, shadowTexel_);
    glUniform3f(program.fogColor, horizon.r, horizon.g, horizon.b);
    glUniform2f(program.fogRange, fog.x, fog.y);
    glUniform3f(program.eye, eye.x, eye.y, eye.z);
  };
  for (const MeshProgram& program : meshPrograms_[fullView]) setUniforms(program);
  if (fullView) setUniforms(roundProgram_);
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, shadowDepth_);
  glActiveTexture(GL_TEXTURE0);

  // What lies outside the view is skipped, and what looks small is drawn coarse: software GL
  // spends most of a frame on vertices.
  ViewCull view;
  view.eye = camera.transform().position();
  view.toView = Inverse(camera.transform().rotation());
  view.tanY = std::tan(camera.fieldOfView * mathf::kDeg2Rad / 2);
  view.tanX = view.tanY * camera.aspect();
  view.slantX = std::sqrt(1 + view.tanX * view.tanX);
  view.slantY = std::sqrt(1 + view.tanY * view.tanY);
  view.pixelsPerTan = pixels.height / 2 / view.tanY;
  view.near = camera.near;
  view.far = camera.far;

  instances_.clear();
  meshDraws_.clear();
  for (const MeshRenderer* renderer : renderers_) {
    const Transform& placed = renderer->transform();
    const unsigned texture = renderer->texture ? TextureFor(renderer->texture.get()) : white_;
    AddInstance(view, renderer->mesh, placed.position(), placed.rotation(), placed.lossyScale(),
                renderer->color, renderer->textureOffset, texture, coarseOnly, fullView);
  }
  DrawMeshes(meshDraws_, fullView ? MeshPass::Lit : MeshPass::Flat);
  // Particles after every mesh, in a shading of their own; a corner view's map has no use for
  // dust.
  if (fullView) {
    const Transform& eye = camera.transform();
    drawCalls_ += particles_->Draw(particleSystems_, {viewProjection, view.eye, eye.right(), eye.up(),
                                                      eye.forward(), light, lighting.sun,
                                                      lighting.ambient, horizon, fog});
  }
  glBindVertexArray(0);
  glDisable(GL_SCISSOR_TEST);
}

void Renderer::AddInstance(const ViewCull& view, PrimitiveMesh mesh, Vec3 position, Quat rotation,
                           Vec3 scale, Color color, Vec2 uvOffset, unsigned texture,
                           bool coarseOnly, bool traceRound) {
  constexpr float kCoarseBelow = 24, kTinyBelow = 10;  // pixels of projected radius
  if (scale.x == 0 || scale.y == 0 || scale.z == 0 || color.a <= 0) return;  // nothing to see
  const Vec3 local = view.toView * (position - view.eye);
  const float radius =
      BoundingRadius(mesh) * std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
  if (local.z + radius < view.near || local.z - radius > view.far ||
      std::fabs(local.x) - local.z * view.tanX > radius * view.slantX ||
      std::fabs(local.y) - local.z * view.tanY > radius * view.slantY)
    return;
  const bool translucent = color.a < 1 || translucentTextures_.contains(texture);
  const bool traced = traceRound && (mesh == PrimitiveMesh::Sphere || mesh == PrimitiveMesh::Capsule) &&
                      texture == white_ && !translucent;
  // Cubes and planes are the same at every detail: all of a kind go in one call.
  const float onScreen = !IsRound(mesh) || traced ? 0
                         : local.z > radius       ? radius / local.z * view.pixelsPerTan
                                                  : kCoarseBelow;
  const MeshDetail detail = onScreen < kTinyBelow                    ? MeshDetail::Tiny
                            : coarseOnly || onScreen < kCoarseBelow ? MeshDetail::Coarse
                                                                    : MeshDetail::Fine;
  MeshInstance& instance = instances_.emplace_back();
  const Mat4 model = Mat4::TRS(position, rotation, scale);
  std::memcpy(instance.model, model.m, sizeof instance.model);
  instance.color[0] = color.r, instance.color[1] = color.g;
  instance.color[2] = color.b, instance.color[3] = color.a;
  instance.uvOffset[0] = uvOffset.x, instance.uvOffset[1] = uvOffset.y;
  meshDraws_.push_back({translucent, traced, texture, static_cast<int>(mesh), static_cast<int>(detail),
                        static_cast<uint32_t>(instances_.size() - 1)});
}

// The sun's view is a box around the sphere that holds the camera's view out to the shadow
// distance; every opaque mesh in the box's column casts, planes (the ground) only catch.
void Renderer::FitSunView(const Camera& camera) {
  const Transform& placed = camera.transform();
  const Vec3 forward = placed.forward();
  const float reach = std::min(lighting.shadowDistance, camera.far);
  const float tanY = std::tan(camera.fieldOfView * mathf::kDeg2Rad / 2), tanX = tanY * camera.aspect();
  Vec3 centre = placed.position() + forward * (reach * 0.55f);
  float radius = 0;
  for (float along : {camera.near, reach})
    for (float sx : {-1.0f, 1.0f})
      for (float sy : {-1.0f, 1.0f}) {
        const Vec3 corner = placed.position() + forward * along + placed.right() * (sx * along * tanX) +
                            placed.up() * (sy * along * tanY);
        radius = std::max(radius, Length(corner - centre));
      }
  const Vec3 toward = Normalized(lighting.direction);
  const Quat sunTurn = Quat::LookRotation(toward, std::fabs(toward.y) > 0.99f ? Vec3::Forward() : Vec3::Up());
  sun_.toSun = Inverse(sunTurn);
  // The box moves by whole texels across the sun's view, so shadow edges stay still as the
  // camera moves instead of crawling.
  shadowTexel_ = 2 * radius / static_cast<float>(lighting.shadowMapSize);
  Vec3 across = sun_.toSun * centre;
  across.x = std::round(across.x / shadowTexel_) * shadowTexel_;
  across.y = std::round(across.y / shadowTexel_) * shadowTexel_;
  sun_.centre = sunTurn * across;
  sun_.radius = radius;
  const Mat4 sunView = Mat4::View(sun_.centre - toward * (2 * radius), sunTurn);
  const Mat4 sunProjection = Mat4::Orthographic(radius, radius, 0.1f, 4 * radius);
  sun_.viewProjection = sunProjection * sunView;
  Mat4 toTexture;  // clip space's -1..1 to the map's 0..1
  for (int i = 0; i < 3; ++i) {
    toTexture.at(i, i) = 0.5f;
    toTexture.at(i, 3) = 0.5f;
  }
  shadowMatrix_ = toTexture * sun_.viewProjection;
}

void Renderer::FindCasters(Vec3 eye) {
  casters_.clear();
  for (const MeshRenderer* renderer : renderers_) {
    if (renderer->mesh == PrimitiveMesh::Plane || renderer->color.a < 1) continue;
    const Transform& at = renderer->transform();
    const Vec3 scale = at.lossyScale();
    const float size = BoundingRadius(renderer->mesh) *
                       std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
    const Vec3 local = sun_.toSun * (at.position() - sun_.centre);
    if (std::fabs(local.x) > sun_.radius + size || std::fabs(local.y) > sun_.radius + size) continue;
    casters_.push_back({Length(at.position() - eye) - size, renderer});
  }
  // In a crowd only the nearest cast: the vertices of the sun's view cost the frame as much as
  // the main view's, and a far figure's shadow is a few blurred pixels.
  if (casters_.size() > static_cast<size_t>(lighting.maxCasters)) {
    std::nth_element(casters_.begin(), casters_.begin() + lighting.maxCasters, casters_.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    casters_.resize(static_cast<size_t>(lighting.maxCasters));
  }
}

// What stood still since the last frame's map goes into the next one now: drawn last, the
// software rasteriser fills it while the game runs its next frame instead of the view waiting
// for it. What moved is drawn at the start of the next frame, where it is by then.
void Renderer::DrawStillShadows(const Camera& camera) {
  FitSunView(camera);
  FindCasters(camera.transform().position());
  auto byRenderer = [](const CasterPose& a, const CasterPose& b) { return a.renderer < b.renderer; };
  casterPoses_.clear();
  instances_.clear();
  meshDraws_.clear();
  for (const auto& [nearness, renderer] : casters_) {
    const Transform& at = renderer->transform();
    CasterPose pose{renderer, at.position(), at.rotation(), at.lossyScale(), false};
    auto last = std::lower_bound(lastCasterPoses_.begin(), lastCasterPoses_.end(), pose, byRenderer);
    pose.inMap = last != lastCasterPoses_.end() && last->renderer == renderer && last->SamePlace(pose);
    casterPoses_.push_back(pose);
    if (pose.inMap) AddCaster(pose);
  }
  std::sort(casterPoses_.begin(), casterPoses_.end(), byRenderer);
  std::swap(casterPoses_, lastCasterPoses_);
  DrawCasters(true);
  shadowMapDrawn_ = true;
}

void Renderer::DrawMovedShadows(const Camera& camera) {
  if (!shadowMapDrawn_) return;  // the first frame of a renderer has no shadows yet
  FindCasters(camera.transform().position());
  instances_.clear();
  meshDraws_.clear();
  for (const auto& [nearness, renderer] : casters_) {
    const Transform& at = renderer->transform();
    const CasterPose pose{renderer, at.position(), at.rotation(), at.lossyScale(), false};
    auto drawn = std::lower_bound(lastCasterPoses_.begin(), lastCasterPoses_.end(), pose,
                                  [](const CasterPose& a, const CasterPose& b) { return a.renderer < b.renderer; });
    if (drawn == lastCasterPoses_.end() || drawn->renderer != renderer || !drawn->inMap ||
        !drawn->SamePlace(pose))
      AddCaster(pose);
  }
  if (!meshDraws_.empty()) DrawCasters(false);
}

void Renderer::AddCaster(const CasterPose& pose) {
  // Round meshes are 0.5 across their round part at scale 1. Under 8 texels of that radius the
  // tiny cut strays from the true outline by under 0.6 of one, at half the coarse cut's
  // triangles, which the calling thread sets up before the view.
  constexpr float kTinyBelow = 8;
  const PrimitiveMesh mesh = pose.renderer->mesh;
  const float texels =
      0.5f * std::max({std::fabs(pose.scale.x), std::fabs(pose.scale.y), std::fabs(pose.scale.z)}) / shadowTexel_;
  const MeshDetail detail = IsRound(mesh) && texels < kTinyBelow ? MeshDetail::Tiny : MeshDetail::Coarse;
  MeshInstance& instance = instances_.emplace_back();
  const Mat4 model = Mat4::TRS(pose.position, pose.rotation, pose.scale);
  std::memcpy(instance.model, model.m, sizeof instance.model);
  meshDraws_.push_back({false, false, white_, static_cast<int>(mesh), static_cast<int>(detail),
                        static_cast<uint32_t>(instances_.size() - 1)});
}

void Renderer::DrawCasters(bool clear) {
  glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
  glViewport(0, 0, lighting.shadowMapSize, lighting.shadowMapSize);
  glDisable(GL_SCISSOR_TEST);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDisable(GL_BLEND);
  // Every mesh is closed, so the faces towards the sun alone make its shadow.
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  if (clear) glClear(GL_DEPTH_BUFFER_BIT);
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(2.0f, 4.0f);
  glUseProgram(shadowProgram_);
  glUniformMatrix4fv(shadowViewProjection_, 1, GL_FALSE, sun_.viewProjection.m);
  DrawMeshes(meshDraws_, MeshPass::Shadow);
  glDisable(GL_POLYGON_OFFSET_FILL);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Our cameras never roll, so the horizon is a row of the view: as far above its middle as the
// camera looks down. Only what lies above it is drawn.
void Renderer::DrawSky(const Camera& camera, Rect pixels, Color zenith, Color horizon) {
  const Vec3 forward = camera.transform().forward();
  const float level = std::sqrt(forward.x * forward.x + forward.z * forward.z);
  const float tanY = std::tan(camera.fieldOfView * mathf::kDeg2Rad / 2);
  const float rise = level > 0 ? -forward.y / level / tanY : 2;  // the horizon's height, -1..1
  if (rise >= 1) return;  // looking down too steeply to see the sky
  // GUI pixels run down from the top; the viewport's pixels up from the bottom.
  const float top = screen_.y - pixels.yMax();
  const float bottom = top + pixels.height * (1 - std::max(rise, -1.0f)) / 2;
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glUseProgram(uiProgram_);
  glUniform2f(uiScreenUniform_, screen_.x, screen_.y);
  glBindVertexArray(uiVao_);
  glBindBuffer(GL_ARRAY_BUFFER, uiVbo_);
  auto corner = [&](float x, float y, Color c) { return Vertex2D{x, y, 0, 0, c.r, c.g, c.b, c.a, 1}; };
  const Picture plain{white_, {}};
  Triangle(corner(pixels.x, top, zenith), corner(pixels.x, bottom, horizon),
           corner(pixels.xMax(), bottom, horizon), plain);
  Triangle(corner(pixels.x, top, zenith), corner(pixels.xMax(), bottom, horizon),
           corner(pixels.xMax(), top, zenith), plain);
  Flush();
  glBindVertexArray(0);
}

// Opaque meshes go grouped by what their call shares (picture, mesh, detail), in scene order
// within a group; translucent ones after them in scene order, a run of alike ones a call.
void Renderer::DrawMeshes(std::vector<MeshDraw>& draws, MeshPass pass) {
  auto sameCall = [](const MeshDraw& a, const MeshDraw& b) {
    return a.translucent == b.translucent && a.traced == b.traced && a.texture == b.texture &&
           a.kind == b.kind && a.detail == b.detail;
  };
  std::sort(draws.begin(), draws.end(), [](const MeshDraw& a, const MeshDraw& b) {
    if (a.translucent != b.translucent) return b.translucent;
    if (a.translucent) return a.instance < b.instance;
    return std::tie(a.traced, a.texture, a.kind, a.detail, a.instance) <
           std::tie(b.traced, b.texture, b.kind, b.detail, b.instance);
  });
  sortedInstances_.resize(draws.size());
  for (size_t i = 0; i < draws.size(); ++i) sortedInstances_[i] = instances_[draws[i].instance];
  glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(sortedInstances_.size() * sizeof(MeshInstance)),
               sortedInstances_.data(), GL_STREAM_DRAW);
  const auto stride = static_cast<GLsizei>(sizeof(MeshInstance));
  for (size_t first = 0; first < draws.size();) {
    size_t end = first + 1;
    while (end < draws.size() && sameCall(draws[end], draws[first])) ++end;
    const MeshDraw& call = draws[first];
    // A traced shape draws the far faces of the cube round it: they cover its pixels once
    // whether the eye is outside the box or inside.
    const GpuMesh& mesh = meshes_[call.traced ? static_cast<int>(PrimitiveMesh::Cube) : call.kind][call.detail];
    if (pass != MeshPass::Shadow) {
      // Blending an opaque mesh changes nothing but costs the rasteriser a read of every pixel.
      if (call.translucent)
        glEnable(GL_BLEND);
      else
        glDisable(GL_BLEND);
      glCullFace(call.traced ? GL_FRONT : GL_BACK);
      if (call.traced) {
        glUseProgram(roundProgram_.name);
        glUniform1f(roundProgram_.halfLength, call.kind == static_cast<int>(PrimitiveMesh::Capsule) ? 0.5f : 0);
      } else {
        glUseProgram(meshPrograms_[pass == MeshPass::Lit][call.texture != white_].name);
      }
      glBindTexture(GL_TEXTURE_2D, call.texture);
    }
    glBindVertexArray(mesh.vao);
    const size_t at = first * sizeof(MeshInstance);
    for (GLuint column = 0; column < 4; ++column)
      glVertexAttribPointer(3 + column, 4, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<void*>(at + offsetof(MeshInstance, model) +
                                                    column * 4 * sizeof(float)));
    glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(at + offsetof(MeshInstance, color)));
    glVertexAttribPointer(8, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(at + offsetof(MeshInstance, uvOffset)));
    glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(end - first));
    ++drawCalls_;
    first = end;
  }
  glCullFace(GL_BACK);
}

unsigned Renderer::TextureFor(const Texture* texture) {
  auto found = textures_.find(texture);
  if (found != textures_.end()) return found->second;
  auto pixels = texture->DecodePixels();
  if (!pixels) {
    // Drawn white from now on; said once.
    engine_->log().Write(pixels.error());
    return textures_[texture] = white_;
  }
  bool seeThrough = false;
  for (size_t alpha = 3; alpha < pixels->size() && !seeThrough; alpha += 4)
    seeThrough = (*pixels)[alpha] != 255;
  unsigned name = UploadTexture(texture->width, texture->height, pixels->data(), true);
  if (seeThrough) translucentTextures_.insert(name);
  return textures_[texture] = name;
}

Renderer::Picture Renderer::PictureFor(const Texture* texture) {
  auto found = overlayPictures_.find(texture);
  if (found != overlayPictures_.end()) return found->second;
  auto pixels = texture->DecodePixels();
  if (!pixels) {
    engine_->log().Write(pixels.error());
    return overlayPictures_[texture] = {white_, {}};
  }
  // Uploaded bottom row first, as TextureFor does, so v runs up the picture in both.
  return overlayPictures_[texture] =
             PlaceOverlayPicture(texture->width, texture->height, pixels->data(), OverlayAtlas::Pixels::Rgba);
}

Renderer::Picture Renderer::PictureFor(Font::Atlas& atlas) {
  auto found = overlayPictures_.find(&atlas);
  if (found != overlayPictures_.end()) return found->second;
  // A font atlas's rows run from the top, as its glyphs' texture coordinates do.
  const Picture picture =
      PlaceOverlayPicture(atlas.width, atlas.height, atlas.coverage.data(), OverlayAtlas::Pixels::Coverage);
  std::vector<unsigned char>().swap(atlas.coverage);
  return overlayPictures_[&atlas] = picture;
}

Renderer::Picture Renderer::PlaceOverlayPicture(int width, int height, const unsigned char* pixels,
                                                OverlayAtlas::Pixels layout) {
  if (auto region = overlayAtlas_.Place(width, height, pixels, layout))
    return {overlayAtlas_.texture(), *region};
  // Sampled as the atlas is (clamped, no mipmaps): llvmpipe builds a shader for every new way
  // of sampling, each a megabyte or two, so the overlay keeps to one.
  if (layout == OverlayAtlas::Pixels::Rgba) return {UploadTexture(width, height, pixels, false), {}};
  std::vector<unsigned char> rgba(static_cast<size_t>(width) * height * 4, 255);
  for (size_t i = 0; i < rgba.size() / 4; ++i) rgba[i * 4 + 3] = pixels[i];
  return {UploadTexture(width, height, rgba.data(), false), {}};
}

void Renderer::DrawUi(std::span<const UiDrawItem> items) {
  for (const UiDrawItem& item : items) {
    if (item.kind == UiDrawItem::Kind::Text) {
      Text(item.text, item.rect, item.fontSize, item.color, item.alignment, true, item.outline);
      continue;
    }
    const Picture picture = item.texture ? PictureFor(item.texture) : Picture{white_, {}};
    float fill = mathf::Clamp01(item.fillAmount);
    if (fill <= 0) continue;
    if (item.fillMethod == FillMethod::Radial && fill < 1) {
      RadialFill(item.rect, fill, item.color, picture);
    } else {
      Rect part = item.rect;
      part.width *= fill;
      Quad(part, {0, 1}, {fill, 0}, item.color, picture);
    }
  }
}

void Renderer::DrawGui(const GuiDrawList& list) {
  using Kind = GuiDrawCommand::Kind;
  for (const GuiDrawCommand& command : list.commands) {
    const GuiStyle& style = command.style;
    const float shade =
        command.kind != Kind::Button ? 0 : command.active ? -0.08f : command.hovered ? 0.08f : 0;
    if (style.image) {
      // A picture a little dimmed at rest, so a hovered button can brighten it.
      const Color tint = command.kind == Kind::Button ? Shade({0.92f, 0.92f, 0.92f, 1}, shade)
                                                      : Color::White();
      NineSlice(command.rect, *style.image, style.border, tint);
    } else if (Color fill = Shade(style.background, shade); fill.a > 0) {
      Quad(command.rect, {0, 1}, {1, 0}, fill, {white_, {}});
    }
    // Pictures fill a texture's whole rectangle, and sit inside the frame of anything else.
    Rect inside = command.kind == Kind::Texture ? command.rect : Inset(command.rect, 3);
    if (command.texture) Quad(inside, {0, 1}, {1, 0}, command.tint, PictureFor(command.texture));
    Text(command.text, Inset(command.rect, 3), style.fontSize, style.textColor, style.alignment,
         style.wordWrap, style.outline);
  }
}

void Renderer::NineSlice(Rect rect, const Texture& picture, float border, Color tint) {
  const Picture placed = PictureFor(&picture);
  const float width = static_cast<float>(std::max(picture.width, 1));
  const float height = static_cast<float>(std::max(picture.height, 1));
  // A border wider than half the element or the picture would overlap its twin.
  const float edge = std::clamp(border, 0.0f,
                                std::min({rect.width / 2, rect.height / 2, width / 2, height / 2}));
  const float xs[4] = {rect.x, rect.x + edge, rect.xMax() - edge, rect.xMax()};
  const float ys[4] = {rect.y, rect.y + edge, rect.yMax() - edge, rect.yMax()};
  // Pictures are uploaded bottom row first: v runs from 1 at the top to 0 at the bottom.
  const float us[4] = {0, edge / width, 1 - edge / width, 1};
  const float vs[4] = {1, 1 - edge / height, edge / height, 0};
  for (int row = 0; row < 3; ++row)
    for (int column = 0; column < 3; ++column) {
      const Rect part{xs[column], ys[row], xs[column + 1] - xs[column], ys[row + 1] - ys[row]};
      if (part.width <= 0 || part.height <= 0) continue;
      Quad(part, {us[column], vs[row]}, {us[column + 1], vs[row + 1]}, tint, placed);
    }
}

void Renderer::Quad(Rect rect, Vec2 uvTopLeft, Vec2 uvBottomRight, Color color, const Picture& picture) {
  Vertex2D topLeft{rect.x, rect.y, uvTopLeft.x, uvTopLeft.y, color.r, color.g, color.b, color.a, 0};
  Vertex2D topRight = topLeft, bottomLeft = topLeft, bottomRight = topLeft;
  topRight.x = bottomRight.x = rect.xMax();
  bottomLeft.y = bottomRight.y = rect.yMax();
  topRight.u = bottomRight.u = uvBottomRight.x;
  bottomLeft.v = bottomRight.v = uvBottomRight.y;
  Triangle(topLeft, bottomLeft, bottomRight, picture);
  Triangle(topLeft, bottomRight, topRight, picture);
}

void Renderer::Triangle(const Vertex2D& a, const Vertex2D& b, const Vertex2D& c, const Picture& picture) {
  const unsigned texture = picture.texture;
  const bool plain = texture == white_;
  if (!plain && texture != batchTexture_) {
    if (batchTexture_ != 0) Flush();
    batchTexture_ = texture;
  }
  const OverlayAtlas::Region& uv = picture.uv;
  auto marked = [&](Vertex2D v) {
    v.plain = plain ? 1.0f : 0.0f;
    v.u = uv.u0 + v.u * (uv.u1 - uv.u0);
    v.v = uv.v0 + v.v * (uv.v1 - uv.v0);
    return v;
  };
  batch_.insert(batch_.end(), {marked(a), marked(b), marked(c)});
}

void Renderer::RadialFill(Rect rect, float amount, Color color, const Picture& picture) {
  // The outline clockwise from the top middle (y grows downwards), with each point's angle
  // from the top about the centre.
  Vec2 centre = rect.center();
  const Vec2 outline[9] = {{centre.x, rect.y},       {rect.xMax(), rect.y},    {rect.xMax(), centre.y},
                           {rect.xMax(), rect.yMax()}, {centre.x, rect.yMax()}, {rect.x, rect.yMax()},
                           {rect.x, centre.y},       {rect.x, rect.y},         {centre.x, rect.y}};
  auto angleOf = [&](Vec2 p, int index) {
    if (index == 0) return 0.0f;
    if (index == 8) return 2 * mathf::kPi;
    float angle = std::atan2(p.x - centre.x, centre.y - p.y);
    return angle < 0 ? angle + 2 * mathf::kPi : angle;
  };
  auto vertex = [&](Vec2 p) {
    float u = rect.width > 0 ? (p.x - rect.x) / rect.width : 0;
    float v = rect.height > 0 ? 1 - (p.y - rect.y) / rect.height : 0;
    return Vertex2D{p.x, p.y, u, v, color.r, color.g, color.b, color.a, 0};
  };
  const float end = amount * 2 * mathf::kPi;
  for (int i = 0; i < 8; ++i) {
    float from = angleOf(outline[i], i), to = angleOf(outline[i + 1], i + 1);
    if (from >= end) break;
    Vec2 last = outline[i + 1];
    if (to > end) {
      // Where the edge meets the ray from the centre at the end angle.
      Vec2 ray = {std::sin(end), -std::cos(end)};
      Vec2 edge = outline[i + 1] - outline[i];
      Vec2 toStart = outline[i] - centre;
      float denominator = ray.x * edge.y - ray.y * edge.x;
      float along = denominator != 0 ? (toStart.x * ray.y - toStart.y * ray.x) / denominator : 0;
      last = outline[i] + edge * along;
    }
    Triangle(vertex(centre), vertex(outline[i]), vertex(last), picture);
  }
}

void Renderer::Text(std::string_view text, Rect rect, float size, Color color,
                    TextAnchor alignment, bool wordWrap, float outline) {
  if (text.empty() || color.a <= 0) return;
  if (outline > 0) {
    // The rim: the text in dark, moved to the eight points round it.
    const Color rim{0.05f, 0.06f, 0.08f, 0.8f * color.a};
    const float d = std::max(1.0f, std::round(outline));
    const Vec2 around[8] = {{-d, 0}, {d, 0}, {0, -d}, {0, d}, {-d, -d}, {d, -d}, {-d, d}, {d, d}};
    for (Vec2 offset : around)
      Text(text, {rect.x + offset.x, rect.y + offset.y, rect.width, rect.height}, size, rim,
           alignment, wordWrap);
  }
  Font::Atlas& atlas = font_->AtlasFor(size);
  const Picture glyphs = PictureFor(atlas);
  const float wrapWidth = wordWrap ? rect.width : 0;
  int lines = 0;
  font_->ForEachLine(atlas, text, wrapWidth, [&](std::string_view) { ++lines; });
  const int column = static_cast<int>(alignment) % 3, row = static_cast<int>(alignment) / 3;
  const float height = static_cast<float>(lines) * atlas.lineHeight;
  float top = row == 0 ? rect.y : row == 1 ? rect.y + (rect.height - height) / 2 : rect.yMax() - height;
  float baseline = std::round(top + atlas.ascent);
  font_->ForEachLine(atlas, text, wrapWidth, [&](std::string_view line) {
    float width = font_->Width(atlas, line);
    float x = column == 0 ? rect.x : column == 1 ? rect.x + (rect.width - width) / 2 : rect.xMax() - width;
    x = std::round(x);
    for (size_t at = 0; at < line.size();) {
      int code = Font::NextChar(line, at);
      float y = baseline;
      stbtt_aligned_quad q;
      stbtt_GetBakedQuad(atlas.chars.data(), atlas.width, atlas.height, code - Font::kFirstChar, &x,
                         &y, &q, 1);
      if (q.x1 > q.x0)
        Quad({q.x0, q.y0, q.x1 - q.x0, q.y1 - q.y0}, {q.s0, q.t0}, {q.s1, q.t1}, color, glyphs);
    }
    baseline += atlas.lineHeight;
  });
}

void Renderer::Flush() {
  if (batch_.empty()) return;
  glBindTexture(GL_TEXTURE_2D, batchTexture_ ? batchTexture_ : white_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch_.size() * sizeof(Vertex2D)),
               batch_.data(), GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(batch_.size()));
  ++drawCalls_;
  batch_.clear();
  batchTexture_ = 0;
}

}  // namespace st
