// PointerHandler: a component that takes the pointer's press and release on its object's UI
// element (the rectangle of its Image, else of its Text), as a gauge held down does. The release
// goes to the element the press went to, wherever the pointer is by then.
#pragma once

namespace st {

class PointerHandler {
 public:
  virtual void OnPointerDown() = 0;
  virtual void OnPointerUp() = 0;

 protected:
  ~PointerHandler() = default;
};

}  // namespace st
