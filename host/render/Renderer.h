// Renderer: draws a frame of the engine's scene with OpenGL 3.3: the main camera's view, the
// other cameras' corner views (the minimap), then the canvases' UI, then the immediate GUI.
// Owns the GL objects of the primitive meshes, the shaders, the uploaded textures and the font.
// Each view draws every mesh kind (with its picture) in one instanced call, and the 2D overlay
// in as few calls as its pictures allow, since a software rasteriser pays per call. The main
// view traces plain spheres and capsules in the box round each instead of setting up their
// triangles, which that rasteriser does on the calling thread.
#pragma once

#include <memory>
#include <span>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "host/core/Math.h"
#include "host/core/Result.h"
#include "host/gui/GuiDrawList.h"
#include "host/render/Font.h"
#include "host/render/GpuMesh.h"
#include "host/render/Mat4.h"
#include "host/render/MeshRenderer.h"
#include "host/render/OverlayAtlas.h"
#include "host/ui/UiDrawList.h"

namespace st {

class Camera;
class Engine;
class SceneObject;
class MeshRenderer;
class ParticleRenderer;
class ParticleSystem;
struct Texture;

class Renderer {
 public:
  // Needs a current OpenGL 3.3 core context (a Window's) for as long as it lives.
  static Result<std::unique_ptr<Renderer>> Create();
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // One sun and the light of the sky, the same in every scene. The sky itself is the main
  // camera's background colour, deepening towards the top; the haze is its pale horizon.
  struct Lighting {
    Vec3 direction = {-0.4f, -1.0f, 0.55f};  // where the sunlight travels (normalised when drawn)
    Color sun = {0.80f, 0.78f, 0.72f, 1};
    Color ambient = {0.38f, 0.40f, 0.46f, 1};
    float shadowDistance = 70;  // metres ahead of the main camera that cast and catch shadows
    int shadowMapSize = 1024;   // texels on a side: 17 cm each over the shadow distance
    float shadowStrength = 0.65f;  // of the sunlight a shadow takes away
    int maxCasters = 256;  // the nearest things cast shadows, in a crowd not all
    float fogStart = 45, fogEnd = 260;  // metres in front of the camera
  };
  Lighting lighting;

  // Textures drawn so far (uploaded on first use), for tests.
  size_t uploadedTextures() const { return textures_.size(); }
  // GL draw calls of the last frame, for benchmarks.
  int drawCalls() const { return drawCalls_; }

  // Draws the frame into the current framebuffer, which is the engine's screen size.
  void Render(Engine& engine);
  // Draws an immediate-mode GUI of the tools (the inspector) over the frame drawn last.
  void DrawOverlay(const GuiDrawList& list);

 private:
  struct MeshProgram {
    unsigned name = 0;
    int viewProjection = -1, lightDirection = -1, sun = -1, ambient = -1;
    int shadowMatrix = -1, shadowStrength = -1, shadowTexel = -1, fogColor = -1, fogRange = -1;
    int eye = -1, halfLength = -1;  // a traced round shape's
  };
  // What one drawn mesh gives its instanced draw call.
  struct MeshInstance {
    float model[16];
    float color[4];
    float uvOffset[2];
  };
  // A mesh to draw in the view being drawn: its draw call's kind and its place in the scene.
  struct MeshDraw {
    bool translucent;  // drawn after the opaque ones, in scene order
    bool traced;  // a sphere or capsule found by ray in the box round it, not its triangles
    unsigned texture;
    int kind, detail;  // PrimitiveMesh, MeshDetail
    uint32_t instance;  // in instances_, which is scene order
  };
  // A picture as the 2D overlay draws it: its texture and where in it the picture lies.
  struct Picture {
    unsigned texture = 0;
    OverlayAtlas::Region uv;
  };
  // What a view needs to know to skip what it cannot see and draw small things coarse.
  struct ViewCull {
    Vec3 eye;
    Quat toView;
    float tanX = 1, tanY = 1, slantX = 1, slantY = 1, pixelsPerTan = 1, near = 0, far = 1;
  };
  struct Vertex2D {
    float x, y, u, v;
    float r, g, b, a;
    float plain;  // 1: the colour alone, whatever picture the call has
  };

