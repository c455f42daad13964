/*
 * Looks components up beside the caller at each call and keeps none, so a missing controller or
 * audio source makes Move and Voice do nothing, while RequireBody stops the whole brain.
 */
#include "game/ai/CreatureBody.h"

#include "game/status/StatusC.h"
#include "host/audio/AudioSource.h"
#include "host/core/Engine.h"
#include "host/physics/CharacterController.h"

namespace creature_body {

StatusC* RequireBody(st::Component& brain) {
  StatusC* status = brain.GetComponent<StatusC>();
  if (status && brain.GetComponent<st::CharacterController>()) return status;
  brain.engine().log().Write(std::string(brain.type().name) + " on " + brain.object().path() +
                             " needs a StatusC and a CharacterController beside it; it stays still");
  brain.SetEnabled(false);
  return nullptr;
}

void Move(st::Component& self, st::Vec3 offset) {
  if (auto* controller = self.GetComponent<st::CharacterController>()) controller->Move(offset);
}

void Voice(st::Component& self, const st::Asset<st::AudioClip>& clip) {
  if (auto* source = self.GetComponent<st::AudioSource>()) {
    source->clip = clip;
    source->Play();
  }
}

st::Vec3 AtOwnHeight(const st::Transform& self, st::Vec3 point) {
  return {point.x, self.position().y, point.z};
}

st::Routine RaiseFor(bool& flag, float seconds) {
  flag = true;
  co_await st::Seconds{seconds};
  flag = false;
}

}  // namespace creature_body
