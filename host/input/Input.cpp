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

// ---- names ----

std::array<int16_t, 128> Input::Names::Unseen() {
  std::array<int16_t, 128> unseen;
  unseen.fill(-1);
  return unseen;
}

int Input::Names::Id(std::string_view name) {
  if (int known = Find(name); known >= 0) return known;
  int id = static_cast<int>(ids_.size());
  ids_.emplace(name, id);
  if (name.size() == 1 && static_cast<unsigned char>(name[0]) < 128)
    oneLetter_[static_cast<unsigned char>(name[0])] = static_cast<int16_t>(id);
  return id;
}

int Input::Names::Find(std::string_view name) const {
  if (name.size() == 1)
    return static_cast<unsigned char>(name[0]) < 128 ? oneLetter_[static_cast<unsigned char>(name[0])] : -1;
  auto found = ids_.find(name);
  return found == ids_.end() ? -1 : found->second;
}

// ---- input ----

Input::Input() {
  for (size_t code = 0; code < keyCodeIds_.size(); ++code) {
    std::string_view name = KeyCodeName(static_cast<int>(code));
    keyCodeIds_[code] = name.empty() ? -1 : keyNames_.Id(name);
  }
  auto key = [&](std::string_view name) { return keyNames_.Id(name); };
  auto named = [&](std::string_view name, std::string_view keyName, std::string_view otherKey,
                   int mouse) {
    NamedButton button;
    button.name = name;
    button.id = buttonNames_.Id(name);
    button.keys = {key(keyName), otherKey.empty() ? -1 : key(otherKey)};
    button.mouse = mouse;
    return button;
  };
  // The right mouse button looks around (the follow camera orbits while it is held), so the
  // skill button is on the keyboard and the touch controls only.
  namedButtons_ = {named("Jump", "space", {}, -1), named("Fire1", "left ctrl", {}, 0),
                   named("Fire2", "left alt", "f", -1)};
  auto keyAxis = [&](const char* name, std::string_view neg1, std::string_view neg2,
                     std::string_view pos1, std::string_view pos2) {
    Axis& axis = axes_.emplace_back();
    axis.name = name;
    axis.source = AxisSource::Keys;
    axis.negative = {key(neg1), key(neg2)};
    axis.positive = {key(pos1), key(pos2)};
  };
  // A is the game's walk/run toggle and its attack shortcut, so the turning keys stay clear of
  // it: the arrows for the right hand, or J and L.
  keyAxis("Horizontal", "j", "left", "l", "right");
  keyAxis("Vertical", "s", "down", "w", "up");
  for (const char* name : {"Mouse X", "Mouse Y", "Mouse ScrollWheel"}) {
    Axis& axis = axes_.emplace_back();
    axis.name = name;
    axis.source = AxisSource::Motion;
  }
  fingers_.reserve(10);  // touching down allocates nothing
}

bool Input::OnControl(Vec2 position) const {
  return std::any_of(controlAreas_.begin(), controlAreas_.end(),
                     [&](Rect area) { return area.Contains(position); });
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
  return buttons_.Is(buttonNames_.Find(name), kHeld);
}

bool Input::GetButtonDown(std::string_view name) const {
  if (const NamedButton* button = FindButton(name)) return button->state.down;
  if (const Axis* axis = FindAxis(name)) return axis->button.down;
  return buttons_.Is(buttonNames_.Find(name), kDown);
}

bool Input::GetButtonUp(std::string_view name) const {
  if (const NamedButton* button = FindButton(name)) return button->state.up;
  if (const Axis* axis = FindAxis(name)) return axis->button.up;
  return buttons_.Is(buttonNames_.Find(name), kUp);
}

namespace {
// The number of a key code, -1 for one the game has no name for.
int IdOfCode(const std::array<int, 512>& ids, int code) {
  return code >= 0 && static_cast<size_t>(code) < ids.size() ? ids[static_cast<size_t>(code)] : -1;
}
}  // namespace

bool Input::GetKey(int code) const { return keys_.Is(IdOfCode(keyCodeIds_, code), kHeld); }
bool Input::GetKeyDown(int code) const { return keys_.Is(IdOfCode(keyCodeIds_, code), kDown); }
bool Input::GetKeyUp(int code) const { return keys_.Is(IdOfCode(keyCodeIds_, code), kUp); }

void Input::SetAxis(std::string_view name, float value) {
  Axis& axis = AxisNamed(name);
  axis.scripted = true;
  axis.script = value;
}

void Input::SetStickAxis(std::string_view name, float value) {
  AxisNamed(name).stick = mathf::Clamp(value, -1, 1);
}

int Input::MouseIndex(int button) { return button >= 0 && button <= 2 ? button : 3; }

