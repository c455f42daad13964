// AnimationSystem: advances every enabled Animation and Animator once a frame, then calls
// OnAnimatorMove on the components of each object an animator moved.
#pragma once

#include <cstddef>
#include <vector>

namespace st {

class Engine;
class Animation;
class Animator;

class AnimationSystem {
 public:
  explicit AnimationSystem(Engine&) {}

  // Step 5 of the frame: `dt` seconds of scaled time, so a frozen game holds its poses.
  void Update(float dt);

  // Called by the components as they are enabled and disabled.
  void Add(Animation& animation);
  void Remove(Animation& animation);
  void Add(Animator& animator);
  void Remove(Animator& animator);

  size_t animationCount() const { return animations_.size(); }
  size_t animatorCount() const { return animators_.size(); }

 private:
  // A list that may lose members while it is walked (an OnAnimatorMove disabling an object):
  // a removed member leaves a hole, closed after the walk.
  template <typename T>
  struct Members {
    std::vector<T*> items;
    size_t holes = 0;
    void Add(T* item) { items.push_back(item); }
    void Remove(T* item);
    void Compact();
    size_t size() const { return items.size() - holes; }
  };

  Members<Animation> animations_;
  Members<Animator> animators_;
};

}  // namespace st
