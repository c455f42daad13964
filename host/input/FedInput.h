// FedInput: one thing the window feeds the engine's input between frames (a key, typed text,
// the pointer, mouse motion, the wheel, a mouse button, a finger), as a value. The window hands
// each one to whoever listens first (the inspector takes what lands on it, a recording notes
// the rest), and the runner's input files can feed the same things again.
#pragma once

#include <cstdint>
#include <string>

#include "host/core/Math.h"

namespace st {

class Input;

struct FedInput {
  enum class Kind { Key, Text, Pointer, MouseMotion, Scroll, Press, Release, TouchDown, TouchMove, TouchUp };
  Kind kind = Kind::Key;
  std::string text;   // Key: the key's lower-case name; Text: the typed characters
  bool down = false;  // Key: pressed or released
  Vec2 point;         // GUI pixels for Pointer, Press, Release and the touches; window pixels
                      // moved for MouseMotion (y down); notches in y for Scroll
  int button = 0;     // Press, Release: 0 left, 1 right, 2 middle
  int64_t finger = 0; // the touches: the platform's id of the finger
};

// Feeds it to the input as the window would.
void Feed(Input& input, const FedInput& fed);

}  // namespace st
