// Input: named axes, buttons, keys and the pointer, as the game reads them, and the events of
// the frame that the GUI passes replay. Fed by the window, the touch controls or an input script;
// keys, buttons and mouse motion fed between frames take effect when the next frame samples,
// axis values at once.
//
// Axes: "Horizontal" (a/d, left/right) and "Vertical" (s/w, down/up) move towards the keys'
// direction at 3 per second, back to 0 at 3 per second once released, and snap to 0 when the
// direction reverses; "Mouse X", "Mouse Y" and "Mouse ScrollWheel" are this frame's movement.
// An axis set by SetAxis (the input script) reads exactly that value until set again; the touch
// stick's value wins over the keys while it is not 0. Every axis also reads as a button that is
// held while its raw value is not 0.
// Buttons: "Jump" (space), "Fire1" (left mouse, left ctrl), "Fire2" (right mouse, left alt), and
// any name fed by SetButton.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

#include "host/core/Math.h"

namespace st {

struct InputEvent {
  enum class Type { MouseDown, MouseUp, KeyDown, Text, Repaint };
  Type type = Type::Repaint;
  Vec2 position;     // GUI pixels from the top-left, for mouse events
  int button = 0;    // for mouse events: 0 left, 1 right, 2 middle
  std::string key;   // key name for KeyDown ("return", "i", "backspace")
  std::string text;  // typed characters for Text
};

class Input {
 public:
  Input();

  // ---- read by the game ----
  // -1 to 1 for the key axes; mouse axes are unbounded. 0 for an axis nobody feeds.
  float GetAxis(std::string_view name) const;
  // Without smoothing: -1, 0 or 1 from the keys.
  float GetAxisRaw(std::string_view name) const;
  bool GetButton(std::string_view name) const;
  bool GetButtonDown(std::string_view name) const;
  bool GetButtonUp(std::string_view name) const;
  // Keys by lower-case name: "a", "space", "return", "escape", "left shift", "up".
  bool GetKey(std::string_view key) const { return keys_.held.contains(key); }
  bool GetKeyDown(std::string_view key) const { return keys_.down.contains(key); }
  bool GetKeyUp(std::string_view key) const { return keys_.up.contains(key); }
  // Keys by the game's codes (KeyCode.h): 97 'a', 304 left shift, 13 return.
  bool GetKey(int code) const;
  bool GetKeyDown(int code) const;
  bool GetKeyUp(int code) const;
  // Mouse buttons: 0 left, 1 right, 2 middle.
  bool GetMouseButton(int button) const { return mouse_.held.contains(MouseName(button)); }
  bool GetMouseButtonDown(int button) const { return mouse_.down.contains(MouseName(button)); }
  bool GetMouseButtonUp(int button) const { return mouse_.up.contains(MouseName(button)); }
  Vec2 pointer() const { return pointer_; }  // GUI pixels from the top-left
  const std::string& typedText() const { return typedThisFrame_; }
  const std::vector<InputEvent>& events() const { return frameEvents_; }
  // Locked: the window hides the cursor and keeps it in place (mouse look); released: free.
  bool cursorLocked() const { return cursorLocked_; }

  // ---- fed between frames ----
  void SetAxis(std::string_view name, float value);
  // The touch stick's deflection on one axis, -1 to 1; 0 hands the axis back to the keys.
  void SetStickAxis(std::string_view name, float value);
  void SetButton(std::string_view name, bool down) { buttons_.Queue(name, down); }
  void SetKey(std::string_view key, bool down);
  void MovePointer(Vec2 position) { pointer_ = position; }
  // Mouse movement in window pixels (y down) since the last report.
  void AddMouseDelta(float dx, float dy);
  // Wheel notches, positive away from the player.
  void AddScroll(float dy);
  void Press(Vec2 position, int button = 0);  // a mouse button down at a GUI point
  void Release(Vec2 position, int button = 0);
  void Click(Vec2 position) {
    Press(position);
    Release(position);
  }
  void Type(std::string_view text);
  void SetCursorLocked(bool locked) { cursorLocked_ = locked; }
  // The screen areas of on-screen controls (GUI pixels): a left press that starts in one works
  // the control and does not count as "Fire1".
  void SetControlAreas(std::vector<Rect> areas) { controlAreas_ = std::move(areas); }

  // Step 2 of the frame: applies what was fed since the last frame and moves the smoothed axes
  // by `unscaledDelta` real seconds, so they still move while the game is frozen.
  void Sample(float unscaledDelta);
  // As above for a frame of 1/60 s, until the engine passes its frame time.
  void Sample() { Sample(1.0f / 60); }

 private:
  // Looked up by string_view, so reading input allocates nothing.
  struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
  };
  using NameSet = std::unordered_set<std::string, NameHash, std::equal_to<>>;

  // Held, went-down and went-up names of one kind of control.
  struct Channel {
    NameSet held, down, up;
    std::vector<std::pair<std::string, bool>> queued;
    void Queue(std::string_view name, bool pressed) { queued.emplace_back(name, pressed); }
    void Sample();
  };

  // Held, went down this frame, went up this frame.
  struct ButtonState {
    bool held = false, down = false, up = false;
    void Update(bool heldNow, bool fedDown, bool fedUp);
  };

  enum class AxisSource { Keys, Motion, Fed };
  struct Axis {
    std::string name;
    AxisSource source = AxisSource::Fed;
    std::array<std::string_view, 2> negative{}, positive{};  // keys of a key axis
    float value = 0, raw = 0;  // from the keys or the mouse, this frame
    float motion = 0;          // mouse motion fed since the last sample, in axis units
    float stick = 0;
    bool scripted = false;
    float script = 0;
    ButtonState button;
  };

  struct NamedButton {
    std::string_view name;
    std::array<std::string_view, 2> keys;
    int mouse;  // -1 for none
    ButtonState state;
  };

  static std::string_view MouseName(int button);
  const Axis* FindAxis(std::string_view name) const;
  Axis& AxisNamed(std::string_view name);
  const NamedButton* FindButton(std::string_view name) const;
  float Read(const Axis& axis, bool raw) const;

  std::vector<Axis> axes_;
  std::array<NamedButton, 3> namedButtons_;
  Channel keys_, buttons_, mouse_;
  std::vector<InputEvent> queuedEvents_, frameEvents_;
  std::string typedQueued_, typedThisFrame_;
  Vec2 pointer_;
  bool cursorLocked_ = false;
  std::vector<Rect> controlAreas_;
  bool pressOnControl_ = false;  // the left button went down on an on-screen control
};

}  // namespace st