  Renderer() = default;
  Result<void> Init();
  void Collect(const SceneObject& object);
  // `coarseOnly`: no round mesh finer than its coarse copy (the minimap, where all looks small).
  void DrawCameraView(const Camera& camera, Vec2 screen, bool clearAll, bool coarseOnly);
  // Where a caster was as the shadow map was drawn, and whether it went into the map then.
  struct CasterPose {
    const MeshRenderer* renderer;
    Vec3 position;
    Quat rotation;
    Vec3 scale;
    bool inMap;
    bool SamePlace(const CasterPose& other) const {
      return position == other.position && rotation == other.rotation && scale == other.scale;
    }
  };
  // The sun's view of the part of the world the camera looks at: the shadow map's box.
  void FitSunView(const Camera& camera);
  // casters_: the nearest opaque meshes in the column of the sun's view.
  void FindCasters(Vec3 eye);
  // At the end of a frame: a new map for the next frame, of what stood still since the last.
  void DrawStillShadows(const Camera& camera);
  // Before the view: what has moved since the map was drawn, added where it is now.
  void DrawMovedShadows(const Camera& camera);
  void AddCaster(const CasterPose& pose);  // to meshDraws_
  void DrawCasters(bool clear);            // meshDraws_ into the map
  // The sky behind a full view: `zenith` at the top, paling to `horizon`.
  void DrawSky(const Camera& camera, Rect pixels, Color zenith, Color horizon);
  // Adds a mesh to this view's draws unless it lies outside the view. `traceRound`: opaque
  // plain spheres and capsules are traced, exact at any size for a dozen triangles.
  void AddInstance(const ViewCull& view, PrimitiveMesh mesh, Vec3 position, Quat rotation,
                   Vec3 scale, Color color, Vec2 uvOffset, unsigned texture, bool coarseOnly,
                   bool traceRound);
  // The sun's depth alone (its program already in use), the minimap's plain light, or the
  // main view's shadows and haze.
  enum class MeshPass { Shadow, Flat, Lit };
  void DrawMeshes(std::vector<MeshDraw>& draws, MeshPass pass);
  void DrawUi(std::span<const UiDrawItem> items);
  void DrawGui(const GuiDrawList& list);
  void BeginScreenDrawing();  // 2D in GUI pixels over the whole screen
  void EndScreenDrawing();
  unsigned TextureFor(const Texture* texture);  // uploads on first use
  Picture PictureFor(const Texture* texture);    // the overlay's copy, in the atlas if it fits
  Picture PictureFor(Font::Atlas& atlas);
  Picture PlaceOverlayPicture(int width, int height, const unsigned char* pixels, OverlayAtlas::Pixels layout);

  // ---- 2D batching, in GUI pixels from the top-left ----
  // Texture coordinates are the picture's own (0 to 1), mapped into where it lies.
  void Quad(Rect rect, Vec2 uvTopLeft, Vec2 uvBottomRight, Color color, const Picture& picture);
  void Triangle(const Vertex2D& a, const Vertex2D& b, const Vertex2D& c, const Picture& picture);
  void RadialFill(Rect rect, float amount, Color color, const Picture& picture);
  // `picture` stretched to `rect` with `border` pixels at each edge kept at their size.
  void NineSlice(Rect rect, const Texture& picture, float border, Color tint);
  // `outline` pixels of dark rim drawn round the letters first; 0 for none.
  void Text(std::string_view text, Rect rect, float size, Color color, TextAnchor alignment,
            bool wordWrap, float outline = 0);
  void Flush();

  Engine* engine_ = nullptr;  // the one being drawn, during Render
  Vec2 screen_;
  std::unique_ptr<Font> font_;
  std::unique_ptr<ParticleRenderer> particles_;
  MeshProgram meshPrograms_[2][2];  // by flat or lit, then plain colour or with a picture
  MeshProgram roundProgram_;        // lit, plain colour, traced
  unsigned uiProgram_ = 0;
  int uiScreenUniform_ = 0;
  GpuMesh meshes_[5][3];  // by kind and detail (fine, coarse, tiny)
  unsigned instanceVbo_ = 0;
  unsigned shadowProgram_ = 0;
  int shadowViewProjection_ = -1;
  unsigned shadowFbo_ = 0, shadowDepth_ = 0;
  struct SunView {
    Quat toSun;
    Vec3 centre;
    float radius = 0;
    Mat4 viewProjection;
  } sun_;                    // as the shadow map was last drawn
  bool shadowMapDrawn_ = false;
  Mat4 shadowMatrix_;        // world to the shadow map as it was last drawn
  float shadowTexel_ = 0;    // metres a texel of it covers
  std::vector<std::pair<float, const MeshRenderer*>> casters_;  // by nearness to the camera
  std::vector<CasterPose> casterPoses_, lastCasterPoses_;       // the map's casters, by renderer
  unsigned uiVao_ = 0, uiVbo_ = 0;
  unsigned white_ = 0;  // a 1x1 white texture for untextured draws
  std::unordered_map<const Texture*, unsigned> textures_;
  std::unordered_set<unsigned> translucentTextures_;  // uploaded pictures with see-through pixels
  OverlayAtlas overlayAtlas_;
  std::unordered_map<const void*, Picture> overlayPictures_;  // by Texture or Font::Atlas

  // Reused each frame, so a steady frame does not allocate.
  std::vector<const MeshRenderer*> renderers_;
  std::vector<const ParticleSystem*> particleSystems_;
  std::vector<const Camera*> cameras_;
  std::vector<MeshInstance> instances_, sortedInstances_;
  std::vector<MeshDraw> meshDraws_;
  std::vector<UiDrawItem> uiItems_;
  std::vector<Vertex2D> batch_;
  unsigned batchTexture_ = 0;  // the picture of the batch; 0 while it has only plain parts
  int drawCalls_ = 0;
};

}  // namespace st
