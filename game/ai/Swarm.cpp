/*
 * Drives a flock with sine waves and a steady spin. Swarm and Bird work alike: Start draws random
 * phases and stores the first wave offset in lastPosition, then each update moves the transform by
 * the change in that offset and advances the phase. Because only the difference is added, movement
 * from elsewhere, such as a parent's, is kept rather than overwritten.
 */
#include "game/ai/Swarm.h"

#include <cmath>

#include "host/anim/Animator.h"
#include "host/core/Engine.h"

namespace {

float SinDegrees(float degrees) { return std::sin(degrees * st::mathf::kDeg2Rad); }

}  // namespace

// The target lies one step ahead and the step is also the limit, so a positive step is taken in
// full. Here the result only feeds a sine, for which 370 degrees is as good as 10.
float AdvanceAngle(float angle, float step) {
  return st::mathf::MoveTowardsAngle(angle, angle + step, step);
}

// ---- Swarm ----

void Swarm::Describe(st::Fields<Swarm>& f) {
  f.Field("bird", &Swarm::bird)
      .Field("birdsCount", &Swarm::birdsCount)
      .Field("swarmRadius", &Swarm::swarmRadius)
      .Field("birdsDistance", &Swarm::birdsDistance)
      .Field("amplitude", &Swarm::amplitude)
      .Field("speed", &Swarm::speed)
      .Field("angle", &Swarm::angle)
      .Field("lastPosition", &Swarm::lastPosition);
}

st::Vec3 Swarm::Wave() const { return {0, SinDegrees(angle) * amplitude, 0}; }

void Swarm::Start() {
  st::Random& random = engine().random();
  angle = random.Range(0.0f, 360.0f);
  // Without this the first update would add the whole offset as a jump: 2 units at an angle of 90
  // with an amplitude of 2.
  lastPosition = Wave();
  if (!bird) return;
  // Without a spacing every bird sits on the centre rather than at an infinite offset.
  const float cells = birdsDistance > 0 ? swarmRadius / birdsDistance : 0;
  // With a radius of 20 and a distance of 4, cells is 5 and each axis gets an offset between 0 and
  // 20. A count of zero or less makes no birds.
  for (int32_t n = 0; n < birdsCount; ++n) {
    const st::Vec3 offset{random.Range(0.0f, cells) * birdsDistance,
                          random.Range(0.0f, cells) * birdsDistance,
                          random.Range(0.0f, cells) * birdsDistance};
    engine().Clone(bird, transform().position() + offset, transform().rotation(), &transform());
  }
}

void Swarm::FixedUpdate() {
  // With an amplitude of 2, going from 30 to 90 degrees changes the wave from 1 to 2, so the swarm
  // rises by 1.
  const st::Vec3 wave = Wave();
  transform().SetPosition(transform().position() + (wave - lastPosition));
  lastPosition = wave;
  angle = AdvanceAngle(angle, speed * engine().deltaTime());
}

// ---- SwarmCenter ----

void SwarmCenter::Describe(st::Fields<SwarmCenter>& f) { f.Field("speed", &SwarmCenter::speed); }

void SwarmCenter::Start() {
  transform().Rotate(st::Vec3::Up(), engine().random().Range(0.0f, 360.0f), st::Space::Self);
}

void SwarmCenter::Update() {
  transform().Rotate(st::Vec3::Up(), speed * engine().deltaTime(), st::Space::Self);
}

// ---- Bird ----

void Bird::Describe(st::Fields<Bird>& f) {
  f.Field("animCount", &Bird::animCount)
      .Field("speedX", &Bird::speedX)
      .Field("speedY", &Bird::speedY)
      .Field("speedZ", &Bird::speedZ)
      .Field("amplitudeX", &Bird::amplitudeX)
      .Field("amplitudeY", &Bird::amplitudeY)
      .Field("amplitudeZ", &Bird::amplitudeZ)
      .Field("anim", &Bird::anim)
      .Field("canChangeAnim", &Bird::canChangeAnim)
      .Field("angleX", &Bird::angleX)
      .Field("angleY", &Bird::angleY)
      .Field("angleZ", &Bird::angleZ)
      .Field("lastPosition", &Bird::lastPosition);
}

st::Vec3 Bird::Wave() const {
  return {SinDegrees(angleX) * amplitudeX, SinDegrees(angleY) * amplitudeY,
          SinDegrees(angleZ) * amplitudeZ};
}

void Bird::Start() {
  if (!anim) anim = object().GetComponentInChildren<st::Animator>();
  st::Random& random = engine().random();
  angleX = static_cast<float>(random.Range(0, 360));
  angleY = static_cast<float>(random.Range(0, 360));
  angleZ = static_cast<float>(random.Range(0, 360));
  lastPosition = Wave();
}

void Bird::LateUpdate() {
  if (anim) {
    // One new pick per entry into the resting state.
    if (anim->GetCurrentAnimatorStateInfo(0).IsName("NewAnim")) {
      // The flag starts false, so by default the first pick waits until the animator has left the
      // resting state once and come back.
      if (canChangeAnim) {
        anim->SetInteger("AnimNum", engine().random().Range(0, animCount + 1));
        canChangeAnim = false;
      }
    } else {
      canChangeAnim = true;
    }
  }
  const st::Vec3 wave = Wave();
  transform().SetPosition(transform().position() + (wave - lastPosition));
  lastPosition = wave;
  const float dt = engine().deltaTime();
  angleX = AdvanceAngle(angleX, speedX * dt);
  angleY = AdvanceAngle(angleY, speedY * dt);
  angleZ = AdvanceAngle(angleZ, speedZ * dt);
}
