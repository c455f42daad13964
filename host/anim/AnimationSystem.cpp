#include "host/anim/AnimationSystem.h"

namespace st {

void AnimationSystem::Update(float dt) {
  (void)engine_;
  (void)dt;
}

}  // namespace st
