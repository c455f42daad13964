/*
 * Turns scene and template JSON into staged object trees in two passes. Build creates the objects
 * and default components depth first and queues a PendingComponent for each component; ReadFields
 * then walks that queue and loads the fields, with the loader itself answering the references they
 * hold. Inside, a failure is a thrown LoadError, which Guard turns into the returned Error. A
 * FileLoader reads one file: its queue and scopes are never reset, and the queue points into the
 * parsed JSON, which has to live until ReadFields is done.
 */
#include "host/io/SceneLoader.h"

#include <unordered_map>

#include "host/core/Engine.h"
#include "host/io/JsonFile.h"
#include "host/reflect/TypeRegistry.h"

namespace st {

namespace {

const char* const kObjectKeys[] = {"name",     "tag",   "active",     "position",
                                   "rotation", "scale", "components", "children"};

// Build runs this over the whole list while it handles one entry, so it can meet entries not yet
// checked and answers false for a malformed one instead of throwing.
bool IsComponentOfType(const Json& description, const std::string& typeName) {
  if (!description.is_object()) return false;
  auto type = description.find("type");
  return type != description.end() && type->is_string() && type->get_ref<const std::string&>() == typeName;
}

// One pass builds every object and component of the file with default fields, so that
// references can point anywhere; the second pass reads the fields.
class FileLoader final : public LoadContext {
 public:
  FileLoader(Engine& engine, std::string file) : engine_(engine), file_(std::move(file)) {}

  Result<LoadedScene> LoadScene(const Json& root);
  Result<std::shared_ptr<SceneObject>> LoadTemplate(const Json& root, const TemplateListed& listed);

  SceneObject* ResolveObject(std::string_view path) override;
  Template ResolveTemplate(std::string_view name) override;
  AssetCache& assets() override { return engine_.assets(); }

 private:
  // The objects that references of the field being read may name: the scene's roots, or the
  // root of the template being read.
  struct Scope {
    std::vector<SceneObject*> roots;
    // Roots by name, in file order; made when the first reference is read, once all exist.
    std::unordered_map<std::string_view, std::vector<SceneObject*>> byName;

    void push_back(SceneObject* root) { roots.push_back(root); }
    // The roots of this name in file order, or null. The index is made at the first call and its
    // keys are views of the roots' own names, so roots must not be added, renamed or destroyed
    // after that.
    const std::vector<SceneObject*>* Named(std::string_view name) {
      if (byName.empty())
        for (SceneObject* root : roots) byName[root->name].push_back(root);
      auto found = byName.find(name);
      return found == byName.end() ? nullptr : &found->second;
    }
  };

  // A component whose fields wait for the second pass. It owns none of what it points at: the
  // component belongs to its object, the data to the caller's JSON, the scope to scopes_.
  struct PendingComponent {
    Component* component;
    const Json* data;
    std::string where;  // 'object "Path"', or 'template "Name", object "Path"'
    std::string entry;  // " (components[2])" when the type alone does not tell which
    Scope* scope;
  };

  [[noreturn]] void FailAt(const std::string& where, const std::string& message) const {
    throw LoadError(file_ + ": " + where + ": " + message);
  }
  std::unique_ptr<SceneObject> Build(const Json& data, const std::string& parentPath,
                                     Scope* scope);
  void ReadFields();
  Result<void> Guard(const std::function<void()>& step);

