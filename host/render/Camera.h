// Camera: renders the scene from its object's position and rotation into a part of the screen,
// and maps between world, screen and viewport points (headless too: it needs only the screen
// size, its transform and its fields).
#pragma once

#include "host/reflect/Fields.h"
#include "host/render/Mat4.h"
#include "host/render/Ray.h"
#include "host/ui/Canvas.h"

namespace st {

class Camera final : public Component {
 public:
  ST_COMPONENT(Camera)
  static void Describe(Fields<Camera>& f) {
    f.Field("layoutCanvas", &Camera::layoutCanvas)
        .Field("layoutRect", &Camera::layoutRect)
        .Field("screenAnchor", &Camera::screenAnchor)
        .Field("fieldOfView", &Camera::fieldOfView)
        .Field("near", &Camera::near)
        .Field("far", &Camera::far)
        .Field("viewport", &Camera::viewport)
        .Field("backgroundColor", &Camera::backgroundColor)
        .Field("sky", &Camera::sky)
        .Field("depth", &Camera::depth);
  }

  // A camera in a corner of the screen (a minimap) can take its place in a canvas's layout
  // instead of fractions of the screen: late in every frame its viewport becomes that canvas's
  // rectangle `layoutRect`, anchored as the canvas's images are, so it keeps its shape and
  // stays clear of the HUD on every screen.
  Ref<Canvas> layoutCanvas;
  Rect layoutRect;  // the canvas's reference pixels, from the top-left corner
  ScreenAnchor screenAnchor = ScreenAnchor::Center;

  float fieldOfView = 60;  // degrees, vertical
  float near = 0.3f;       // clipping distances in world units
  float far = 1000;
  Rect viewport = {0, 0, 1, 1};  // the part of the screen drawn to, in fractions of it, from the bottom-left
  Color backgroundColor = {0.53f, 0.72f, 0.92f, 1};  // the sky: what the camera clears its part to
  // Shown full screen, a sky instead: the background colour overhead, paling to a haze at the
  // horizon into which the distance fades.
  bool sky = false;
  // Among full-screen cameras the one of the highest depth is shown, so a second camera switched
  // on over the main one (a close-up) takes the screen while it is active.
  float depth = 0;

  // The camera the game looks through: the first active, enabled camera on an object tagged
  // "MainCamera", else the first active, enabled camera in scene order; nullptr for none.
  static Camera* Main(const Engine& engine);
  // The camera that fills the screen: the main camera, unless an active, enabled full-screen
  // camera of a higher depth is there (the highest of them); nullptr for none.
  static Camera* Shown(const Engine& engine);

  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

  // Whether the viewport covers the whole screen (a minimap's does not).
  bool fullScreen() const { return viewport == Rect{0, 0, 1, 1}; }
  // The viewport in screen pixels from the bottom-left.
  Rect pixelRect() const;
  float aspect() const;

  // x, y in screen pixels from the bottom-left; z the distance along the view in world units
  // (negative behind the camera).
  Vec3 WorldToScreenPoint(Vec3 world) const;
  // x, y in fractions of the camera's viewport (0, 0 bottom-left); z as above.
  Vec3 WorldToViewportPoint(Vec3 world) const;
  // From the near plane through a viewport point (fractions; z is ignored).
  Ray ViewportPointToRay(Vec3 viewport) const;
  // From the near plane through a screen point (pixels from the bottom-left; z is ignored).
  Ray ScreenPointToRay(Vec3 screen) const;

  Mat4 viewMatrix() const;        // world to OpenGL's view frame
  Mat4 projectionMatrix() const;  // OpenGL's clip space
};

}  // namespace st
