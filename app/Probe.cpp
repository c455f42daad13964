/*
 * Turns the textual path of a probe into a lookup and reads the value it names out of a running
 * engine as JSON. Parse needs no engine: it sorts the path into a kind and keeps the names and
 * steps which that kind uses. Read can then be called at any frame and follows the stored parts to
 * the present value. A malformed path or an unknown type, field or property is an error from
 * Parse, while an object or a part that is absent at the time of reading gives null.
 */
#include "app/Probe.h"

#include <algorithm>
#include <charconv>

#include "host/ads/SandboxAdNetwork.h"
#include "host/audio/AudioDevice.h"
#include "host/gui/Gui.h"
#include "host/reflect/ClassState.h"
#include "host/reflect/TypeRegistry.h"
#include "host/tools/Inspector.h"

namespace st {

namespace {

// Indexed by the numeric value of a draw command's kind, so the order must match that enum, and a
// new kind needs its name here.
const char* const kGuiKinds[] = {"Box",       "Label",  "Button", "TextField",
                                 "Texture",   "Window", "Tooltip"};

// The last drawing pass as [{"kind": "Button", "rect": [x, y, w, h], "text": "Buy"}, ...],
// then the inspector's, each element with its role.
Json GuiJson(const GuiDrawList& list, const Inspector* inspector) {
  Json elements = Json::array();
  // The reference returned points into elements and is good only until the next add, which may
  // move the array's storage.
  auto add = [&](const GuiDrawCommand& command) -> Json& {
    elements.push_back({{"kind", kGuiKinds[static_cast<int>(command.kind)]},
                        {"rect", FieldTraits<Rect>::Save(command.rect)},
                        {"text", command.text}});
    return elements.back();
  };
  for (const GuiDrawCommand& command : list.commands) add(command);
  if (!inspector) return elements;
  const auto& overlay = inspector->drawList().commands;
  // Goes by index because RoleOf is asked by the command's position in the inspector's list.
  for (size_t i = 0; i < overlay.size(); ++i) {
    Json& element = add(overlay[i]);
    element["layer"] = "inspector";
    element["role"] = std::string(inspector->RoleOf(i));
  }
  return elements;
}

// Keep in step with the tests in Read: a name that is accepted here but not tested there falls
// through to the last return and prints the tag.
const char* const kProperties[] = {"position", "localPosition",     "rotation", "localRotation",
                                   "scale",    "active", "activeInHierarchy", "name", "tag"};

// Splits "field.sub[2].x" into the field and the steps below it.
Result<std::vector<std::variant<std::string, size_t>>> ParseSteps(std::string_view text,
                                                                  std::string& field) {
  std::vector<std::variant<std::string, size_t>> steps;
  size_t end = text.find_first_of(".[");
  field = std::string(text.substr(0, end));
  if (field.empty()) return Error{"a probe needs a field name after the component"};
  // Here end stands on the '.' or '[' that opens the next step, or is npos once the text is used
  // up. "slots[2].x" gives the field "slots", then the index 2, then the key "x".
  while (end != std::string_view::npos) {
    if (text[end] == '.') {
      size_t next = text.find_first_of(".[", end + 1);
      // For ".sub[2]" end is 0 and next is 4, so the key has 4 - 0 - 1 = 3 characters. When
      // nothing follows, npos as the count takes the rest.
      std::string key(text.substr(end + 1, next == std::string_view::npos ? next : next - end - 1));
      // Catches "a..b" and also a path that ends in '.'.
      if (key.empty()) return Error{"empty step after '.'"};
      steps.emplace_back(key);
      end = next;
    } else {
      size_t close = text.find(']', end);
      if (close == std::string_view::npos) return Error{"'[' without ']'"};
      std::string_view digits = text.substr(end + 1, close - end - 1);
      size_t index = 0;
      auto [stop, error] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
      // On overflow from_chars still moves past all the digits, so a number that is too long gets
      // the range message below, while "", "-1" and "2a" get this one.
      if (error == std::errc::invalid_argument || stop != digits.data() + digits.size())
        return Error{"an index must be a whole number: [" + std::string(digits) + "]"};
      if (error == std::errc::result_out_of_range)
        return Error{"the index [" + std::string(digits) + "] is too large"};
      steps.emplace_back(index);
      end = close + 1 < text.size() ? close + 1 : std::string_view::npos;
      if (end != std::string_view::npos && text[end] != '.' && text[end] != '[')
        return Error{"unexpected text after ']'"};
    }
  }
  return steps;
}

}  // namespace

Result<Probe> Probe::Parse(const std::string& path) {
  Probe probe;
  probe.path_ = path;
  auto fail = [&](const std::string& why) { return Error{"bad probe \"" + path + "\": " + why}; };

  if (path == "gui") {
    probe.kind_ = Kind::Gui;
    return probe;
  }
  if (path == "ads") {
    probe.kind_ = Kind::Ads;
    return probe;
  }
  if (path == "sounds") {
    probe.kind_ = Kind::Sounds;
    return probe;
  }
  if (path.rfind("count(", 0) == 0) {
    // Nine characters are the least, as in "count(#A)". For "count(#Car)", 11 long, the name is
    // the 11 - 8 = 3 characters from position 7.
    if (path.size() < 9 || path[6] != '#' || path.back() != ')')
      return fail("expected count(#Tag)");
    probe.kind_ = Kind::Count;
    probe.name_ = path.substr(7, path.size() - 8);
    return probe;
  }
  // Has to come before the search for a single ':', which would also match the first half of "::".
  if (size_t colons = path.find("::"); colons != std::string::npos) {
    probe.kind_ = Kind::ClassState;
    probe.name_ = path;
    if (!ClassStates().Has(path)) return fail("no class-wide state of that name");
    return probe;
  }
  // The first ':' ends the object and the first '.' after it ends the component:
  // "Yard/Gate:Door.panels[1]" gives "Yard/Gate", "Door" and the field "panels" with one step.
  if (size_t colon = path.find(':'); colon != std::string::npos) {
    probe.kind_ = Kind::ComponentField;
    probe.object_ = path.substr(0, colon);
    std::string rest = path.substr(colon + 1);
    size_t dot = rest.find('.');
    if (probe.object_.empty() || dot == std::string::npos || dot == 0)
      return fail("expected Object:Component.field");
    probe.name_ = rest.substr(0, dot);
    auto steps = ParseSteps(std::string_view(rest).substr(dot + 1), probe.field_);
    if (!steps) return fail(steps.error());
    probe.steps_ = std::move(*steps);
    const TypeInfo* type = Types().Find(probe.name_);
    if (!type) return fail("no component type \"" + probe.name_ + "\"");
    // "enabled" needs no described field, since Read asks the component itself. The steps below a
    // field are not checked here, as they depend on the value found when reading.
    if (probe.field_ != "enabled" && !type->FindField(probe.field_))
      return fail(probe.name_ + " has no field \"" + probe.field_ + "\"");
    return probe;
  }
  // The last '.' splits the path, so an object's name may contain dots: "Lamp.2.position" is the
  // position of "Lamp.2".
  size_t dot = path.rfind('.');
  if (dot == std::string::npos || dot == 0) return fail("expected Object.property or Object:Component.field");
  probe.kind_ = Kind::Property;
  probe.object_ = path.substr(0, dot);
  probe.name_ = path.substr(dot + 1);
  if (std::find(std::begin(kProperties), std::end(kProperties), probe.name_) == std::end(kProperties))
    return fail("no object property \"" + probe.name_ +
                "\" (position, localPosition, rotation, localRotation, scale, active, "
                "activeInHierarchy, name, tag)");
  return probe;
}

// Searches anew on each read and keeps no pointer, so objects made or destroyed between frames are
// seen as they are now.
SceneObject* Probe::FindObject(Engine& engine) const {
  if (!object_.empty() && object_[0] == '#') return engine.FindWithTag(object_.substr(1));
  return engine.FindByPath(object_);
}

Json Probe::Read(Engine& engine, const Inspector* inspector) const {
  switch (kind_) {
    case Kind::Count: return engine.FindAllWithTag(name_).size();
    case Kind::ClassState: return ClassStates().Read(name_);
    case Kind::Gui: return GuiJson(engine.gui().lastDrawList(), inspector);
    case Kind::Ads: {
      // A run without the sandbox reads as an empty list, not as null.
      const ads::SandboxAdNetwork* sandbox = ads::SandboxAdNetwork::Find(engine);
      return sandbox ? sandbox->EventsJson() : Json::array();
    }
    case Kind::Sounds: {
      Json sounds = Json::array();
      for (const PlayedSound& sound : engine.audio().played()) {
        Json entry = {{"clip", sound.clip}, {"volume", sound.volume}, {"time", sound.time}};
        if (sound.music) entry["music"] = true;
        sounds.push_back(std::move(entry));
      }
      return sounds;
    }
    case Kind::Property: {
      SceneObject* object = FindObject(engine);
      if (!object) return nullptr;
      const Transform& t = object->transform();
      if (name_ == "position") return FieldTraits<Vec3>::Save(t.position());
      if (name_ == "localPosition") return FieldTraits<Vec3>::Save(t.localPosition);
      if (name_ == "rotation") return FieldTraits<Quat>::Save(t.rotation());
      if (name_ == "localRotation") return FieldTraits<Quat>::Save(t.localRotation);
      // This is the local scale; unlike position and rotation, it has no second name for a world
      // value.
      if (name_ == "scale") return FieldTraits<Vec3>::Save(t.localScale);
      if (name_ == "active") return object->activeSelf();
      if (name_ == "activeInHierarchy") return object->activeInHierarchy();
      if (name_ == "name") return object->name;
      return object->tag();
    }
    case Kind::ComponentField: {
      SceneObject* object = FindObject(engine);
      Component* component = object ? object->GetComponent(name_) : nullptr;
      if (!component) return nullptr;
      if (field_ == "enabled") return component->enabled();
      // Relies on Parse having refused fields that the named type lacks, as the result of
      // FindField is not tested.
      Json value = component->type().FindField(field_)->save(component);
      for (const Step& step : steps_) {
        if (const std::string* key = std::get_if<std::string>(&step)) {
          // Vectors print as lists; .x .y .z .w pick their parts.
          static const std::string kAxes = "xyzw";
          // On a list, "z" means index 2, so a list of two gives null. On an object the same
          // letter is an ordinary key and goes to the lookup below.
          if (value.is_array() && key->size() == 1 && kAxes.find((*key)[0]) != std::string::npos) {
            size_t axis = kAxes.find((*key)[0]);
            if (axis >= value.size()) return nullptr;
            // The part is copied out first because it lives inside the value being replaced.
            value = Json(value[axis]);
            continue;
          }
          // Tested before operator[], which on a non-const Json would insert a missing key instead
          // of reporting it.
          if (!value.is_object() || !value.contains(*key)) return nullptr;
          value = Json(value[*key]);
        } else {
          size_t index = std::get<size_t>(step);
          if (!value.is_array() || index >= value.size()) return nullptr;
          value = Json(value[index]);
        }
      }
      return value;
    }
  }
  return nullptr;
}

}  // namespace st
