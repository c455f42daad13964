// CreatureBody: what the creature AI does with a creature's own body: moving its capsule
// controller and speaking through its audio source.
#pragma once

#include "host/audio/AudioClip.h"
#include "host/core/Math.h"
#include "host/io/Asset.h"

namespace st {
class Component;
}

namespace creature_body {

// Moves the controller beside `self` by a world offset (nothing without a controller).
void Move(st::Component& self, st::Vec3 offset);
// Plays a clip on the audio source beside `self`, in place of what it played.
void Voice(st::Component& self, const st::Asset<st::AudioClip>& clip);

}  // namespace creature_body
