/*
 * Runs the GUI once per input event: between BeginPass and EndPass the caller issues its controls,
 * and each one tests the event against its rectangle and returns its result at once. Draw commands
 * are recorded in Repaint passes only. The pressed button, the focused field and the dragged
 * window outlive a pass, which lets a press in one pass be matched with a release in another.
 * Buttons and text fields are numbered in call order, so they must be issued in the same order
 * from pass to pass.
 */
#include "host/gui/Gui.h"

#include "host/core/Engine.h"
#include "host/render/Camera.h"

namespace st {

namespace {

// Text fields count characters, not bytes: typed text is UTF-8.
bool StartsCharacter(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) != 0x80; }

// The bytes of the first `count` characters of `text`.
size_t PrefixBytes(std::string_view text, int count) {
  for (size_t i = 0; i < text.size(); ++i)
    if (StartsCharacter(text[i]) && count-- == 0) return i;
  return text.size();
}

int CharacterCount(std::string_view text) {
  int count = 0;
  for (char byte : text) count += StartsCharacter(byte) ? 1 : 0;
  return count;
}

// Drops bytes from the end up to and including the one that starts the last character.
void PopCharacter(std::string& text) {
  while (!text.empty()) {
    const char last = text.back();
    text.pop_back();
    if (StartsCharacter(last)) return;
  }
}

bool IsMouseEvent(const InputEvent& event) {
  return event.type == InputEvent::Type::MouseDown || event.type == InputEvent::Type::MouseUp;
}

}  // namespace

void Gui::BeginPass(const InputEvent& event) {
  assert(!event_ && "Calling BeginPass() twice without EndPass()!");
  event_ = &event;
  eventUsed_ = false;
  focusTaken_ = false;
  skin = nullptr;
  // Numbering starts over in every pass, so that the same control gets the same id again.
  nextId_ = 1;
  tooltip_.clear();
  const Vec2 size = engine_.screenSize();
  screen_ = {0, 0, size.x, size.y};
  clip_ = screen_;
  origin_ = {};
  // A mouse event counts where it happened; the pointer may have moved on since.
  pointer_ = IsMouseEvent(event) ? event.position : engine_.input().pointer();
  // Other passes leave the count alone, as they record nothing and the last drawn list must stay.
  if (event.type == InputEvent::Type::Repaint) drawn_ = 0;
  passCameraFound_ = false;
}

Vec3 Gui::WorldToScreenPoint(Vec3 world) {
  // The camera is looked up once per pass and only when needed; finding none is remembered too,
  // and then the result is the zero vector.
  if (!passCameraFound_) {
    passCamera_ = Camera::Shown(engine_);
    passCameraFound_ = true;
  }
  return passCamera_ ? passCamera_->WorldToScreenPoint(world) : Vec3{};
}

void Gui::EndPass() {
  assert(event_ && "Calling EndPass() without BeginPass()!");
  assert(windowId_ < 0 && "Calling EndPass() inside a window's contents!");
  switch (event_->type) {
    case InputEvent::Type::Repaint:
      drawList_.commands.resize(drawn_);  // shrinks only; the kept commands keep their storage
      break;
    case InputEvent::Type::MouseDown:
      if (!focusTaken_) focused_ = {};  // a click anywhere else ends typing
      // A press an element took is no drag over free screen space.
      if (eventUsed_ && event_->button == 0 && !overlay_) engine_.input().ClaimPress();
      break;
    case InputEvent::Type::MouseUp:
      // Cleared only at the end of the pass, after the buttons have compared the release with
      // pressed_.
      pressed_ = {};
      draggedWindow_ = -1;
      break;
    default:
      break;
  }
  event_ = nullptr;
}

void Gui::Box(Rect rect, const GuiContent& content, const GuiStyle& style) {
  assert(event_ && "Calling Box() outside a GUI pass!");
  const Rect at = Absolute(rect);
  const bool hovered = Hovered(at);
  if (hovered) OfferTooltip(content);
  Record(GuiDrawCommand::Kind::Box, at, content, style, hovered, false);
}

void Gui::Label(Rect rect, const GuiContent& content, const GuiStyle& style) {
  assert(event_ && "Calling Label() outside a GUI pass!");
  const Rect at = Absolute(rect);
  const bool hovered = Hovered(at);
  if (hovered) OfferTooltip(content);
  Record(GuiDrawCommand::Kind::Label, at, content, style, hovered, false);
}

// A click needs the press and the release on the same button. Releasing elsewhere still matches
// pressed_, but hovered is then false, so it returns false.
bool Gui::Button(Rect rect, const GuiContent& content, const GuiStyle& style) {
  assert(event_ && "Calling Button() outside a GUI pass!");
  const int id = nextId_++;
  const Rect at = Absolute(rect);
  const bool hovered = Hovered(at);
  if (hovered) OfferTooltip(content);
  bool clicked = false;
  if (hovered && IsMouseDown()) {
    pressed_ = {id, at};
    eventUsed_ = true;
  } else if (event_->type == InputEvent::Type::MouseUp && pressed_.Is(id, at)) {
    clicked = hovered;
  }
  Record(GuiDrawCommand::Kind::Button, at, content, style, hovered, pressed_.Is(id, at));
  return clicked;
}

