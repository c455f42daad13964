#include "host/input/Input.h"

#include <algorithm>

#include "host/input/KeyCode.h"

namespace st {

namespace {

// The usual feel of a keyboard axis: a quick but visible ramp.
constexpr float kSensitivity = 3;  // per second towards a held direction
constexpr float kGravity = 3;      // per second back to 0 once released
// Axis units per mouse pixel or wheel notch.
constexpr float kMouseScale = 0.1f;

}  // namespace

Input::Input()
    : namedButtons_{{{"Jump", {"space", {}}, -1, {}},
                     {"Fire1", {"left ctrl", {}}, 0, {}},
                     {"Fire2", {"left alt", {}}, 1, {}}}} {
  auto keyAxis = [&](const char* name, std::string_view neg1, std::string_view neg2,
                     std::string_view pos1, std::string_view pos2) {
    Axis& axis = axes_.emplace_back();
    axis.name = name;
    axis.source = AxisSource::Keys;
    axis.negative = {neg1, neg2};
    axis.positive = {pos1, pos2};
  };
  keyAxis("Horizontal", "a", "left", "d", "right");
  keyAxis("Vertical", "s", "down", "w", "up");
  for (const char* name : {"Mouse X", "Mouse Y", "Mouse ScrollWheel"}) {
    Axis& axis = axes_.emplace_back();
    axis.name = name;
    axis.source = AxisSource::Motion;
  }
}

const Input::Axis* Input::FindAxis(std::string_view name) const {
  for (const Axis& axis : axes_)
    if (axis.name == name) return &axis;
  return nullptr;
}

Input::Axis& Input::AxisNamed(std::string_view name) {
  if (const Axis* axis = FindAxis(name)) return const_cast<Axis&>(*axis);
  Axis& axis = axes_.emplace_back();
  axis.name = name;
  return axis;
}

const Input::NamedButton* Input::FindButton(std::string_view name) const {
  for (const NamedButton& button : namedButtons_)
    if (button.name == name) return &button;
  return nullptr;
}

float Input::Read(const Axis& axis, bool raw) const {
  if (axis.scripted) return axis.script;
  if (axis.stick != 0) return axis.stick;
  return raw ? axis.raw : axis.value;
}

float Input::GetAxis(std::string_view name) const {
  const Axis* axis = FindAxis(name);
  return axis ? Read(*axis, false) : 0.0f;
}

float Input::GetAxisRaw(std::string_view name) const {
  const Axis* axis = FindAxis(name);
  return axis ? Read(*axis, true) : 0.0f;
}

bool Input::GetButton(std::string_view name) const {
  if (const NamedButton* button = FindButton(name)) return button->state.held;
  if (const Axis* axis = FindAxis(name)) return axis->button.held;
  return buttons_.held.contains(name);
}

bool Input::GetButtonDown(std::string_view name) const {
  if (const NamedButton* button = FindButton(name)) return button->state.down;
  if (const Axis* axis = FindAxis(name)) return axis->button.down;
  return buttons_.down.contains(name);
}

bool Input::GetButtonUp(std::string_view name) const {
  if (const NamedButton* button = FindButton(name)) return button->state.up;
  if (const Axis* axis = FindAxis(name)) return axis->button.up;
  return buttons_.up.contains(name);
}

bool Input::GetKey(int code) const {
  std::string_view name = KeyCodeName(code);
  return !name.empty() && GetKey(name);
}

bool Input::GetKeyDown(int code) const {
  std::string_view name = KeyCodeName(code);
  return !name.empty() && GetKeyDown(name);
}

bool Input::GetKeyUp(int code) const {
  std::string_view name = KeyCodeName(code);
  return !name.empty() && GetKeyUp(name);
}

void Input::SetAxis(std::string_view name, float value) {
  Axis& axis = AxisNamed(name);
  axis.scripted = true;
  axis.script = value;
}

void Input::SetStickAxis(std::string_view name, float value) {
  AxisNamed(name).stick = mathf::Clamp(value, -1, 1);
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
  if (down)
    queuedEvents_.push_back({InputEvent::Type::KeyDown, pointer_, 0, std::string(key), {}});
}

void Input::AddMouseDelta(float dx, float dy) {
  AxisNamed("Mouse X").motion += dx * kMouseScale;
  AxisNamed("Mouse Y").motion -= dy * kMouseScale;  // the axis is positive upwards
}

void Input::AddScroll(float dy) { AxisNamed("Mouse ScrollWheel").motion += dy * kMouseScale; }

void Input::Press(Vec2 position, int button) {
  pointer_ = position;
  mouse_.Queue(MouseName(button), true);
  queuedEvents_.push_back({InputEvent::Type::MouseDown, position, button, {}, {}});
}

void Input::Release(Vec2 position, int button) {
  pointer_ = position;
  mouse_.Queue(MouseName(button), false);
  queuedEvents_.push_back({InputEvent::Type::MouseUp, position, button, {}, {}});
}

void Input::Type(std::string_view text) {
  typedQueued_ += text;
  queuedEvents_.push_back({InputEvent::Type::Text, pointer_, 0, {}, std::string(text)});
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

void Input::ButtonState::Update(bool heldNow, bool fedDown, bool fedUp) {
  down = fedDown || (heldNow && !held);
  up = fedUp || (!heldNow && held);
  held = heldNow;
}

void Input::Sample(float unscaledDelta) {
  keys_.Sample();
  buttons_.Sample();
  mouse_.Sample();
  frameEvents_.swap(queuedEvents_);
  queuedEvents_.clear();
  typedThisFrame_.swap(typedQueued_);
  typedQueued_.clear();

  auto anyKey = [&](const std::array<std::string_view, 2>& keys) {
    for (std::string_view key : keys)
      if (!key.empty() && GetKey(key)) return true;
    return false;
  };
  for (Axis& axis : axes_) {
    if (axis.source == AxisSource::Keys) {
      const float target = (anyKey(axis.positive) ? 1.0f : 0.0f) - (anyKey(axis.negative) ? 1.0f : 0.0f);
      axis.raw = target;
      if (target == 0) {
        axis.value = mathf::MoveTowards(axis.value, 0, kGravity * unscaledDelta);
      } else {
        if (axis.value * target < 0) axis.value = 0;  // reversing starts from the middle
        axis.value = mathf::MoveTowards(axis.value, target, kSensitivity * unscaledDelta);
      }
    } else if (axis.source == AxisSource::Motion) {
      axis.value = axis.raw = axis.motion;
      axis.motion = 0;
    }
    axis.button.Update(Read(axis, true) != 0, false, false);
  }
  for (const InputEvent& event : frameEvents_)
    if (event.type == InputEvent::Type::MouseDown && event.button == 0)
      pressOnControl_ = std::any_of(controlAreas_.begin(), controlAreas_.end(),
                                    [&](Rect area) { return area.Contains(event.position); });
  for (NamedButton& button : namedButtons_) {
    const bool mouse = button.mouse >= 0 && GetMouseButton(button.mouse) &&
                       !(button.mouse == 0 && pressOnControl_);
    const bool held = buttons_.held.contains(button.name) || anyKey(button.keys) || mouse;
    button.state.Update(held, buttons_.down.contains(button.name),
                        buttons_.up.contains(button.name));
  }
}

}  // namespace st
