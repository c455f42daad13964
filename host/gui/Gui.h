// Gui: the immediate-mode GUI that components call from their GUI hook. The engine runs one
// pass for each input event of the frame and then a drawing pass; the drawing pass records what
// it draws into a GuiDrawList for the renderer, tests and the runner.
//
//   void ShopC::OnGUI() {
//     Gui& gui = engine().gui();
//     gui.skin = &uiSkin;
//     gui.Box({gui.screenWidth() / 2 - 140.f, 240, 280, 120}, "Shop");
//     if (gui.Button({gui.screenWidth() / 2 - 100.f, 305, 80, 30}, "Buy")) OpenBuyList();
//     windowRect = gui.Window(1, windowRect, [&](int id) { ItemWindow(id); }, "Items");
//   }
//
// Rectangles are (x, y, width, height) in GUI pixels from the top-left of the screen, or of the
// window whose contents are being drawn.
#pragma once

#include <cassert>
#include <string>
#include <string_view>

#include "host/core/Math.h"
#include "host/gui/GuiContent.h"
#include "host/gui/GuiDrawList.h"
#include "host/gui/GuiSkin.h"
#include "host/input/Input.h"

namespace st {

class Camera;
class Engine;

class Gui {
 public:
  // `overlay`: a GUI of the tools over the game's own, whose presses the game never saw, so
  // they claim nothing from the game's input.
  explicit Gui(Engine& engine, bool overlay = false) : engine_(engine), overlay_(overlay) {}

  // Called by the engine around the GUI hooks of one pass.
  void BeginPass(const InputEvent& event);
  void EndPass();

  // The styles of the elements drawn without one. Set it in the GUI hook; each component's GUI
  // hook starts with the default skin again, so a skin never outlives the component that holds it.
  const GuiSkin* skin = nullptr;

  // ---- elements ----
  // A filled box with its text at the top (a title) or its picture.
  void Box(Rect rect, const GuiContent& content) { Box(rect, content, currentSkin().box); }
  void Box(Rect rect, const GuiContent& content, const GuiStyle& style);
  void Label(Rect rect, const GuiContent& content) { Label(rect, content, currentSkin().label); }
  void Label(Rect rect, const GuiContent& content, const GuiStyle& style);
  // True in the pass of the release when the press began on this button and ends on it.
  bool Button(Rect rect, const GuiContent& content) {
    return Button(rect, content, currentSkin().button);
  }
  bool Button(Rect rect, const GuiContent& content, const GuiStyle& style);
  // Returns `text` as edited in this pass, at most `maxLength` characters. A click into it
  // focuses it; while focused it takes typed characters and Backspace.
  std::string TextField(Rect rect, std::string_view text, int maxLength) {
    return TextField(rect, text, maxLength, currentSkin().textField);
  }
  std::string TextField(Rect rect, std::string_view text, int maxLength, const GuiStyle& style);
  // The next text field drawn takes typing, as if clicked (an editor that opens on a click).
  void FocusNextTextField() { focusNext_ = true; }
  bool typing() const { return focused_.id != 0; }  // a text field takes typing
  // A picture stretched to the rectangle, multiplied by `tint`; nothing without one.
  void DrawTexture(Rect rect, const Texture* texture, Color tint = Color::White());

  // A window: draws its frame and title, then `contents(id)`, whose rectangles are relative to
  // the window's top-left. Returns the window's rectangle, moved while it is being dragged; the
  // caller keeps it and passes it back in the next pass.
  template <typename Contents>
  Rect Window(int id, Rect rect, Contents&& contents, std::string_view title) {
    return Window(id, rect, static_cast<Contents&&>(contents), title, currentSkin().window);
  }
  template <typename Contents>
  Rect Window(int id, Rect rect, Contents&& contents, std::string_view title,
              const GuiStyle& style) {
    BeginWindow(id, rect, title, style);
    contents(id);
    return EndWindow();
  }
  // Inside a window's contents: a press in `dragArea` (window coordinates) that no element
  // took starts dragging the window; it follows the pointer until the release.
  void DragWindow(Rect dragArea);

  // ---- state ----
  // The tooltip of the last element drawn under the pointer that has one, in this pass so far.
  const std::string& tooltip() const { return tooltip_; }
  int screenWidth() const;
  int screenHeight() const;
  // A world point on the screen, through the camera the screen shows (Camera::Shown, looked up
  // once a pass however many labels follow world points): x, y in pixels from the bottom-left,
  // z the distance in front of the camera (0 or less behind it, or with no camera at all).
  Vec3 WorldToScreenPoint(Vec3 world);
  // The elements of the last drawing pass, in drawing order.
  const GuiDrawList& lastDrawList() const { return drawList_; }

 private:
  // A pressed button or focused field: the element at this place in the pass, at this rectangle.
  struct ControlKey {
    int id = 0;  // 0: none
    Rect rect;
    bool Is(int otherId, Rect otherRect) const {
      return id != 0 && id == otherId && rect == otherRect;
    }
  };

  const GuiSkin& currentSkin() const { return skin ? *skin : defaultSkin_; }
  Rect Absolute(Rect rect) const {
    return {rect.x + origin_.x, rect.y + origin_.y, rect.width, rect.height};
  }
  // The pointer is over this absolute rectangle and not outside the window being drawn.
  bool Hovered(Rect absolute) const {
    return absolute.Contains(pointer_) && clip_.Contains(pointer_);
  }
  bool IsMouseDown() const { return event_->type == InputEvent::Type::MouseDown && !eventUsed_; }
  void OfferTooltip(const GuiContent& content) {
    if (!content.tooltip.empty()) tooltip_.assign(content.tooltip);
  }
  // Adds an element to the drawing pass's list, reusing the list's storage.
  void Record(GuiDrawCommand::Kind kind, Rect absolute, const GuiContent& content,
              const GuiStyle& style, bool hovered, bool active, Color tint = Color::White());
  void BeginWindow(int id, Rect rect, std::string_view title, const GuiStyle& style);
  Rect EndWindow();

  Engine& engine_;
  const bool overlay_;
  const GuiSkin defaultSkin_;
  const InputEvent* event_ = nullptr;  // the pass under way; null between passes
  bool eventUsed_ = false;             // an element took this pass's press
  Vec2 pointer_;
  Rect screen_;
  Rect clip_;
  Vec2 origin_;
  int nextId_ = 1;
  std::string tooltip_;

  ControlKey pressed_;       // the button the pointer went down on
  ControlKey focused_;       // the text field that takes typing
  bool focusTaken_ = false;  // a field took this pass's press
  bool focusNext_ = false;

  // Window drawing and dragging.
  int windowId_ = -1;  // the window whose contents are being drawn
  Rect windowRect_;
  int draggedWindow_ = -1;
  Vec2 dragGrab_;  // the pointer's offset from the dragged window's corner

  const Camera* passCamera_ = nullptr;  // this pass's screen camera, once looked up
  bool passCameraFound_ = false;

  GuiDrawList drawList_;
  size_t drawn_ = 0;  // commands recorded in this drawing pass
};

}  // namespace st
