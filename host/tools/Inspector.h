// Inspector: the overlay that F1 opens in the window: the scene's objects as a tree (active ones
// bright), the selected object's transform and components with every described field, live and
// editable, the class-wide game state, and the frame's figures (frame time, time scale, objects,
// bodies, routines). It draws with an immediate-mode GUI of its own over the game's and takes
// only the input that lands on it (and the typing while a value is typed), so the game plays on
// beneath it; opening it changes nothing in the game, not even the time scale. It also shows a
// one-line notice at the top of the screen (a refused reload, a reload done), open or not.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "host/gui/Gui.h"
#include "host/input/FedInput.h"
#include "host/tools/InspectorModel.h"

namespace st {

class Engine;

class Inspector {
 public:
  explicit Inspector(Engine& engine);

  bool open() const { return open_; }
  void SetOpen(bool open) { open_ = open; }
  InspectorModel& model() { return model_; }

  // The window's input before the game sees it; false when the inspector took it.
  bool Take(const FedInput& fed);
  // After each frame: its GUI passes over what it took, then its drawing pass. Edits reach the
  // game at once, before its next frame.
  void FrameRan();
  // One line at the top of the screen, red for a warning; empty for none.
  void SetNotice(std::string text, bool warning = true) {
    notice_ = std::move(text);
    noticeWarns_ = warning;
  }
  const std::string& notice() const { return notice_; }

  // What the last drawing pass drew, and what each element is ("panel", "title", "figures",
  // "object", "inactive object", "selected", "fold", "heading", "label", "value", "swatch",
  // "edit", "error", "notice"), for the runner's gui probe.
  const GuiDrawList& drawList() const { return gui_.lastDrawList(); }
  std::string_view RoleOf(size_t element) const;

  // Told of each edit made, in the words of a runner input's "set" event (for a recording).
  std::function<void(const InspectorEdit&)> onEdit;

 private:
  Rect TreePanel() const;
  Rect ValuesPanel() const;
  bool OverPanels(Vec2 point) const;
  void Pass(const InputEvent& event);
  void DrawTree();
  void DrawValues();
  void DrawValue(const InspectorValueRow& row, Rect at);
  void DrawNotice();
  void Role(const char* role);
  void Edit(const InspectorValueRow& row, std::string_view text);
  void Scroll(float notches);

  Engine& engine_;
  Gui gui_;
  InspectorModel model_;
  bool open_ = false;
  std::string notice_;
  bool noticeWarns_ = true;
  std::vector<InputEvent> taken_;  // since the last frame
  bool holdsPress_ = false;        // a press began on the inspector: its release is ours too
  int treeScroll_ = 0, valuesScroll_ = 0;  // first row shown
  std::string editing_;            // the key of the row being typed into; empty for none
  std::string typed_;
  std::string error_;              // why the last edit was refused
  const InputEvent* event_ = nullptr;  // the pass under way
  bool repainting_ = false;
  std::vector<const char*> roles_;
  std::vector<InspectorTreeRow> treeRows_;
  std::vector<InspectorValueRow> valueRows_;
};

}  // namespace st
