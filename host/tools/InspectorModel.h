// InspectorModel: what the inspector shows of the running scene, worked out from the engine and
// the field descriptions alone (no class has code of its own here): the objects as a tree, the
// selected object's transform and components with every described field, the class-wide game
// state and the frame's figures; and edits of those values from the text a designer types.
#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "host/core/Ref.h"
#include "host/core/Result.h"
#include "host/reflect/TypeInfo.h"

namespace st {

class Component;
class Engine;
class SceneObject;

struct InspectorTreeRow {
  Ref<SceneObject> object;
  int depth = 0;             // 0 for a root
  bool active = false;       // active in the hierarchy: drawn bright
  bool hasChildren = false;
  bool expanded = false;
};

// One line of the selected object's values, or of the class-wide state.
struct InspectorValueRow {
  enum class Kind {
    Heading,  // "Object", "Transform", a component (its value: enabled), "Class-wide state"
    Flag,
    Number,
    Text,     // strings, enum names, references, templates, assets
    Vector,   // two to four numbers
    Colour,
    Folded,   // a list or record: a line that opens to its entries
    Shown,    // a value that can be looked at but not typed (a curve, an operation)
  };
  Kind kind = Kind::Shown;
  std::string label;    // the field's name, a list's "[2]", a record's field
  int depth = 0;        // nesting inside lists and records
  Json value;           // as a scene file writes it
  bool editable = false;
  std::string key;      // the row across frames: for folding and editing
  // What an edit sets (see FieldEdit.h): the object's property, the component's field (whole)
  // or the class state; `pointer` is where this row's value sits inside that value.
  Ref<SceneObject> object;
  Ref<Component> component;
  std::string target;   // property, field or "Class::field"
  std::string pointer;  // a JSON pointer ("/2/x"); empty for the whole value
};

struct InspectorFigures {
  std::string scene;
  float frameMilliseconds = 0;  // the last frame's unscaled time
  float timeScale = 1;
  size_t objects = 0, bodies = 0, colliders = 0, routines = 0, delayedCalls = 0;
};

// What an edit set, in the words of a runner input's "set" event.
struct InspectorEdit {
  std::string path;  // "Creature:StatusC.maxHealth"
  Json value;        // the whole new value
};

class InspectorModel {
 public:
  // Selects an object (none for null) and opens the tree down to it.
  void Select(SceneObject* object);
  SceneObject* selected() const { return selected_.get(); }
  void ToggleExpanded(SceneObject& object);
  bool IsExpanded(const SceneObject& object) const;
  void ToggleFolded(const std::string& key);

  // The rows the tree shows now: roots kept across loads first, then the scene's, each object
  // followed by its children while it is expanded. Into a reused buffer.
  void Tree(const Engine& engine, std::vector<InspectorTreeRow>& rows) const;
  // The selected object's rows (none without one), then the class-wide state.
  void Values(std::vector<InspectorValueRow>& rows) const;
  static InspectorFigures Figures(Engine& engine);

  // The text a row shows for its value.
  static std::string Show(const InspectorValueRow& row);
  // Sets the row's value from typed text (a flag: "true" or "false").
  static Result<InspectorEdit> Apply(Engine& engine, const InspectorValueRow& row, std::string_view text);

 private:
  void AddValue(std::vector<InspectorValueRow>& rows, InspectorValueRow row, FieldKind kind) const;

  Ref<SceneObject> selected_;
  std::vector<Ref<SceneObject>> expanded_;
  std::set<std::string, std::less<>> unfolded_;
};

}  // namespace st
