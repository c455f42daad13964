// UiSystem: the retained UI's share of the frame: keeps the active canvases, walks what they
// draw in drawing order, and routes pointer events to the buttons under them.
#pragma once

#include <algorithm>
#include <optional>
#include <vector>

#include "host/core/Math.h"
#include "host/core/Ref.h"
#include "host/core/SceneObject.h"
#include "host/ui/Button.h"
#include "host/ui/Canvas.h"

namespace st {

class Engine;
struct InputEvent;

class UiSystem {
 public:
  explicit UiSystem(Engine& engine) : engine_(engine) {}

  // Called for each input event of the frame, before the GUI pass of that event. A press and a
  // release on the same button click it; where buttons overlap the one drawn last takes it.
  void HandleEvent(const InputEvent& event);

  // Canvases enter when enabled on an active object and leave when disabled; they draw by their
  // sorting order, and those of one order in the order they entered (scene order for a loaded
  // scene).
  void AddCanvas(Canvas& canvas) {
    auto after = std::upper_bound(canvases_.begin(), canvases_.end(), canvas.sortingOrder,
                                  [](int order, const Canvas* other) { return order < other->sortingOrder; });
    canvases_.insert(after, &canvas);
  }
  void RemoveCanvas(Canvas& canvas) { std::erase(canvases_, &canvas); }

  // Calls visit(object, canvas) for every active object of the active canvases, in drawing
  // order: canvas by canvas, each depth first from the canvas's own object. A canvas below
  // another draws as a canvas of its own, not as part of the outer one.
  template <typename Visit>
  void ForEachDrawn(Visit&& visit) const {
    for (const Canvas* canvas : canvases_) VisitBelow(canvas->object(), *canvas, visit);
  }

  // Whether a canvas drawn over the immediate GUI shows something at the point.
  bool CoversGuiAt(Vec2 point) const;

  // The screen rectangle a button is hit in: its object's Image, else its Text; none when it
  // has neither, so only scripts can click it.
  static std::optional<Rect> HitRect(const SceneObject& object, const Canvas& canvas, Vec2 screen);

 private:
  template <typename Visit>
  static void VisitBelow(const SceneObject& object, const Canvas& canvas, Visit& visit) {
    if (!object.activeInHierarchy()) return;
    visit(object, canvas);
    for (const auto& child : object.children())
      if (!child->GetComponent<Canvas>()) VisitBelow(*child, canvas, visit);
  }

  // The button drawn last whose rectangle holds the point, when it is active.
  Button* ButtonAt(Vec2 point) const;
  // The component drawn last under the point that is a button or a pointer handler, when it is
  // a pointer handler (a button on top takes the press for itself).
  Component* PointerHandlerAt(Vec2 point) const;

  Engine& engine_;
  std::vector<Canvas*> canvases_;
  Ref<Button> pressed_;             // the button the pointer went down on
  Ref<Component> pointerHandler_;   // the pointer handler it went down on
};

}  // namespace st