void Input::SetKey(std::string_view key, bool down) {
  keys_.Queue(keyNames_.Id(key), down);
  if (down)
    queuedEvents_.push_back({InputEvent::Type::KeyDown, pointer_, 0, std::string(key), {}});
}

void Input::AddMouseDelta(float dx, float dy) {
  AxisNamed("Mouse X").motion += dx * kMouseScale;
  AxisNamed("Mouse Y").motion -= dy * kMouseScale;  // the axis is positive upwards
}

bool Input::TakeKeyDown(std::string_view key) {
  const int id = keyNames_.Find(key);
  if (!keys_.Is(id, kDown)) return false;
  keys_.state[static_cast<size_t>(id)] &= static_cast<uint8_t>(~kDown);
  return true;
}

void Input::ClaimPress() {
  if (leftDrag_ == Drag::Pressed) leftDrag_ = Drag::Taken;
}

void Input::TouchDown(int64_t finger, Vec2 position) {
  TouchUp(finger);  // a lost lift
  const bool rightHalf = position.x >= screenSize_.x / 2;
  fingers_.push_back({finger, position, rightHalf && !OnControl(position)});
}

void Input::TouchMove(int64_t finger, Vec2 position) {
  for (Finger& f : fingers_)
    if (f.id == finger) {
      if (f.looks) AddMouseDelta(position.x - f.at.x, position.y - f.at.y);
      f.at = position;
    }
}

void Input::TouchUp(int64_t finger) {
  std::erase_if(fingers_, [&](const Finger& f) { return f.id == finger; });
}

void Input::AddScroll(float dy) { AxisNamed("Mouse ScrollWheel").motion += dy * kMouseScale; }

void Input::Press(Vec2 position, int button) {
  pointer_ = position;
  mouse_.Queue(MouseIndex(button), true);
  queuedEvents_.push_back({InputEvent::Type::MouseDown, position, button, {}, {}});
}

void Input::Release(Vec2 position, int button) {
  pointer_ = position;
  mouse_.Queue(MouseIndex(button), false);
  queuedEvents_.push_back({InputEvent::Type::MouseUp, position, button, {}, {}});
}

void Input::Type(std::string_view text) {
  typedQueued_ += text;
  queuedEvents_.push_back({InputEvent::Type::Text, pointer_, 0, {}, std::string(text)});
}

void Input::Channel::Sample() {
  for (int id : changed) state[static_cast<size_t>(id)] &= kHeld;
  changed.clear();
  // In order, so a press and a release fed in one frame both show.
  for (auto [id, pressed] : queued) {
    if (static_cast<size_t>(id) >= state.size()) state.resize(static_cast<size_t>(id) + 1, 0);
    uint8_t& bits = state[static_cast<size_t>(id)];
    uint8_t before = bits;
    if (pressed && !(bits & kHeld)) bits |= kHeld | kDown;
    if (!pressed && (bits & kHeld)) bits = static_cast<uint8_t>((bits & ~kHeld) | kUp);
    if ((bits & (kDown | kUp)) && !(before & (kDown | kUp))) changed.push_back(id);
  }
  queued.clear();
}

bool Input::AnyKeyHeld(const std::array<int, 2>& keys) const {
  return keys_.Is(keys[0], kHeld) || keys_.Is(keys[1], kHeld);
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

  for (Axis& axis : axes_) {
    if (axis.source == AxisSource::Keys) {
      const float target = (AnyKeyHeld(axis.positive) ? 1.0f : 0.0f) - (AnyKeyHeld(axis.negative) ? 1.0f : 0.0f);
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
  // A drag counts from the frame after its press, so a UI layer has had that press's GUI pass
  // to take it.
  if (leftDrag_ == Drag::Pressed) leftDrag_ = Drag::Free;
  for (const InputEvent& event : frameEvents_)
    if (event.type == InputEvent::Type::MouseDown && event.button == 0) {
      leftDrag_ = OnControl(event.position) ? Drag::Taken : Drag::Pressed;
    }
  if (!GetMouseButton(0)) leftDrag_ = Drag::None;
  lookTouch_ = std::any_of(fingers_.begin(), fingers_.end(), [](const Finger& f) { return f.looks; });
  for (NamedButton& button : namedButtons_) {
    // The left button fires as its drag counts, from the frame after the press and only if no
    // control or UI button took it: a click on the pause button never attacks.
    const bool mouse = button.mouse >= 0 && GetMouseButton(button.mouse) &&
                       (button.mouse != 0 || leftDrag_ == Drag::Free);
    const bool held = buttons_.Is(button.id, kHeld) || AnyKeyHeld(button.keys) || mouse;
    button.state.Update(held, buttons_.Is(button.id, kDown), buttons_.Is(button.id, kUp));
  }
}

}  // namespace st