  Engine& engine_;
  std::string file_;
  std::vector<PendingComponent> pending_;
  // Held by pointer because pending_ and LoadScene keep the addresses of scopes while this vector
  // grows.
  std::vector<std::unique_ptr<Scope>> scopes_;
  Scope* scope_ = nullptr;
  TemplateMap templates_;
  std::string where_;     // the object and component whose field is being read
  std::string template_;  // the template being built, if any
};

Result<void> FileLoader::Guard(const std::function<void()>& step) {
  try {
    step();
  } catch (const LoadError& error) {
    return Error{error.what()};
  }
  return {};
}

// Builds one object with its components and, by recursion, its children. The path grows on the way
// down: "Handle" under "Door" is reported as "Door/Handle". The recursion is bounded because
// ParseJson has refused deep nesting; each level of children takes two nestings, a list and an
// object, so a limit of 100 allows about 50 levels.
std::unique_ptr<SceneObject> FileLoader::Build(const Json& data, const std::string& parentPath,
                                               Scope* scope) {
  // The name is taken before the checks so that their errors can say which object is wrong; a
  // missing or non-string name is reported as "Object".
  std::string name = "Object";
  if (data.is_object() && data.contains("name") && data["name"].is_string())
    name = data["name"].get<std::string>();
  std::string path = parentPath.empty() ? name : parentPath + "/" + name;
  std::string where =
      (template_.empty() ? "" : "template \"" + template_ + "\", ") + "object \"" + path + "\"";
  if (!data.is_object()) FailAt(where, "expected an object description, got " + DescribeJson(data));
  for (auto& [key, value] : data.items())
    if (std::find(std::begin(kObjectKeys), std::end(kObjectKeys), key) == std::end(kObjectKeys))
      FailAt(where, "unknown key \"" + key + "\" (an object has name, tag, active, position, "
                    "rotation, scale, components and children)");
  if (data.contains("name") && !data["name"].is_string())
    FailAt(where, "\"name\" must be a string");

  auto object = std::make_unique<SceneObject>(engine_, name);
  where_ = where;
  // Loads one optional key into target and leaves the default where the key is absent. A LoadError
  // is thrown again with the file, object and key in front.
  auto read = [&](const char* key, auto& target) {
    if (!data.contains(key)) return;
    FieldScope scope(*this, key);
    try {
      FieldTraits<std::decay_t<decltype(target)>>::Load(target, data[key], *this);
    } catch (const LoadError& error) {
      FailAt(where, "\"" + std::string(key) + "\": " + error.what());
    }
  };
  std::string tag = object->tag();
  read("tag", tag);
  object->SetTag(tag);
  bool active = true;
  read("active", active);
  object->SetActive(active);
  read("position", object->transform().localPosition);
  read("rotation", object->transform().localRotation);
  read("scale", object->transform().localScale);

  if (data.contains("components")) {
    const Json& components = data["components"];
    if (!components.is_array()) FailAt(where, "\"components\" must be a list");
    for (size_t i = 0; i < components.size(); ++i) {
      const Json& description = components[i];
      std::string at = where + ", components[" + std::to_string(i) + "]";
      if (!description.is_object() || !description.contains("type") ||
          !description["type"].is_string())
        FailAt(at, "a component needs \"type\", the name of its class");
      std::string typeName = description["type"].get<std::string>();
      const TypeInfo* type = Types().Find(typeName);
      if (!type) FailAt(at, "unknown component type \"" + typeName + "\"");
      if (!type->create) FailAt(at, "\"" + typeName + "\" cannot be created from a scene file");
      Component& component = object->AddComponent(type->create());
      // Name the entry when the object has two components of one type.
      size_t sameType = 0;
      for (const Json& other : components)
        sameType += IsComponentOfType(other, typeName) ? 1 : 0;
      // The count includes the entry itself, so only 2 or more is ambiguous: with types A, B, A
      // the third gets " (components[2])" and B gets nothing.
      std::string entry = sameType > 1 ? " (components[" + std::to_string(i) + "])" : "";
      pending_.push_back({&component, &description, where, entry, scope});
    }
  }
  // Components were queued before this, so a parent's fields are read before its children's.
  // Children share the root's scope.
  if (data.contains("children")) {
    const Json& children = data["children"];
    if (!children.is_array()) FailAt(where, "\"children\" must be a list");
    for (const Json& child : children)
      Engine::AttachStagedChild(*object, Build(child, path, scope));
  }
  return object;
}

void FileLoader::ReadFields() {
  for (PendingComponent& pending : pending_) {
    Component& component = *pending.component;
    const TypeInfo& type = component.type();
    scope_ = pending.scope;
    where_ = pending.where + ", component " + type.name + pending.entry;
    // The error below names failedField when it is set and the plain key otherwise; clearing it
    // keeps an earlier component's field out of the message.
    failedField.clear();
    for (auto& [key, value] : pending.data->items()) {
      if (key == "type") continue;
      try {
        FieldScope scope(*this, key);
        // Handled before the lookup, so each component accepts "enabled" without describing it,
        // and a described field of that name is not reached.
        if (key == "enabled") {
          bool enabled = true;
          FieldTraits<bool>::Load(enabled, value, *this);
          component.SetEnabled(enabled);
          continue;
        }
        const FieldInfo* field = type.FindField(key);
        if (!field) Fail("unknown field of " + type.name);
        field->load(&component, value, *this);
      } catch (const LoadError& error) {
        FailAt(where_, "field \"" + (failedField.empty() ? key : failedField) + "\": " + error.what());
      }
    }
    fieldPath.clear();
  }
}

// The part before the first slash picks the roots, the rest is looked up below each in turn. For
// "Door/Handle" with two roots named Door, the first one that has a Handle answers; for plain
// "Door" the first in file order does. Null means no match.
SceneObject* FileLoader::ResolveObject(std::string_view path) {
  if (!scope_) return nullptr;
  size_t slash = path.find('/');
  const std::vector<SceneObject*>* roots = scope_->Named(path.substr(0, slash));
  if (!roots) return nullptr;
  for (SceneObject* root : *roots) {
    if (slash == std::string_view::npos) return root;
    if (Transform* found = root->transform().Find(path.substr(slash + 1))) return &found->object();
  }
  return nullptr;
}

// The file's own templates win over content ones. They are not in the engine's library yet, whose
// Find would look at the scene templates set earlier; hence FindInContent. A content template
// loaded here gets its own FileLoader, so this one's state stays as it is.
Template FileLoader::ResolveTemplate(std::string_view name) {
  auto own = templates_.find(name);
  if (own != templates_.end()) return Template(own->first, own->second);
  auto found = engine_.templates().FindInContent(name);
  if (!found) Fail(found.error());
  return *found;
}

// Builds the templates, then the objects, and only then reads fields, so a field can name any
// template of the file. After a failure nothing built here is kept: the library's Track holds weak
// pointers only.
Result<LoadedScene> FileLoader::LoadScene(const Json& root) {
  LoadedScene scene;
  auto built = Guard([&] {
    if (!root.is_object()) FailAt("scene", "a scene file holds a JSON object");
    for (auto& [key, value] : root.items())
      if (key != "scene" && key != "objects" && key != "templates")
        FailAt("scene", "unknown key \"" + key + "\" (a scene has scene, objects and templates)");
    if (root.contains("scene")) {
      if (!root["scene"].is_string()) FailAt("scene", "\"scene\" must be a string");
      scene.name = root["scene"].get<std::string>();
    }
    auto& sceneScope = *scopes_.emplace_back(std::make_unique<Scope>());
    if (root.contains("templates")) {
      const Json& templates = root["templates"];
      if (!templates.is_object()) FailAt("templates", "\"templates\" must map names to objects");
      for (auto& [name, description] : templates.items()) {
        auto& scope = *scopes_.emplace_back(std::make_unique<Scope>());
        template_ = name;
        std::shared_ptr<SceneObject> prototype = Build(description, "", &scope);
        template_.clear();
        scope.push_back(prototype.get());
        engine_.templates().Track(prototype);
        templates_[name] = std::move(prototype);
      }
    }
    if (root.contains("objects")) {
      const Json& objects = root["objects"];
      if (!objects.is_array()) FailAt("objects", "\"objects\" must be a list");
      for (const Json& description : objects) {
        scene.roots.push_back(Build(description, "", &sceneScope));
        sceneScope.push_back(scene.roots.back().get());
      }
    }
    ReadFields();
  });
  if (!built) return Error{built.error()};
  scene.templates = std::move(templates_);
  return scene;
}

Result<std::shared_ptr<SceneObject>> FileLoader::LoadTemplate(const Json& root,
                                                              const TemplateListed& listed) {
  std::shared_ptr<SceneObject> prototype;
  auto built = Guard([&] {
    auto& scope = *scopes_.emplace_back(std::make_unique<Scope>());
    template_ = std::filesystem::path(file_).stem().string();
    prototype = Build(root, "", &scope);
    scope.push_back(prototype.get());
    // Called between the passes: a field may lead back to this template through the library, which
    // has to find it already. If ReadFields then fails, the listener has to drop it again, as
    // FindInContent does.
    listed(prototype);
    ReadFields();
  });
  if (!built) return Error{built.error()};
  return prototype;
}

}  // namespace

Result<LoadedScene> LoadSceneText(Engine& engine, std::string_view text, const std::string& label) {
  auto json = ParseJson(text, label);
  if (!json) return Error{json.error()};
  FileLoader loader(engine, label);
  return loader.LoadScene(*json);
}

Result<LoadedScene> LoadSceneFile(Engine& engine, const std::filesystem::path& file) {
  auto text = ReadTextFile(file);
  if (!text) return Error{text.error()};
  return LoadSceneText(engine, *text, file.string());
}

Result<std::shared_ptr<SceneObject>> LoadTemplateFile(Engine& engine,
                                                      const std::filesystem::path& file,
                                                      const TemplateListed& listed) {
  auto json = ReadJsonFile(file);
  if (!json) return Error{json.error()};
  FileLoader loader(engine, file.string());
  return loader.LoadTemplate(*json, listed);
}

}  // namespace st
