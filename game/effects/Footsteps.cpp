/*
 * Turns distance walked into step sounds: Update adds up horizontal movement and plays one step
 * each time a full stride is reached.
 */
#include "game/effects/Footsteps.h"

#include <algorithm>

#include "host/core/Engine.h"
#include "host/physics/CharacterController.h"

namespace {

constexpr float kQuietest = 0.45f;     // of full volume, at a walk
constexpr float kLeftFootPitch = 0.92f;  // the right foot plays as recorded

}  // namespace

void Footsteps::Describe(st::Fields<Footsteps>& f) {
  f.Field("source", &Footsteps::source)
      .Field("strideLength", &Footsteps::strideLength)
      .Field("minSpeed", &Footsteps::minSpeed)
      .Field("loudAtSpeed", &Footsteps::loudAtSpeed);
}

void Footsteps::Update() {
  const auto* controller = GetComponent<st::CharacterController>();
  st::AudioSource* speaker = source.get();
  if (!controller || !speaker) return;
  const st::Vec3 velocity = controller->velocity;
  const float speed = st::Length(st::Vec2{velocity.x, velocity.z});
  if (!controller->isGrounded() || speed < minSpeed) {
    // Caps the stored distance at half a stride, 1.2 of 2.4 metres, so repeated short moves cannot
    // bring the next step closer than that.
    walked_ = std::min(walked_, strideLength / 2);  // the first step after a stop comes soon
    return;
  }
  walked_ += speed * engine().time().deltaTime;
  if (walked_ < strideLength) return;
  // Keeps the overshoot, so 2.5 metres walked leaves 0.1 for the next stride and the rhythm does
  // not drift.
  walked_ -= strideLength;
  leftFoot_ = !leftFoot_;
  speaker->pitch = leftFoot_ ? kLeftFootPitch : 1.0f;
  // At speed 3 the ratio 0.25 is raised to 0.45; from loudAtSpeed upward it stays at 1.
  const float loudness = std::clamp(speed / loudAtSpeed, kQuietest, 1.0f);
  speaker->PlayOneShot(speaker->clip, loudness);
}
