// Template: a handle to a template object ("@template:Corpse") that the game clones into the
// scene. The template stays alive while any handle to it does.
#pragma once

#include <memory>
#include <string>

namespace st {

class SceneObject;

class Template {
 public:
  Template() = default;
  Template(std::string name, std::shared_ptr<const SceneObject> prototype)
      : name_(std::move(name)), prototype_(std::move(prototype)) {}

  const std::string& name() const { return name_; }
  const SceneObject* get() const { return prototype_.get(); }
  const SceneObject& operator*() const { return *prototype_; }
  const SceneObject* operator->() const { return prototype_.get(); }
  explicit operator bool() const { return prototype_ != nullptr; }
  bool operator==(const Template& other) const { return prototype_ == other.prototype_; }

 private:
  std::string name_;
  std::shared_ptr<const SceneObject> prototype_;
};

}  // namespace st
