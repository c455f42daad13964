#include "host/input/Input.h"

namespace st {

float Input::GetAxis(std::string_view name) const {
  auto found = axes_.find(std::string(name));
  return found == axes_.end() ? 0.0f : found->second;
}

void Input::SetKey(std::string_view key, bool down) {
  Queue(Key(key), down);
  if (down) queuedEvents_.push_back({InputEvent::Type::KeyDown, pointer_, std::string(key), {}});
}

void Input::Press(Vec2 position) {
  pointer_ = position;
  Queue(Button(MouseName(0)), true);
  queuedEvents_.push_back({InputEvent::Type::MouseDown, position, {}, {}});
}

void Input::Release(Vec2 position) {
  pointer_ = position;
  Queue(Button(MouseName(0)), false);
  queuedEvents_.push_back({InputEvent::Type::MouseUp, position, {}, {}});
}

void Input::Type(std::string_view text) {
  typedQueued_ += text;
  queuedEvents_.push_back({InputEvent::Type::Text, pointer_, {}, std::string(text)});
}

void Input::Sample() {
  wentDown_.clear();
  wentUp_.clear();
  // Apply transitions in order, so a press and release fed in one frame both show.
  for (Transition& transition : queued_) {
    if (transition.down && held_.insert(transition.id).second) wentDown_.insert(transition.id);
    if (!transition.down && held_.erase(transition.id)) wentUp_.insert(transition.id);
  }
  queued_.clear();
  frameEvents_.swap(queuedEvents_);
  queuedEvents_.clear();
  typedThisFrame_.swap(typedQueued_);
  typedQueued_.clear();
}

}  // namespace st
