// Ref<T>: a handle to a scene object, its transform or one of its components that reads as
// empty once the target is destroyed. Nothing keeps a raw pointer to another object across
// frames; it keeps a Ref.
#pragma once

#include <memory>
#include <type_traits>

namespace st {

class SceneObject;
class Transform;
class Component;

// Shared by every Ref to one target; the target clears it when it is destroyed.
struct Anchor {
  void* target = nullptr;
};

namespace detail {
template <typename T>
T* FromAnchorTarget(void* target);
}

template <typename T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target);
  template <typename U>
    requires(std::is_base_of_v<T, U> && !std::is_same_v<T, U>)
  Ref(const Ref<U>& other) : anchor_(other.anchor()) {}

  T* get() const { return anchor_ ? detail::FromAnchorTarget<T>(anchor_->target) : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& other) const { return get() == other.get(); }
  bool operator==(const T* other) const { return get() == other; }

  const std::shared_ptr<Anchor>& anchor() const { return anchor_; }

 private:
  std::shared_ptr<Anchor> anchor_;
};

}  // namespace st
