// Input: named axes, buttons, keys and the pointer, as the game reads them, and the events of
// the frame that the GUI passes replay. Fed by the window, the touch controls or an input script;
// keys, buttons and mouse motion fed between frames take effect when the next frame samples,
// axis values at once.
//
// Axes: "Horizontal" (j/l, left/right) and "Vertical" (s/w, down/up) move towards the keys'
// direction at 3 per second, back to 0 at 3 per second once released, and snap to 0 when the
// direction reverses; "Mouse X", "Mouse Y" and "Mouse ScrollWheel" are this frame's movement.
// An axis set by SetAxis (the input script) reads exactly that value until set again; the touch
// stick's value wins over the keys while it is not 0. Every axis also reads as a button that is
// held while its raw value is not 0.
// Buttons: "Jump" (space), "Fire1" (left mouse, left ctrl), "Fire2" (left alt, f; the right mouse
// button looks around), and any name fed by SetButton. The left mouse button holds "Fire1" from
// the frame after its press, and only when neither an on-screen control nor a UI layer took it.
// Drags: a left-button drag over free screen space (not begun on an on-screen control, nor taken
// by a button of the UI) counts from the frame after its press; a finger that touches down on the
// right half of the screen, away from the on-screen controls, drags to look around, and its
// movement feeds "Mouse X" and "Mouse Y" as the mouse's does.
#pragma once

#include <cstdint>

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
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
  bool GetKey(std::string_view key) const { return keys_.Is(keyNames_.Find(key), kHeld); }
  bool GetKeyDown(std::string_view key) const { return keys_.Is(keyNames_.Find(key), kDown); }
  bool GetKeyUp(std::string_view key) const { return keys_.Is(keyNames_.Find(key), kUp); }
  // Takes this frame's press of a key for one reader: true when the key went down and nobody
  // took the press yet; for the rest of the frame the key reads as not gone down (still held).
  // Where several things answer one key (talk areas side by side), one press works one of them.
  bool TakeKeyDown(std::string_view key);
  // Keys by the game's codes (KeyCode.h): 97 'a', 304 left shift, 13 return.
  bool GetKey(int code) const;
  bool GetKeyDown(int code) const;
  bool GetKeyUp(int code) const;
  // Mouse buttons: 0 left, 1 right, 2 middle.
  bool GetMouseButton(int button) const { return mouse_.Is(MouseIndex(button), kHeld); }
  bool GetMouseButtonDown(int button) const { return mouse_.Is(MouseIndex(button), kDown); }
  bool GetMouseButtonUp(int button) const { return mouse_.Is(MouseIndex(button), kUp); }
  Vec2 pointer() const { return pointer_; }  // GUI pixels from the top-left
  const std::string& typedText() const { return typedThisFrame_; }
  const std::vector<InputEvent>& events() const { return frameEvents_; }
  // Locked: the window hides the cursor and keeps it in place (mouse look); released: free.
  bool cursorLocked() const { return cursorLocked_; }
  // The left button is held in a drag that began on free screen space, since an earlier frame.
  bool freeDrag() const { return leftDrag_ == Drag::Free; }
  // A finger that touched down on the right half of the screen, away from the controls, is held.
  bool lookTouch() const { return lookTouch_; }

  // ---- fed between frames ----
  void SetAxis(std::string_view name, float value);
  // The touch stick's deflection on one axis, -1 to 1; 0 hands the axis back to the keys.
  void SetStickAxis(std::string_view name, float value);
  void SetButton(std::string_view name, bool down) { buttons_.Queue(buttonNames_.Id(name), down); }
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
  // A UI layer took this frame's left press (a button under the pointer): no drag starts from it
  // and it never holds "Fire1".
  void ClaimPress();
  // Fingers on a touch screen, by the platform's id, at GUI pixels.
  void TouchDown(int64_t finger, Vec2 position);
  void TouchMove(int64_t finger, Vec2 position);
  void TouchUp(int64_t finger);
  // GUI pixels of the screen, for the half that touch look starts in.
  void SetScreenSize(Vec2 size) { screenSize_ = size; }

  // Step 2 of the frame: applies what was fed since the last frame and moves the smoothed axes
  // by `unscaledDelta` real seconds, so they still move while the game is frozen.
  void Sample(float unscaledDelta);
  // As above for a frame of 1/60 s, until the engine passes its frame time.
  void Sample() { Sample(1.0f / 60); }

 private:
  // Names of keys or buttons, each given a small number the first time it is seen, so that a
  // frame reads its controls by number. Every key the game has a code for is numbered at once,
  // and a one-letter name is found without hashing.
  class Names {
   public:
    int Id(std::string_view name);          // numbers a new name
    int Find(std::string_view name) const;  // -1 for a name never seen
   private:
    struct Hash {
      using is_transparent = void;
      size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
    };
    std::unordered_map<std::string, int, Hash, std::equal_to<>> ids_;
    std::array<int16_t, 128> oneLetter_ = Unseen();
    static std::array<int16_t, 128> Unseen();
  };

  static constexpr uint8_t kHeld = 1, kDown = 2, kUp = 4;
  // Held, went-down and went-up of each control of one kind, by number.
  struct Channel {
    std::vector<uint8_t> state;
    std::vector<int> changed;  // numbers whose went-down or went-up is set
    std::vector<std::pair<int, bool>> queued;
    bool Is(int id, uint8_t bit) const {
      return id >= 0 && static_cast<size_t>(id) < state.size() && (state[static_cast<size_t>(id)] & bit);
    }
    void Queue(int id, bool pressed) { queued.emplace_back(id, pressed); }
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
    std::array<int, 2> negative{-1, -1}, positive{-1, -1};  // keys of a key axis
    float value = 0, raw = 0;  // from the keys or the mouse, this frame
    float motion = 0;          // mouse motion fed since the last sample, in axis units
    float stick = 0;
    bool scripted = false;
    float script = 0;
    ButtonState button;
  };

  struct NamedButton {
    std::string_view name;
    int id = -1;                         // in buttons_
    std::array<int, 2> keys{-1, -1};
    int mouse = -1;                      // -1 for none
    ButtonState state;
  };

  static int MouseIndex(int button);  // 0 left, 1 right, 2 middle, 3 any other
  bool AnyKeyHeld(const std::array<int, 2>& keys) const;
  bool OnControl(Vec2 position) const;
  const Axis* FindAxis(std::string_view name) const;
  Axis& AxisNamed(std::string_view name);
  const NamedButton* FindButton(std::string_view name) const;
  float Read(const Axis& axis, bool raw) const;

  std::vector<Axis> axes_;
  std::array<NamedButton, 3> namedButtons_;
  Names keyNames_, buttonNames_;
  std::array<int, 512> keyCodeIds_{};  // by key code: the key's number, -1 for none
  Channel keys_, buttons_, mouse_;
  std::vector<InputEvent> queuedEvents_, frameEvents_;
  std::string typedQueued_, typedThisFrame_;
  Vec2 pointer_;
  bool cursorLocked_ = false;
  std::vector<Rect> controlAreas_;

  // The left button's drag: pressed this frame, over free space since an earlier one, or taken
  // by a control or a button.
  enum class Drag { None, Pressed, Free, Taken };
  Drag leftDrag_ = Drag::None;
  struct Finger {
    int64_t id = 0;
    Vec2 at;
    bool looks = false;
  };
  std::vector<Finger> fingers_;
  bool lookTouch_ = false;
  Vec2 screenSize_ = {1280, 720};
};

}  // namespace st
