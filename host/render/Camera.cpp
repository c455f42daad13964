#include "host/render/Camera.h"

#include <cmath>
#include <vector>

#include "host/core/Engine.h"

namespace st {

namespace {

// The active, enabled cameras of every engine, in the order they were enabled: the lookups
// below look at these few instead of walking the scene. Never destroyed, so an engine that
// outlives it at exit can still switch its cameras off.
std::vector<Ref<Camera>>& EnabledCameras() {
  static auto* cameras = new std::vector<Ref<Camera>>();
  return *cameras;
}

// Scene order, and component order for two cameras on one object.
bool Before(const Engine& engine, const Camera& a, const Camera& b) {
  if (&a.object() != &b.object()) return engine.ComesBefore(a.object(), b.object());
  for (const auto& component : a.object().components()) {
    if (component.get() == &a) return true;
    if (component.get() == &b) return false;
  }
  return false;
}

// What the engine's active, enabled cameras are, by scene order.
struct FoundCameras {
  Camera* first = nullptr;    // the first of them
  Camera* tagged = nullptr;   // the first on an object tagged "MainCamera"
  Camera* deepest = nullptr;  // the first full-screen one of the highest depth
};

FoundCameras FindCameras(const Engine& engine) {
  FoundCameras found;
  for (const Ref<Camera>& ref : EnabledCameras()) {
    Camera* camera = ref.get();
    if (!camera || &camera->engine() != &engine) continue;
    auto before = [&](const Camera* other) { return !other || Before(engine, *camera, *other); };
    if (before(found.first)) found.first = camera;
    if (camera->object().CompareTag("MainCamera") && before(found.tagged)) found.tagged = camera;
    if (camera->fullScreen() &&
        (!found.deepest || camera->depth > found.deepest->depth ||
         (camera->depth == found.deepest->depth && before(found.deepest))))
      found.deepest = camera;
  }
  return found;
}

// Half the view's height and width at one unit of distance.
Vec2 HalfExtent(const Camera& camera) {
  float halfHeight = std::tan(camera.fieldOfView * mathf::kDeg2Rad / 2);
  return {halfHeight * camera.aspect(), halfHeight};
}

}  // namespace

Camera* Camera::Main(const Engine& engine) {
  const FoundCameras found = FindCameras(engine);
  return found.tagged ? found.tagged : found.first;
}

Camera* Camera::Shown(const Engine& engine) {
  const FoundCameras found = FindCameras(engine);
  Camera* shown = found.tagged ? found.tagged : found.first;
  if (!shown || (found.deepest && found.deepest->depth > shown->depth)) shown = found.deepest;
  return shown;
}

void Camera::OnEnable() { EnabledCameras().push_back(Ref<Camera>(this)); }

void Camera::OnDisable() {
  std::erase_if(EnabledCameras(), [&](const Ref<Camera>& ref) { return !ref || ref.get() == this; });
}

void Camera::LateUpdate() {
  const Canvas* canvas = layoutCanvas.get();
  if (!canvas) return;
  const Vec2 screen = engine().screenSize();
  if (screen.x <= 0 || screen.y <= 0) return;
  const Rect area = canvas->ScreenRect(layoutRect, screen, screenAnchor);
  // Layout rectangles run down from the top; viewports up from the bottom.
  viewport = {area.x / screen.x, 1 - (area.y + area.height) / screen.y, area.width / screen.x,
              area.height / screen.y};
}

Rect Camera::pixelRect() const {
  Vec2 screen = engine().screenSize();
  return {viewport.x * screen.x, viewport.y * screen.y, viewport.width * screen.x,
          viewport.height * screen.y};
}

float Camera::aspect() const {
  Rect pixels = pixelRect();
  return pixels.height > 0 ? pixels.width / pixels.height : 1;
}

Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
  const Transform& view = transform();
  Vec3 local = Inverse(view.rotation()) * (world - view.position());
  // A point in the camera's own plane has no projection; keep the numbers finite.
  float depth = std::fabs(local.z) < 1e-6f ? std::copysign(1e-6f, local.z) : local.z;
  Vec2 half = HalfExtent(*this);
  return {0.5f + local.x / (depth * half.x) / 2, 0.5f + local.y / (depth * half.y) / 2, local.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
  Vec3 point = WorldToViewportPoint(world);
  Rect pixels = pixelRect();
  return {pixels.x + point.x * pixels.width, pixels.y + point.y * pixels.height, point.z};
}

Ray Camera::ViewportPointToRay(Vec3 point) const {
  Vec2 half = HalfExtent(*this);
  Vec3 local = {(point.x * 2 - 1) * half.x, (point.y * 2 - 1) * half.y, 1};
  const Transform& view = transform();
  Vec3 direction = Normalized(view.rotation() * local);
  return {view.position() + view.rotation() * (local * near), direction};
}

Ray Camera::ScreenPointToRay(Vec3 screen) const {
  Rect pixels = pixelRect();
  return ViewportPointToRay({(screen.x - pixels.x) / pixels.width,
                             (screen.y - pixels.y) / pixels.height, 0});
}

Mat4 Camera::viewMatrix() const {
  return Mat4::View(transform().position(), transform().rotation());
}

Mat4 Camera::projectionMatrix() const {
  return Mat4::Perspective(fieldOfView, aspect(), near, far);
}

}  // namespace st
