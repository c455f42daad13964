/*
 * Turns one fed value into the single Input call its kind selects, reading just the fields that
 * kind uses.
 */
#include "host/input/FedInput.h"

#include "host/input/Input.h"

namespace st {

void Feed(Input& input, const FedInput& fed) {
  switch (fed.kind) {
    case FedInput::Kind::Key: input.SetKey(fed.text, fed.down); return;
    case FedInput::Kind::Text: input.Type(fed.text); return;
    case FedInput::Kind::Pointer: input.MovePointer(fed.point); return;
    // The point is a movement here, so the pointer's position stays unchanged.
    case FedInput::Kind::MouseMotion: input.AddMouseDelta(fed.point.x, fed.point.y); return;
    // Sideways scrolling is dropped; 2 notches in y add 0.2 to the wheel's axis.
    case FedInput::Kind::Scroll: input.AddScroll(fed.point.y); return;
    case FedInput::Kind::Press: input.Press(fed.point, fed.button); return;
    case FedInput::Kind::Release: input.Release(fed.point, fed.button); return;
    case FedInput::Kind::TouchDown: input.TouchDown(fed.finger, fed.point); return;
    case FedInput::Kind::TouchMove: input.TouchMove(fed.finger, fed.point); return;
    case FedInput::Kind::TouchUp: input.TouchUp(fed.finger); return;
  }
}

}  // namespace st
