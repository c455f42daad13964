/*
 * Finds the UI element under a point and turns mouse presses and releases into clicks and handler
 * calls. The lookups share ForEachDrawn's order and HitRect, so what is hit agrees with what is
 * drawn. HandleEvent keeps the pressed button and pointer handler from the press to the release.
 */
#include "host/ui/UiSystem.h"

#include "host/core/Engine.h"
#include "host/ui/Image.h"
#include "host/ui/PointerHandler.h"
#include "host/ui/Text.h"

namespace st {

std::optional<Rect> UiSystem::HitRect(const SceneObject& object, const Canvas& canvas,
                                      Vec2 screen) {
  if (const Image* image = object.GetComponent<Image>(); image && image->enabled())
    return canvas.ScreenRect(image->rect, screen, image->screenAnchor);
  if (const Text* text = object.GetComponent<Text>(); text && text->enabled())
    return canvas.ScreenRect(text->rect, screen, text->screenAnchor);
  return std::nullopt;
}

bool UiSystem::CoversGuiAt(Vec2 point) const {
  bool covered = false;
  const Vec2 screen = engine_.screenSize();
  ForEachDrawn([&](const SceneObject& object, const Canvas& canvas) {
    // The walk cannot be stopped early, so once covered the remaining visits return at once.
    if (covered || !canvas.overGui()) return;
    const std::optional<Rect> area = HitRect(object, canvas, screen);
    covered = area && area->Contains(point);
  });
  return covered;
}

Button* UiSystem::ButtonAt(Vec2 point) const {
  Button* top = nullptr;
  const Vec2 screen = engine_.screenSize();
  ForEachDrawn([&](const SceneObject& object, const Canvas& canvas) {
    Button* button = object.GetComponent<Button>();
    if (!button || !button->enabled()) return;
    const std::optional<Rect> area = HitRect(object, canvas, screen);
    // Later visits draw on top, so the last match wins. A button that is not interactable still
    // counts.
    if (area && area->Contains(point)) top = button;
  });
  return top;
}

Component* UiSystem::PointerHandlerAt(Vec2 point) const {
  Component* top = nullptr;
  const Vec2 screen = engine_.screenSize();
  ForEachDrawn([&](const SceneObject& object, const Canvas& canvas) {
    const std::optional<Rect> area = HitRect(object, canvas, screen);
    if (!area || !area->Contains(point)) return;
    // A button hides the handlers drawn below it. The loop comes after this reset, so a handler on
    // the button's own object still takes the press.
    if (Button* button = object.GetComponent<Button>(); button && button->enabled()) top = nullptr;
    for (const auto& component : object.components())
      if (component->enabled() && dynamic_cast<PointerHandler*>(component.get()))
        top = component.get();
  });
  return top;
}

void UiSystem::HandleEvent(const InputEvent& event) {
  if (event.type == InputEvent::Type::MouseDown) {
    pressed_ = ButtonAt(event.position);
    // Both targets are looked up before OnPointerDown runs, since the handler may change what is
    // shown.
    pointerHandler_ = PointerHandlerAt(event.position);
    if (auto* handler = dynamic_cast<PointerHandler*>(pointerHandler_.get())) handler->OnPointerDown();
    // A press on a button is no drag over free screen space.
    if ((pressed_ || pointerHandler_) && event.button == 0) engine_.input().ClaimPress();
  } else if (event.type == InputEvent::Type::MouseUp) {
    if (auto* handler = dynamic_cast<PointerHandler*>(pointerHandler_.get())) handler->OnPointerUp();
    pointerHandler_ = nullptr;
    // Looked up after OnPointerUp, so a button the handler has just hidden is not clicked.
    Button* released = ButtonAt(event.position);
    Button* pressed = pressed_.get();
    // Cleared before Click runs the listeners, so the press is over whatever they do.
    pressed_ = nullptr;
    // Click() itself refuses a button that is not interactable: a greyed-out button on top
    // swallows the click rather than passing it to the one below.
    if (released && released == pressed) released->Click();
  }
}

}  // namespace st
