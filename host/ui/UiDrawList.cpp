/*
 * Flattens the drawn UI objects into a list of items in screen pixels. CollectUi walks the
 * canvases through the UI system, takes a slot from the local next() for an enabled Image and then
 * for an enabled Text, and fills in what that kind needs. The index it returns splits the list
 * around the immediate GUI.
 */
#include "host/ui/UiDrawList.h"

#include <optional>

#include "host/core/Engine.h"
#include "host/ui/Image.h"
#include "host/ui/Text.h"
#include "host/ui/UiSystem.h"

namespace st {

size_t CollectUi(Engine& engine, std::vector<UiDrawItem>& items) {
  const Vec2 screen = engine.screenSize();
  size_t count = 0;
  std::optional<size_t> underGui;
  // Items are overwritten in place, every field, so their strings keep their storage from
  // frame to frame.
  auto next = [&](UiDrawItem::Kind kind, Rect rect, Color color) -> UiDrawItem& {
    // Growing the vector may move its items, so a returned reference holds only until the next
    // call.
    if (count == items.size()) items.emplace_back();
    UiDrawItem& item = items[count++];
    item.kind = kind;
    item.rect = rect;
    item.color = color;
    item.texture = nullptr;
    item.fillAmount = 1;
    item.fillMethod = FillMethod::Horizontal;
    item.text.clear();
    item.fontSize = 0;
    item.alignment = TextAnchor::UpperLeft;
    item.outline = 0;
    return item;
  };
  engine.ui().ForEachDrawn([&](const SceneObject& object, const Canvas& canvas) {
    // Relies on canvases coming in ascending order: from the first one over the GUI, the rest of
    // the list is over it too.
    if (canvas.overGui() && !underGui) underGui = count;
    const Button* button = object.GetComponent<Button>();
    // A button that ignores clicks is drawn faded.
    const float alpha = button && button->enabled() && !button->interactable ? 0.5f : 1.0f;
    if (const Image* image = object.GetComponent<Image>(); image && image->enabled()) {
      UiDrawItem& item =
          next(UiDrawItem::Kind::Image, canvas.ScreenRect(image->rect, screen, image->screenAnchor),
               {image->color.r, image->color.g, image->color.b, image->color.a * alpha});
      item.texture = image->sprite.get();
      item.fillAmount = mathf::Clamp01(image->fillAmount);  // also when a script wrote it
      item.fillMethod = image->fillMethod;
    }
    if (const Text* text = object.GetComponent<Text>(); text && text->enabled()) {
      UiDrawItem& item = next(UiDrawItem::Kind::Text, canvas.ScreenRect(text->rect, screen, text->screenAnchor),
                              {text->color.r, text->color.g, text->color.b, text->color.a * alpha});
      item.text.assign(text->text);
      // Scaled like the rectangle: size 14 on a canvas at scale 1.5 gives 21.
      item.fontSize = static_cast<float>(text->fontSize) * canvas.Scale(screen);
      item.alignment = text->alignment;
      item.outline = text->outline * canvas.Scale(screen);
    }
  });
  // Drops the items left from a longer previous frame.
  items.resize(count);
  return underGui.value_or(count);
}

}  // namespace st
