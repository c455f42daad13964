// Input: named axes, buttons, keys and the pointer, as the game reads them, and the events of
// the frame that the GUI passes replay. Fed by the window, the touch controls or an input script.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "host/core/Math.h"

namespace st {

struct InputEvent {
  enum class Type { MouseDown, MouseUp, KeyDown, Text, Repaint };
  Type type = Type::Repaint;
  Vec2 position;     // GUI pixels from the top-left, for mouse events
  std::string key;   // key name for KeyDown ("return", "i", "backspace")
  std::string text;  // typed characters for Text
};

class Input {
 public:
  // ---- read by the game ----
  float GetAxis(std::string_view name) const;
  bool GetButton(std::string_view name) const { return buttons_.held.contains(name); }
  bool GetButtonDown(std::string_view name) const { return buttons_.down.contains(name); }
  bool GetButtonUp(std::string_view name) const { return buttons_.up.contains(name); }
  // Keys by lower-case name: "a", "space", "return", "escape", "left shift", "up".
  bool GetKey(std::string_view key) const { return keys_.held.contains(key); }
  bool GetKeyDown(std::string_view key) const { return keys_.down.contains(key); }
  bool GetKeyUp(std::string_view key) const { return keys_.up.contains(key); }
  // Mouse buttons: 0 left, 1 right, 2 middle.
  bool GetMouseButton(int button) const { return mouse_.held.contains(MouseName(button)); }
  bool GetMouseButtonDown(int button) const { return mouse_.down.contains(MouseName(button)); }
  bool GetMouseButtonUp(int button) const { return mouse_.up.contains(MouseName(button)); }
  Vec2 pointer() const { return pointer_; }  // GUI pixels from the top-left
  const std::string& typedText() const { return typedThisFrame_; }
  const std::vector<InputEvent>& events() const { return frameEvents_; }

  // ---- fed between frames; takes effect when the next frame samples ----
  void SetAxis(std::string_view name, float value);
  void SetButton(std::string_view name, bool down) { buttons_.Queue(name, down); }
  void SetKey(std::string_view key, bool down);
  void MovePointer(Vec2 position) { pointer_ = position; }
  void Press(Vec2 position);    // left mouse button down at a GUI point
  void Release(Vec2 position);  // and up
  void Click(Vec2 position) {
    Press(position);
    Release(position);
  }
  void Type(std::string_view text);

  // Step 2 of the frame: applies what was fed since the last frame.
  void Sample();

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
  static std::string_view MouseName(int button);

  std::unordered_map<std::string, float, NameHash, std::equal_to<>> axes_;
  Channel keys_, buttons_, mouse_;
  std::vector<InputEvent> queuedEvents_, frameEvents_;
  std::string typedQueued_, typedThisFrame_;
  Vec2 pointer_;
};

}  // namespace st
