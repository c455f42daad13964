// LoadContext: what a field needs while it is read from scene data: where it is (for error
// messages) and how references resolve. CloneMap: the original-to-clone map used while a
// hierarchy is copied.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace st {

class Component;
class SceneObject;
class Template;
class TypeInfo;

// Raised by a field that cannot be read; the loader turns it into one error line naming the
// file, object path, component and field.
class LoadError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class LoadContext {
 public:
  virtual ~LoadContext() = default;

  // Raises LoadError; notes the field path where it happened in failedField.
  [[noreturn]] void Fail(const std::string& message);

  // References: "@Path/To/Object", "@Path:Component", "@template:Name", "@asset:folder/name" (through assets()).
  virtual SceneObject* ResolveObject(std::string_view path) = 0;
  virtual Template ResolveTemplate(std::string_view name) = 0;
  virtual class AssetCache& assets() = 0;

  // The field being read, as "levels[2].time"; kept by FieldScope.
  std::string FieldPath() const;
  std::vector<std::string> fieldPath;
  std::string failedField;
};

// Names one step of the field path for as long as it lives.
class FieldScope {
 public:
  FieldScope(LoadContext& context, std::string step) : context_(context) {
    context_.fieldPath.push_back(std::move(step));
  }
  ~FieldScope() { context_.fieldPath.pop_back(); }
  FieldScope(const FieldScope&) = delete;
  FieldScope& operator=(const FieldScope&) = delete;

 private:
  LoadContext& context_;
};

class CloneMap {
 public:
  std::unordered_map<const SceneObject*, SceneObject*> objects;
  std::unordered_map<const Component*, Component*> components;

  // The clone's counterpart, or the original itself when it lies outside the clone.
  SceneObject* Map(SceneObject* original) const {
    auto found = objects.find(original);
    return found == objects.end() ? original : found->second;
  }
  Component* Map(Component* original) const {
    auto found = components.find(original);
    return found == components.end() ? original : found->second;
  }
};

}  // namespace st
