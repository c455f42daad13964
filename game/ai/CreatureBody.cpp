#include "game/ai/CreatureBody.h"

#include "host/audio/AudioSource.h"
#include "host/core/Engine.h"
#include "host/physics/CharacterController.h"

namespace creature_body {

void Move(st::Component& self, st::Vec3 offset) {
  if (auto* controller = self.GetComponent<st::CharacterController>()) controller->Move(offset);
}

void Voice(st::Component& self, const st::Asset<st::AudioClip>& clip) {
  if (auto* source = self.GetComponent<st::AudioSource>()) {
    source->clip = clip;
    source->Play();
  }
}

}  // namespace creature_body