// The field keeps no text of its own: the caller must store the result and pass it in again next
// time, or the typing is lost.
std::string Gui::TextField(Rect rect, std::string_view text, int maxLength, const GuiStyle& style) {
  assert(event_ && "Calling TextField() outside a GUI pass!");
  assert(maxLength >= 0 && "TextField() needs a maximum length of 0 or more!");
  const int id = nextId_++;
  const Rect at = Absolute(rect);
  const bool hovered = Hovered(at);
  std::string edited(text.substr(0, PrefixBytes(text, maxLength)));
  // A pending focus request goes to the first text field issued after it.
  if (focusNext_) {
    focused_ = {id, at};
    focusNext_ = false;
  }
  if (hovered && IsMouseDown()) {
    focused_ = {id, at};
    focusTaken_ = true;
    eventUsed_ = true;
  } else if (focused_.Is(id, at)) {
    if (event_->type == InputEvent::Type::Text) {
      const std::string_view typed = event_->text;
      // Only the room left is filled: with a maximum of 5 and 3 characters present, typing 4 adds
      // the first 2. The text was cut to the maximum above, so the room is never negative.
      edited.append(typed.substr(0, PrefixBytes(typed, maxLength - CharacterCount(edited))));
    } else if (event_->type == InputEvent::Type::KeyDown && event_->key == "backspace") {
      PopCharacter(edited);
    }
  }
  Record(GuiDrawCommand::Kind::TextField, at, GuiContent(edited), style, hovered,
         focused_.Is(id, at));
  return edited;
}

// Takes no id, so showing a texture in some passes only does not renumber the controls after it.
void Gui::DrawTexture(Rect rect, const Texture* texture, Color tint) {
  assert(event_ && "Calling DrawTexture() outside a GUI pass!");
  if (!texture) return;
  const Rect at = Absolute(rect);
  Record(GuiDrawCommand::Kind::Texture, at, GuiContent(texture), GuiStyle{}, Hovered(at), false,
         tint);
}

// The id must be 0 or more, as -1 stands for no window. Until EndWindow, controls are placed
// relative to the window's corner and clipped to its rectangle.
void Gui::BeginWindow(int id, Rect rect, std::string_view title, const GuiStyle& style) {
  assert(event_ && "Calling Window() outside a GUI pass!");
  assert(windowId_ < 0 && "Calling Window() inside another window's contents!");
  // While dragged, the window follows the pointer and the rectangle passed in gives only its size.
  // Grabbed 10 right of and 5 below its corner, it lies at (140, 75) when the pointer is at (150,
  // 80).
  if (draggedWindow_ == id) {
    rect.x = pointer_.x - dragGrab_.x;
    rect.y = pointer_.y - dragGrab_.y;
  }
  Record(GuiDrawCommand::Kind::Window, rect, GuiContent(title), style, Hovered(rect),
         draggedWindow_ == id);
  windowId_ = id;
  windowRect_ = rect;
  origin_ = {rect.x, rect.y};
  clip_ = rect;
}

Rect Gui::EndWindow() {
  // A press on the window's bare background stays with the window.
  if (IsMouseDown() && Hovered(windowRect_)) eventUsed_ = true;
  windowId_ = -1;
  origin_ = {};
  clip_ = screen_;
  // Holds the dragged position, which the caller must keep for the window to stay there after
  // release.
  return windowRect_;
}

void Gui::DragWindow(Rect dragArea) {
  assert(windowId_ >= 0 && "Calling DragWindow() outside a window's contents!");
  const Rect at = Absolute(dragArea);
  if (IsMouseDown() && Hovered(at)) {
    draggedWindow_ = windowId_;
    // The grab point is stored relative to the window's corner; the window moves from the next
    // BeginWindow with this id on.
    dragGrab_ = {pointer_.x - origin_.x, pointer_.y - origin_.y};
    eventUsed_ = true;
  }
}

int Gui::screenWidth() const { return static_cast<int>(engine_.screenSize().x); }
int Gui::screenHeight() const { return static_cast<int>(engine_.screenSize().y); }

void Gui::Record(GuiDrawCommand::Kind kind, Rect absolute, const GuiContent& content,
                 const GuiStyle& style, bool hovered, bool active, Color tint) {
  if (event_->type != InputEvent::Type::Repaint) return;
  std::vector<GuiDrawCommand>& commands = drawList_.commands;
  // Grows only when the commands kept from earlier repaints are used up; otherwise an old one is
  // overwritten, so every field must be set below.
  if (drawn_ == commands.size()) commands.emplace_back();
  GuiDrawCommand& command = commands[drawn_++];
  command.kind = kind;
  command.rect = absolute;
  command.clip = clip_;
  command.text.assign(content.text);
  command.texture = content.image;
  command.style = style;
  command.hovered = hovered;
  command.active = active;
  command.tint = tint;
}

}  // namespace st
