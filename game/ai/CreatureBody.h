// CreatureBody: what the creature AI needs of a creature's own body: its statistics and capsule
// controller to be there, moving the controller and speaking through its audio source.
#pragma once

#include "host/audio/AudioClip.h"
#include "host/core/Math.h"
#include "host/core/Routine.h"
#include "host/io/Asset.h"

namespace st {
class Component;
class Transform;
}
class StatusC;

namespace creature_body {

// The StatusC of a brain's creature; with it or the capsule controller missing, says so in the
// log, switches the brain off and gives null.
StatusC* RequireBody(st::Component& brain);
// Moves the controller beside `self` by a world offset (nothing without a controller).
void Move(st::Component& self, st::Vec3 offset);
// Plays a clip on the audio source beside `self`, in place of what it played.
void Voice(st::Component& self, const st::Asset<st::AudioClip>& clip);

// A point brought to the height of `self`: where a creature on level ground heads for.
st::Vec3 AtOwnHeight(const st::Transform& self, st::Vec3 point);
// Raises a flag of the routine's own component for `seconds` of game time (a knock-back, a
// lunge); start it on that component.
st::Routine RaiseFor(bool& flag, float seconds);

}  // namespace creature_body
