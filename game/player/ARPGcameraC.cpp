#include "game/player/ARPGcameraC.h"

#include <algorithm>
#include <cmath>

#include "host/core/Engine.h"
#include "host/physics/PhysicsWorld.h"
#include "host/physics/Rigidbody.h"

void ARPGcameraC::Describe(st::Fields<ARPGcameraC>& f) {
  f.Field("target", &ARPGcameraC::target)
      .Field("targetBody", &ARPGcameraC::targetBody)
      .Field("targetHeight", &ARPGcameraC::targetHeight)
      .Field("distance", &ARPGcameraC::distance)
      .Field("maxDistance", &ARPGcameraC::maxDistance)
      .Field("minDistance", &ARPGcameraC::minDistance)
      .Field("xSpeed", &ARPGcameraC::xSpeed)
      .Field("ySpeed", &ARPGcameraC::ySpeed)
      .Field("yMinLimit", &ARPGcameraC::yMinLimit)
      .Field("yMaxLimit", &ARPGcameraC::yMaxLimit)
      .Field("zoomRate", &ARPGcameraC::zoomRate)
      .Field("rotationDampening", &ARPGcameraC::rotationDampening)
      .Field("x", &ARPGcameraC::x)
      .Field("y", &ARPGcameraC::y)
      .Field("aim", &ARPGcameraC::aim)
      .Field("aimAngle", &ARPGcameraC::aimAngle)
      .Field("lockOn", &ARPGcameraC::lockOn)
      .Field("ragdol", &ARPGcameraC::ragdol)
      .Field("player", &ARPGcameraC::player);
}

float ARPGcameraC::ClampAngle(float angle, float min, float max) {
  if (angle < -360) angle += 360;
  if (angle > 360) angle -= 360;
  return st::mathf::Clamp(angle, min, max);
}

void ARPGcameraC::Start() {
  st::Vec3 angles = transform().eulerAngles();
  x = angles.y;
  // Euler angles come back in [0, 360); a camera tilted up by 10 degrees reads 350 and would
  // otherwise clamp to the highest pitch on the first step.
  y = angles.x > 180 ? angles.x - 360 : angles.x;
  if (auto* body = GetComponent<st::Rigidbody>()) body->freezeRotation = true;
  engine().input().SetCursorLocked(false);
}

void ARPGcameraC::LateUpdate() {
  st::Engine& e = engine();
  player = e.FindWithTag("Player");
  if (player) target = &player->transform();
  if (!target) return;
  if (!targetBody) targetBody = target;
  // The game is frozen: hold still and ignore input.
  if (e.timeScale() == 0) return;

  const st::Input& input = e.input();
  float horizontal = input.GetAxis("Horizontal");
  float vertical = input.GetAxis("Vertical");
  // Axis values are per frame already, so no frame-time scaling here. The pointer orbits only
  // when the player means to look: reaching for a button or the stick leaves the view alone.
  const bool looking = input.GetMouseButton(1) || input.freeDrag() || input.lookTouch() ||
                       input.cursorLocked();
  if (looking) x += input.GetAxis("Mouse X") * xSpeed * 0.02f;
  x += horizontal * xSpeed * 0.02f;
  if (looking) y -= input.GetAxis("Mouse Y") * ySpeed * 0.02f;

  distance -= input.GetAxis("Mouse ScrollWheel") * e.deltaTime() * zoomRate * std::abs(distance);
  distance = st::mathf::Clamp(distance, minDistance, maxDistance);

  y = ClampAngle(y, yMinLimit, yMaxLimit);

  st::Quat rotation = st::Quat::Euler(y, x, 0);
  transform().SetRotation(rotation);
  aim = st::Quat::Euler(y - aimAngle, x, 0);

  if (horizontal != 0 || vertical != 0 || lockOn) targetBody->SetRotation(st::Quat::Euler(0, x, 0));

  st::Vec3 height{0, targetHeight, 0};
  st::Vec3 lookAt = target->position() + height;
  st::Vec3 position = target->position() - rotation * st::Vec3{0, 0, distance} + height;

  // Only level geometry tagged "Wall" pulls the camera in; trees, barrels and the like do not.
  if (auto found = e.physics().Linecast(lookAt, position)) {
    hit = *found;
    if (hit.object && hit.object->CompareTag("Wall")) {
      // A wall closer than the margin would put the camera behind the look-at point.
      float d = std::max(st::Distance(lookAt, hit.point) - kWallMargin, 0.0f);
      position = target->position() - rotation * st::Vec3{0, 0, d} + height;
    }
  } else {
    hit = {};
  }
  transform().SetPosition(position);
}
