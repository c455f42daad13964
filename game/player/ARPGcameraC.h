// ARPGcameraC: the follow camera that orbits the player's creature, zooms, steers the creature's
// heading, pulls in at walls and publishes the aim rotation for ranged attacks.
#pragma once

#include "host/physics/RaycastHit.h"
#include "host/reflect/Fields.h"

class ARPGcameraC : public st::Component {
 public:
  ST_COMPONENT(ARPGcameraC)
  static void Describe(st::Fields<ARPGcameraC>& f);

  st::Ref<st::Transform> target;      // orbited; replaced each frame by the object tagged "Player"
  st::Ref<st::Transform> targetBody;  // turned to the camera's heading; `target` when not set
  float targetHeight = 1.2f;          // look-at point above `target`
  float distance = 4.0f;
  float maxDistance = 6.0f;
  float minDistance = 1.0f;
  float xSpeed = 250.0f;
  float ySpeed = 120.0f;
  float yMinLimit = -10.0f;  // pitch limits, degrees
  float yMaxLimit = 70.0f;
  float zoomRate = 80.0f;
  float rotationDampening = 3.0f;  // kept for scene data; the camera turns without easing
  float x = 20.0f;                 // heading, degrees
  float y = 0.0f;                  // pitch, degrees
  st::Quat aim{0, 0, 0, 0};        // ranged attacks fly along this; set every camera step
  float aimAngle = 8.0f;           // degrees the aim points above the view direction
  bool lockOn = false;             // keep the creature turned to the heading even while it stands
  st::RaycastHit hit;              // last wall test result
  st::Ref<st::SceneObject> ragdol;  // kept for scene data
  st::Ref<st::SceneObject> player;  // the object tagged "Player", looked up every frame

  // Wraps `angle` once into [-360, 360], then clamps it to [min, max].
  static float ClampAngle(float angle, float min, float max);

  void Start() override;
  void LateUpdate() override;

  // Distance kept between the camera and a wall that blocks the view.
  static constexpr float kWallMargin = 0.28f;
};
