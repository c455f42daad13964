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
  bool GetButton(std::string_view name) const { return held_.contains(Button(name)); }
  bool GetButtonDown(std::string_view name) const { return wentDown_.contains(Button(name)); }
  bool GetButtonUp(std::string_view name) const { return wentUp_.contains(Button(name)); }
  // Keys by lower-case name: "a", "space", "return", "escape", "left shift", "up".
  bool GetKey(std::string_view key) const { return held_.contains(Key(key)); }
  bool GetKeyDown(std::string_view key) const { return wentDown_.contains(Key(key)); }
  bool GetKeyUp(std::string_view key) const { return wentUp_.contains(Key(key)); }
  bool GetMouseButton(int button) const { return GetButton(MouseName(button)); }
  bool GetMouseButtonDown(int button) const { return GetButtonDown(MouseName(button)); }
  bool GetMouseButtonUp(int button) const { return GetButtonUp(MouseName(button)); }
  Vec2 pointer() const { return pointer_; }  // GUI pixels from the top-left
  const std::string& typedText() const { return typedThisFrame_; }
  const std::vector<InputEvent>& events() const { return frameEvents_; }

  // ---- fed between frames; takes effect when the next frame samples ----
  void SetAxis(std::string_view name, float value) { axes_[std::string(name)] = value; }
  void SetButton(std::string_view name, bool down) { Queue(Button(name), down); }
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
  struct Transition {
    std::string id;
    bool down;
  };
  static std::string Button(std::string_view name) { return "button:" + std::string(name); }
  static std::string Key(std::string_view name) { return "key:" + std::string(name); }
  static std::string MouseName(int button) { return "mouse" + std::to_string(button); }
  void Queue(std::string id, bool down) { queued_.push_back({std::move(id), down}); }

  std::unordered_map<std::string, float> axes_;
  std::unordered_set<std::string> held_, wentDown_, wentUp_;
  std::vector<Transition> queued_;
  std::vector<InputEvent> queuedEvents_, frameEvents_;
  std::string typedQueued_, typedThisFrame_;
  Vec2 pointer_;
};

}  // namespace st
