#include "host/input/Input.h"

namespace st {

float Input::GetAxis(std::string_view name) const {
  auto found = axes_.find(name);
  return found == axes_.end() ? 0.0f : found->second;
}

void Input::SetAxis(std::string_view name, float value) {
  auto found = axes_.find(name);
  if (found == axes_.end())
    axes_.emplace(std::string(name), value);
  else
    found->second = value;
}

std::string_view Input::MouseName(int button) {
  switch (button) {
    case 0: return "left";
    case 1: return "right";
    case 2: return "middle";
    default: return "other";
  }
}

void Input::SetKey(std::string_view key, bool down) {
  keys_.Queue(key, down);
  if (down) queuedEvents_.push_back({InputEvent::Type::KeyDown, pointer_, std::string(key), {}});
}

void Input::Press(Vec2 position) {
  pointer_ = position;
  mouse_.Queue(MouseName(0), true);
  queuedEvents_.push_back({InputEvent::Type::MouseDown, position, {}, {}});
}

void Input::Release(Vec2 position) {
  pointer_ = position;
  mouse_.Queue(MouseName(0), false);
  queuedEvents_.push_back({InputEvent::Type::MouseUp, position, {}, {}});
}

void Input::Type(std::string_view text) {
  typedQueued_ += text;
  queuedEvents_.push_back({InputEvent::Type::Text, pointer_, {}, std::string(text)});
}

void Input::Channel::Sample() {
  down.clear();
  up.clear();
  // In order, so a press and a release fed in one frame both show.
  for (auto& [name, pressed] : queued) {
    if (pressed && held.insert(name).second) down.insert(name);
    if (!pressed && held.erase(name)) up.insert(name);
  }
  queued.clear();
}

void Input::Sample() {
  keys_.Sample();
  buttons_.Sample();
  mouse_.Sample();
  frameEvents_.swap(queuedEvents_);
  queuedEvents_.clear();
  typedThisFrame_.swap(typedQueued_);
  typedQueued_.clear();
}

}  // namespace st
