/*
 * Sorts the window's input between the overlay and the game, then runs the overlay's GUI over its
 * share after each frame. Take hands an event on, acts on it at once or queues it in taken_;
 * FrameRan plays each queued event through one Pass and ends with a repaint pass. While the
 * inspector is open, a pass gathers the rows anew from the model, and the same calls both draw
 * them and answer clicks. Rows are rebuilt that often, so the value being typed is remembered by
 * row key. Edits go from DrawValue through Edit to InspectorModel::Apply, and a refusal lands in
 * error_.
 */
#include "host/tools/Inspector.h"

#include <algorithm>
#include <cstdio>

#include "host/core/Engine.h"

namespace st {

namespace {

using Kind = InspectorValueRow::Kind;

constexpr float kMargin = 8;        // GUI pixels from the screen's edges
constexpr float kRow = 18;          // height of a line
constexpr float kFont = 13;
constexpr float kIndent = 12;       // a level of the tree or of a nested value
constexpr float kTreeWidth = 300;
constexpr float kValuesWidth = 470;
constexpr float kLabelColumn = 190; // where values start in the values panel
constexpr float kNoticeHeight = 26;
constexpr int kLongestEdit = 400;   // characters typed into a value

const Color kPanel{0.05f, 0.06f, 0.08f, 0.88f};
const Color kBright{0.95f, 0.96f, 0.98f, 1};
const Color kDim{0.50f, 0.52f, 0.56f, 1};
const Color kAccent{1.0f, 0.78f, 0.32f, 1};
const Color kValue{0.62f, 0.86f, 1.0f, 1};
const Color kWarning{1.0f, 0.50f, 0.45f, 1};
const Color kCell{0.14f, 0.16f, 0.20f, 0.75f};
const Color kSelected{0.20f, 0.36f, 0.64f, 0.95f};

GuiStyle Style(Color text, Color background = Color::Clear(), float size = kFont,
               TextAnchor alignment = TextAnchor::MiddleLeft) {
  return GuiStyle{.fontSize = size, .textColor = text, .alignment = alignment, .background = background};
}

// Cuts text to what fits in `width` pixels, by the font's usual width of a character.
std::string Fit(std::string_view text, float width, float size = kFont) {
  // At 13 pixels a character counts as 7.28 wide, so 186 pixels hold 25: a label of 30 keeps its
  // first 22 and gets three dots. A zero or negative width still counts as one character, and a
  // longer text then becomes only the dots.
  const auto most = static_cast<size_t>(std::max(1.0f, width / (size * 0.56f)));
  if (text.size() <= most) return std::string(text);
  return std::string(text.substr(0, most > 3 ? most - 3 : 0)) + "...";
}

// The pattern must take exactly one double; snprintf cuts a longer result at 63 characters.
std::string Figure(const char* pattern, double value) {
  char text[64];
  std::snprintf(text, sizeof text, pattern, value);
  return text;
}

// `down` is not carried over, because Take queues only keys going down. It queues no scroll or
// motion either, so the default case stands for Text.
InputEvent EventOf(const FedInput& fed) {
  InputEvent event;
  switch (fed.kind) {
    case FedInput::Kind::Press: event.type = InputEvent::Type::MouseDown; break;
    case FedInput::Kind::Release: event.type = InputEvent::Type::MouseUp; break;
    case FedInput::Kind::Key: event.type = InputEvent::Type::KeyDown; event.key = fed.text; break;
    default: event.type = InputEvent::Type::Text; event.text = fed.text; break;
  }
  event.position = fed.point;
  event.button = fed.button;
  return event;
}

}  // namespace

Inspector::Inspector(Engine& engine) : engine_(engine), gui_(engine, /*overlay=*/true) {}

// A notice pushes both panels down: their top is 8 without one and 8 + 26 + 4 = 38 with one. On a
// screen narrower than 1000 the tree takes 30 percent, such as 240 of 800.
Rect Inspector::TreePanel() const {
  const Vec2 screen = engine_.screenSize();
  const float top = kMargin + (notice_.empty() ? 0 : kNoticeHeight + 4);
  return {kMargin, top, std::min(kTreeWidth, screen.x * 0.3f), screen.y - top - kMargin};
}

Rect Inspector::ValuesPanel() const {
  const Vec2 screen = engine_.screenSize();
  const float width = std::min(kValuesWidth, screen.x * 0.45f);
  const Rect tree = TreePanel();
  return {screen.x - kMargin - width, tree.y, width, tree.height};
}

bool Inspector::OverPanels(Vec2 point) const {
  return open_ && (TreePanel().Contains(point) || ValuesPanel().Contains(point));
}

bool Inspector::Take(const FedInput& fed) {
  using In = FedInput::Kind;
  // F1 is kept from the game both going down and coming up, but only going down flips the panels.
  // Closing must end the typing: a key left in editing_ would swallow the game's keys after the
  // next opening.
  if (fed.kind == In::Key && fed.text == "f1") {
    if (fed.down) open_ = !open_;
    if (!open_) editing_.clear();
    return false;
  }
  if (!open_) return true;
  switch (fed.kind) {
    case In::Key:
      // A key let go goes to the game, which may have seen it go down before the typing began.
      if (!fed.down || editing_.empty()) return true;
      taken_.push_back(EventOf(fed));
      return false;
    case In::Text:
      if (editing_.empty()) return true;
      taken_.push_back(EventOf(fed));
      return false;
    case In::Press:
      if (!OverPanels(fed.point)) return true;
      // Pairs the release with its press wherever the pointer is by then: a press begun on a panel
      // ends here even over the game, and one begun in the game ends there even over a panel.
      holdsPress_ = true;
      taken_.push_back(EventOf(fed));
      return false;
    case In::Release:
      if (!holdsPress_) return true;
      holdsPress_ = false;
      taken_.push_back(EventOf(fed));
      return false;
    case In::Scroll:
      // For a scroll fed.point holds the amount and not a place, so the pointer comes from the
      // engine's input.
      if (!OverPanels(engine_.input().pointer())) return true;
      Scroll(fed.point.y);
      return false;
    // Without this, a drag begun on a panel would reach the game as motion whose press it never
    // saw.
    case In::MouseMotion: return !holdsPress_;
    default: return true;
  }
}

void Inspector::Scroll(float notches) {
  // One notch of +1 gives -3 rows, toward the start of the list; half a notch gives -1, as the
  // cast drops the fraction. Only the lower end is held here; DrawTree and DrawValues clamp the
  // upper end once they know the row count.
  const int rows = static_cast<int>(-notches * 3);
  if (TreePanel().Contains(engine_.input().pointer())) treeScroll_ = std::max(0, treeScroll_ + rows);
  else valuesScroll_ = std::max(0, valuesScroll_ + rows);
}

void Inspector::FrameRan() {
  // Each event gets a whole pass, in the order it came, so a click that opens a text field is done
  // before the characters typed after it. The repaint comes last and shows what these passes
  // changed.
  for (const InputEvent& event : taken_) Pass(event);
  taken_.clear();
  static const InputEvent kRepaint{};
  Pass(kRepaint);
}

std::string_view Inspector::RoleOf(size_t element) const {
  return element < roles_.size() ? roles_[element] : "";
}

// Roles match the draw list by position alone, so each GUI call that draws needs exactly one Role
// call after it; a missing one shifts the roles of all later elements. Only the pointer is kept,
// so pass string literals.
void Inspector::Role(const char* role) {
  if (repainting_) roles_.push_back(role);
}

void Inspector::Pass(const InputEvent& event) {
  event_ = &event;
  repainting_ = event.type == InputEvent::Type::Repaint;
  if (repainting_) roles_.clear();
  gui_.BeginPass(event);
  if (!notice_.empty()) DrawNotice();
  if (open_) {
    // Both lists are gathered before the panels are drawn. A click in DrawTree changes the model
    // but not these lists, so a new fold or selection shows its rows from the next pass, at the
    // latest the frame's repaint.
    model_.Tree(engine_, treeRows_);
    model_.Values(valueRows_);
    DrawTree();
    DrawValues();
  }
  gui_.EndPass();
  event_ = nullptr;
  // A click anywhere else ends the typing, as it does in the game's text fields.
  if (event.type == InputEvent::Type::MouseDown && !gui_.typing()) editing_.clear();
}

void Inspector::DrawNotice() {
  const Vec2 screen = engine_.screenSize();
  const float width = std::min(900.0f, screen.x - 2 * kMargin);
  const Rect at{(screen.x - width) / 2, kMargin, width, kNoticeHeight};
  const Color background = noticeWarns_ ? Color{0.18f, 0.03f, 0.03f, 0.92f} : kPanel;
  gui_.Box(at, Fit(notice_, width - 12, 14),
           Style(noticeWarns_ ? kWarning : kValue, background, 14, TextAnchor::MiddleCenter));
  Role("notice");
}

void Inspector::DrawTree() {
  const Rect panel = TreePanel();
  gui_.Box(panel, "", Style(kBright, kPanel));
  Role("panel");
  const float width = panel.width - 16;
  const InspectorFigures figures = InspectorModel::Figures(engine_);
  gui_.Label({panel.x + 8, panel.y + 4, width, kRow}, Fit("Scene " + figures.scene + "   (F1 closes)", width),
             Style(kAccent, Color::Clear(), 14));
  Role("title");
  gui_.Label({panel.x + 8, panel.y + 4 + kRow, width, kRow},
             Fit(Figure("frame %.1f ms", figures.frameMilliseconds) +
                     Figure("   time scale %g", figures.timeScale),
                 width),
             Style(kBright));
  Role("figures");
  gui_.Label({panel.x + 8, panel.y + 4 + 2 * kRow, width, kRow},
             Fit(std::to_string(figures.objects) + " objects   " + std::to_string(figures.bodies) +
                     " bodies   " + std::to_string(figures.routines) + " routines   " +
                     std::to_string(figures.delayedCalls) + " calls",
                 width),
             Style(kBright));
  Role("figures");

  const float top = panel.y + 8 + 3 * kRow;
  // A screen 720 high without a notice has (712 - 70 - 4) / 18, so 35 whole rows; with 50 rows
  // treeScroll_ then ends at 15. Clamping in each pass also pulls it back when folding shortens
  // the list.
  const int shown = std::max(1, static_cast<int>((panel.yMax() - top - 4) / kRow));
  treeScroll_ = std::clamp(treeScroll_, 0, std::max(0, static_cast<int>(treeRows_.size()) - shown));
  for (int i = 0; i < shown && treeScroll_ + i < static_cast<int>(treeRows_.size()); ++i) {
    const InspectorTreeRow& row = treeRows_[static_cast<size_t>(treeScroll_ + i)];
    SceneObject* object = row.object.get();
    // The Ref is null once its object is gone; the row's place then stays blank for this pass.
    if (!object) continue;
    const float y = top + static_cast<float>(i) * kRow;
    const float x = panel.x + 8 + static_cast<float>(row.depth) * kIndent;
    if (row.hasChildren) {
      if (gui_.Button({x, y, 14, kRow}, row.expanded ? "-" : "+",
                      Style(kAccent, Color::Clear(), kFont, TextAnchor::MiddleCenter)))
        model_.ToggleExpanded(*object);
      Role("fold");
    }
    const bool selected = object == model_.selected();
    const Rect name{x + 16, y, panel.xMax() - 8 - (x + 16), kRow};
    if (gui_.Button(name, Fit(object->name, name.width),
                    Style(row.active ? kBright : kDim, selected ? kSelected : Color::Clear())))
      model_.Select(object);
    Role(selected ? "selected" : row.active ? "object" : "inactive object");
  }
}

void Inspector::DrawValues() {
  const Rect panel = ValuesPanel();
  gui_.Box(panel, "", Style(kBright, kPanel));
  Role("panel");
  SceneObject* selected = model_.selected();
  gui_.Label({panel.x + 8, panel.y + 4, panel.width - 16, kRow},
             Fit(selected ? selected->name : std::string("Click an object of the tree"), panel.width - 16),
             Style(kAccent, Color::Clear(), 14));
  Role("title");

  const float top = panel.y + 8 + kRow;
  // A refusal takes the bottom line, so the rows must end one line higher to stay clear of it.
  const float bottom = panel.yMax() - 4 - (error_.empty() ? 0 : kRow);
  const int shown = std::max(1, static_cast<int>((bottom - top) / kRow));
  valuesScroll_ = std::clamp(valuesScroll_, 0, std::max(0, static_cast<int>(valueRows_.size()) - shown));
  for (int i = 0; i < shown && valuesScroll_ + i < static_cast<int>(valueRows_.size()); ++i) {
    const InspectorValueRow& row = valueRows_[static_cast<size_t>(valuesScroll_ + i)];
    const float y = top + static_cast<float>(i) * kRow;
    const float x = panel.x + 8 + static_cast<float>(row.depth) * kIndent;
    if (row.kind == Kind::Heading) {
      gui_.Label({x, y + 2, panel.width - 90, kRow}, Fit(row.label, panel.width - 90), Style(kAccent));
      Role("heading");
      if (row.editable) DrawValue(row, {panel.xMax() - 72, y + 1, 64, kRow - 2});
      continue;
    }
    // Each level of depth moves x right by 12 and shortens the label by 12, so the values start in
    // one column. At depth 0 the label has 186 pixels.
    const float labelWidth = panel.x + 8 + kLabelColumn - x - 4;
    if (row.kind == Kind::Folded) {
      if (gui_.Button({x, y, panel.xMax() - 8 - x, kRow},
                      Fit(row.label + "  " + InspectorModel::Show(row), panel.xMax() - 8 - x),
                      Style(kBright)))
        model_.ToggleFolded(row.key);
      Role("fold");
      continue;
    }
    gui_.Label({x, y, labelWidth, kRow}, Fit(row.label, labelWidth), Style(kBright));
    Role("label");
    const float valueX = panel.x + 8 + kLabelColumn;
    DrawValue(row, {valueX, y + 1, panel.xMax() - 8 - valueX, kRow - 2});
  }
  if (!error_.empty()) {
    gui_.Label({panel.x + 8, panel.yMax() - 4 - kRow, panel.width - 16, kRow},
               Fit(error_, panel.width - 16), Style(kWarning));
    Role("error");
  }
}

void Inspector::DrawValue(const InspectorValueRow& row, Rect at) {
  if (!editing_.empty() && editing_ == row.key) {
    typed_ = gui_.TextField(at, typed_, kLongestEdit, Style(kBright, {0.02f, 0.02f, 0.03f, 0.95f}));
    Role("edit");
    if (event_->type != InputEvent::Type::KeyDown) return;
    if (event_->key == "return" || event_->key == "keypad enter") {
      // The typing ends before the edit is tried, so a refused text closes the field too.
      const std::string text = typed_;
      editing_.clear();
      Edit(row, text);
    } else if (event_->key == "escape") {
      editing_.clear();
    }
    return;
  }
  const std::string shown = InspectorModel::Show(row);
  if (!row.editable) {
    gui_.Label(at, Fit(shown, at.width), Style(kDim));
    Role("value");
    return;
  }
  Rect text = at;
  // The swatch is drawn opaque, so a colour with alpha 0 still shows, and the text moves 18 to the
  // right to make room.
  if (row.kind == Kind::Colour && row.value.size() >= 3) {
    const Color colour{row.value[0].get<float>(), row.value[1].get<float>(), row.value[2].get<float>(),
                       row.value.size() > 3 ? row.value[3].get<float>() : 1.0f};
    gui_.Box({at.x, at.y + 2, kRow - 4, kRow - 6}, "", Style(kBright, {colour.r, colour.g, colour.b, 1}));
    Role("swatch");
    text.x += kRow;
    text.width -= kRow;
  }
  const bool flag = row.value.is_boolean();
  const std::string caption = flag && row.kind == Kind::Heading ? (row.value.get<bool>() ? "on" : "off") : shown;
  if (gui_.Button(text, Fit(caption, text.width - 6), Style(kValue, kCell))) {
    error_.clear();
    if (flag) {
      // A click flips a flag through the same text that typing would give, so parsing and
      // recording need no case of their own.
      Edit(row, row.value.get<bool>() ? "false" : "true");
    } else {
      editing_ = row.key;
      // Typing starts from the full text and not from the caption, which Fit may have cut;
      // otherwise confirming it unchanged would store the dots. The field is first drawn in the
      // next pass, so its focus is asked for ahead.
      typed_ = shown;
      gui_.FocusNextTextField();
    }
  }
  Role("value");
}

// Only an accepted edit reaches onEdit, so a recording holds no refused ones.
void Inspector::Edit(const InspectorValueRow& row, std::string_view text) {
  auto edit = InspectorModel::Apply(engine_, row, text);
  if (!edit) {
    error_ = edit.error();
    return;
  }
  error_.clear();
  if (onEdit) onEdit(*edit);
}

}  // namespace st
