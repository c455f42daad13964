/*
 * Reads the running scene into flat lists of rows and turns typed text back into values. Tree and
 * Values walk the live objects, components and class state on each call. AddValue picks a row's
 * kind mainly from the shape of its JSON, and that kind decides how Show prints the value and how
 * Parse reads the text. Rows carry their own Refs and target, so Apply is static and needs no
 * model. The model keeps only the selection, the expanded objects and the unfolded keys.
 */
#include "host/tools/InspectorModel.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "host/core/Engine.h"
#include "host/physics/PhysicsWorld.h"
#include "host/reflect/ClassState.h"
#include "host/reflect/Fields.h"
#include "host/tools/FieldEdit.h"

namespace st {

namespace {

using Kind = InspectorValueRow::Kind;

// Whole numbers print in full, others with six significant digits: 2.0 shows as 2 and 0.1234567 as
// 0.123457.
std::string Number(const Json& value) {
  if (value.is_number_integer() || value.is_number_unsigned()) return value.dump();
  char text[32];
  std::snprintf(text, sizeof text, "%.6g", value.get<double>());
  return text;
}

bool IsNumberList(const Json& value) {
  return value.is_array() && value.size() >= 2 && value.size() <= 4 &&
         std::all_of(value.begin(), value.end(), [](const Json& v) { return v.is_number(); });
}

// "1, 2.5, -3" or "[1, 2.5, -3]" as a list of numbers; empty when a part is no number.
std::optional<Json> ParseNumbers(std::string_view text) {
  // Commas, spaces and both kinds of bracket all separate, and empty parts between them are
  // skipped: "(1 2,,3)" gives 1, 2, 3. Blank text gives an empty list and not nullopt, and the
  // count of numbers is not checked here.
  Json list = Json::array();
  std::string part;
  auto flush = [&]() -> bool {
    if (part.empty()) return true;
    char* end = nullptr;
    double number = std::strtod(part.c_str(), &end);
    // strtod stops at the first character it cannot read, so "1.5x" leaves `end` short of the
    // part's end. It also accepts "inf" and "nan", which JSON cannot hold as numbers.
    if (end != part.c_str() + part.size() || !std::isfinite(number)) return false;
    list.push_back(number);
    part.clear();
    return true;
  };
  for (char c : text) {
    if (c == ',' || c == ' ' || c == '[' || c == ']' || c == '(' || c == ')') {
      if (!flush()) return std::nullopt;
    } else {
      part += c;
    }
  }
  // The last part has no separator after it and is still waiting.
  if (!flush()) return std::nullopt;
  return list;
}

std::string Trimmed(std::string_view text) {
  size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return "";
  size_t last = text.find_last_not_of(" \t");
  return std::string(text.substr(first, last - first + 1));
}

// The row's kind, not the look of the text, decides the type: "5" becomes a number in a Number row
// and a string in a Text row.
Result<Json> Parse(const InspectorValueRow& row, std::string_view typed) {
  const std::string text = Trimmed(typed);
  switch (row.kind) {
    case Kind::Heading:
    case Kind::Flag:
      if (text == "true" || text == "false") return Json(text == "true");
      return Error{"expected true or false, got \"" + text + "\""};
    case Kind::Number: {
      char* end = nullptr;
      double number = std::strtod(text.c_str(), &end);
      // Empty text needs its own test: strtod reads nothing, yet `end` equals the end of the text.
      if (text.empty() || end != text.c_str() + text.size() || !std::isfinite(number))
        return Error{"expected a number, got \"" + text + "\""};
      // "42" becomes a JSON integer, while "42.0" and "4e1" stay floating. Below 9e15 a double
      // holds every whole number exactly and the cast to long long fits; a larger one stays a
      // double.
      bool whole = text.find_first_of(".eE") == std::string::npos && std::abs(number) < 9e15;
      return whole ? Json(static_cast<long long>(number)) : Json(number);
    }
    case Kind::Vector:
    case Kind::Colour: {
      // Passed on as a string; whether it is a colour is left to the setter.
      if (row.kind == Kind::Colour && !text.empty() && text[0] == '#') return Json(text);
      auto numbers = ParseNumbers(text);
      if (!numbers) return Error{"expected numbers such as \"1, 2, 3\", got \"" + text + "\""};
      return *numbers;
    }
    case Kind::Text: {
      // An empty reference is typed as nothing, or as "none".
      const bool reference = row.value.is_null() ||
                             (row.value.is_string() && row.value.get<std::string>().rfind('@', 0) == 0);
      // Only a value that is null or starts with '@' at present counts as a reference, so "none"
      // typed into a plain string stays that word.
      if (reference && (text.empty() || text == "none" || text == "null")) return Json(nullptr);
      // Takes the typed text and not the trimmed one, so spaces at the ends of a string are kept.
      return Json(std::string(typed));
    }
    case Kind::Folded:
    case Kind::Shown:
      break;
  }
  return Error{"\"" + row.label + "\" cannot be typed"};
}

InspectorValueRow Heading(std::string label, std::string key) {
  InspectorValueRow row;
  row.kind = Kind::Heading;
  row.label = std::move(label);
  row.key = std::move(key);
  return row;
}

}  // namespace

// Opens the parents but not the object itself. The check keeps an object from standing in
// expanded_ twice: ToggleExpanded removes one entry, so a second would leave it open.
void InspectorModel::Select(SceneObject* object) {
  selected_ = object;
  for (SceneObject* up = object ? object->parent() : nullptr; up; up = up->parent())
    if (!IsExpanded(*up)) expanded_.emplace_back(up);
}

void InspectorModel::ToggleExpanded(SceneObject& object) {
  // Drops the Refs of destroyed objects, which would otherwise pile up in the list.
  std::erase_if(expanded_, [](const Ref<SceneObject>& ref) { return !ref; });
  auto found = std::find(expanded_.begin(), expanded_.end(), &object);
  if (found == expanded_.end()) expanded_.emplace_back(&object);
  else expanded_.erase(found);
}

bool InspectorModel::IsExpanded(const SceneObject& object) const {
  return std::find(expanded_.begin(), expanded_.end(), &object) != expanded_.end();
}

// erase returns 0 for a key that is not in the set, which is then added, so each call flips it.
// Keys are plain text, so they outlast the rows and a change of selection.
void InspectorModel::ToggleFolded(const std::string& key) {
  if (!unfolded_.erase(key)) unfolded_.insert(key);
}

void InspectorModel::Tree(const Engine& engine, std::vector<InspectorTreeRow>& rows) const {
  rows.clear();
  // Depth first, a parent before its children: an expanded A with collapsed B and C gives A at
  // depth 0, then B and C at 1. A lambda cannot name itself, so it is handed to itself as `self`.
  auto visit = [&](auto& self, SceneObject& object, int depth) -> void {
    // This reference dies when the vector grows during the recursion, so the row is filled and
    // read before the children are visited.
    InspectorTreeRow& row = rows.emplace_back();
    row.object = &object;
    row.depth = depth;
    row.active = object.activeInHierarchy();
    row.hasChildren = !object.children().empty();
    row.expanded = row.hasChildren && IsExpanded(object);
    if (!row.expanded) return;
    for (const auto& child : object.children()) self(self, *child, depth + 1);
  };
  engine.ForEachRoot([&](SceneObject& root) { visit(visit, root, 0); });
}

// The JSON shape decides first, and `kind` settles only what the shape leaves open: [1, 0, 0] is a
// Colour for a colour field, Folded for a list field and a Vector for the others. A number list
// outside two to four entries is Folded too, and a Folded row cannot be typed into.
void InspectorModel::AddValue(std::vector<InspectorValueRow>& rows, InspectorValueRow row,
                              FieldKind kind) const {
  const Json& value = row.value;
  row.editable = true;
  if (value.is_boolean()) {
    row.kind = Kind::Flag;
  } else if (value.is_number()) {
    row.kind = Kind::Number;
  } else if (value.is_string() || value.is_null()) {
    row.kind = Kind::Text;
  } else if (kind == FieldKind::Colour && IsNumberList(value)) {
    row.kind = Kind::Colour;
  } else if (IsNumberList(value) && kind != FieldKind::List) {
    row.kind = Kind::Vector;
  } else {
    row.kind = Kind::Folded;
    row.editable = false;
    const bool open = unfolded_.contains(row.key);
    const InspectorValueRow parent = row;
    rows.push_back(std::move(row));
    if (!open) return;
    auto child = [&](std::string label, std::string step, const Json& part) {
      InspectorValueRow entry = parent;
      entry.label = std::move(label);
      entry.depth = parent.depth + 1;
      entry.value = part;
      entry.pointer = parent.pointer + "/" + step;
      entry.key = parent.key + "/" + step;
      AddValue(rows, std::move(entry), FieldKind::Other);
    };
    if (value.is_array()) {
      for (size_t i = 0; i < value.size(); ++i) child("[" + std::to_string(i) + "]", std::to_string(i), value[i]);
    } else {
      for (const auto& [name, part] : value.items()) child(name, name, part);
    }
    return;
  }
  rows.push_back(std::move(row));
}

void InspectorModel::Values(std::vector<InspectorValueRow>& rows) const {
  rows.clear();
  if (SceneObject* object = selected_.get()) {
    const std::string path = object->path();
    // These rows are only to be looked at: editable stays false and no object or target is set.
    auto shown = [&](std::string label, Json value) {
      InspectorValueRow row;
      row.label = std::move(label);
      row.value = std::move(value);
      row.kind = row.value.is_array() ? Kind::Vector : Kind::Text;
      row.key = path + "." + row.label;
      rows.push_back(std::move(row));
    };
    // FieldKind::Vector keeps number lists from being taken for a colour or a list; "active" still
    // becomes a Flag, by its boolean.
    auto property = [&](std::string label, Json value) {
      InspectorValueRow row;
      row.label = label;
      row.value = std::move(value);
      row.object = object;
      row.target = std::move(label);
      row.key = path + "." + row.target;
      AddValue(rows, std::move(row), FieldKind::Vector);
    };
    rows.push_back(Heading("Object", path));
    shown("name", object->name);
    shown("path", path);
    shown("tag", object->tag());
    property("active", object->activeSelf());
    rows.push_back(Heading("Transform", path + ":Transform"));
    const Transform& transform = object->transform();
    property("localPosition", FieldTraits<Vec3>::Save(transform.localPosition));
    property("localRotation", FieldTraits<Quat>::Save(transform.localRotation));
    property("localScale", FieldTraits<Vec3>::Save(transform.localScale));
    shown("position", FieldTraits<Vec3>::Save(transform.position()));

    const auto& components = object->components();
    for (size_t i = 0; i < components.size(); ++i) {
      Component& component = *components[i];
      // The key uses the index and not the type name, so two components of one type on an object
      // keep separate rows for folding and typing.
      const std::string key = path + ":" + std::to_string(i);
      InspectorValueRow heading = Heading(component.type().name, key);
      // The heading doubles as the component's switch: its value is a boolean, which Show and
      // Parse treat as they do a Flag.
      heading.value = component.enabled();
      heading.editable = true;
      heading.component = &component;
      heading.target = "enabled";
      rows.push_back(std::move(heading));
      for (const FieldInfo& field : component.type().fields) {
        InspectorValueRow row;
        row.label = field.name;
        row.value = field.save(&component);
        row.component = &component;
        row.target = field.name;
        row.key = key + "." + field.name;
        AddValue(rows, std::move(row), field.kind);
      }
    }
  }
  // Listed with or without a selection. These rows set neither object nor component, which is how
  // Apply tells them apart.
  rows.push_back(Heading("Class-wide state", "::"));
  for (const std::string& name : ClassStates().Names()) {
    InspectorValueRow row;
    row.label = name;
    row.value = ClassStates().Read(name);
    row.target = name;
    row.key = name;
    AddValue(rows, std::move(row), FieldKind::Other);
  }
}

InspectorFigures InspectorModel::Figures(Engine& engine) {
  InspectorFigures figures;
  figures.scene = engine.sceneName();
  // Unscaled, so the figure still holds while the game is slowed or stopped; 0.016 seconds gives
  // 16.
  figures.frameMilliseconds = engine.time().unscaledDeltaTime * 1000;
  figures.timeScale = engine.timeScale();
  figures.objects = engine.objectCount();
  figures.bodies = engine.physics().bodyCount();
  figures.colliders = engine.physics().colliderCount();
  figures.routines = engine.routines().count();
  figures.delayedCalls = engine.delayedCalls().count();
  return figures;
}

// The result is also the text that typing starts from, so Parse must be able to read it back: [1,
// 2.5, -3] gives "1, 2.5, -3", and null gives "none".
std::string InspectorModel::Show(const InspectorValueRow& row) {
  const Json& value = row.value;
  switch (row.kind) {
    case Kind::Heading:
    // Headings other than a component's hold no boolean and show nothing.
    case Kind::Flag: return value.is_boolean() ? (value.get<bool>() ? "true" : "false") : "";
    case Kind::Number: return Number(value);
    case Kind::Vector:
    case Kind::Colour: {
      std::string text;
      for (const Json& part : value) text += (text.empty() ? "" : ", ") + Number(part);
      return text;
    }
    case Kind::Text: return value.is_null() ? "none" : value.get<std::string>();
    case Kind::Folded:
      return value.is_array() ? "[" + std::to_string(value.size()) + " entries]"
                              : "{" + std::to_string(value.size()) + " fields}";
    case Kind::Shown: break;
  }
  return value.dump();
}

Result<InspectorEdit> InspectorModel::Apply(Engine& engine, const InspectorValueRow& row,
                                            std::string_view text) {
  if (!row.editable) return Error{"\"" + row.label + "\" cannot be edited"};
  // Parsing comes before the engine is touched, so text that does not fit the row's kind changes
  // nothing.
  auto typed = Parse(row, text);
  if (!typed) return Error{row.label + ": " + typed.error()};
  auto gone = Error{row.label + ": its object is gone"};
  // The whole value as it is now, with this row's part replaced.
  Json whole;
  std::string path;
  if (Component* component = row.component.get()) {
    const FieldInfo* field = component->type().FindField(row.target);
    // When no described field has the target's name, the row is a component's heading and the
    // value is its enabled switch.
    whole = field ? field->save(component) : Json(component->enabled());
    path = component->object().path() + ":" + component->type().name + "." + row.target;
  } else if (SceneObject* object = row.object.get()) {
    whole = row.value;
    path = object->path() + "." + row.target;
  } else if (!row.component.anchor() && !row.object.anchor()) {
    whole = ClassStates().Read(row.target);
    path = row.target;
  } else {
    return gone;
  }
  // With the pointer "/2/x" only x of the third entry changes and the rest of the value just read
  // is kept; with an empty one the typed value is the whole.
  if (row.pointer.empty()) whole = *typed;
  else whole[Json::json_pointer(row.pointer)] = *typed;

  Result<void> set;
  // Targets are tried in the same order as above, so the setter belongs to the value and path
  // worked out there. A row whose object has died never gets this far; it would otherwise end up
  // as class state.
  if (Component* component = row.component.get()) set = SetField(engine, *component, row.target, whole);
  else if (SceneObject* object = row.object.get()) set = SetProperty(engine, *object, row.target, whole);
  else set = SetClassState(engine, row.target, whole);
  if (!set) return Error{row.label + ": " + set.error()};
  // Carries the whole value and not just the typed part, so it can be set again by path without
  // knowing what was there before.
  return InspectorEdit{path, whole};
}

}  // namespace st
