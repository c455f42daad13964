/*
 * Plays by writing input axes, leaving the movement itself to whatever reads them. Each Update
 * asks Choose for a target, keeps a record of how close it has come, and hands the position to
 * Steer. The list of given-up targets links the frames: Update adds to it when progress stalls,
 * and Choose drops entries as they expire.
 */
#include "tests/support/TargetSeeker.h"

#include <algorithm>
#include <cmath>

#include "game/missions/gameplay.h"
#include "host/core/Engine.h"

void TargetSeeker::Describe(st::Fields<TargetSeeker>& f) {
  f.Field("patience", &TargetSeeker::patience).Field("giveUp", &TargetSeeker::giveUp);
}

namespace {

constexpr const char* kProps[] = {"Fence", "Barrel", "Tree"};

float FlatDistance(st::Vec3 a, st::Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

}  // namespace

st::SceneObject* TargetSeeker::Choose() {
  const double now = engine().time().time;
  std::erase_if(skipped_, [&](const Skipped& s) { return !s.object || s.until <= now; });
  auto isSkipped = [&](const st::SceneObject* object) {
    return std::any_of(skipped_.begin(), skipped_.end(),
                       [&](const Skipped& s) { return s.object.get() == object; });
  };
  gameplay* mission = gameplay::ins.get();
  const bool barFull = mission && mission->Bar && mission->Bar->fillAmount >= 1;
  const bool targetsLeft = gameplay::enemyCount != 0;

  const st::Vec3 at = transform().position();
  st::SceneObject* best = nullptr;
  float bestDistance = 0;
  auto consider = [&](const char* tag) {
    for (st::SceneObject* object : engine().FindAllWithTag(tag)) {
      if (isSkipped(object)) continue;
      const float d = FlatDistance(at, object->transform().position());
      // The strict comparison keeps the first found on a tie.
      if (!best || d < bestDistance) best = object, bestDistance = d;
    }
  };
  if (!barFull)
    for (const char* tag : kProps) consider(tag);
  if (targetsLeft) consider("Enemy");
  // Everything left is given up on for now: try the skipped ones again.
  if (!best && !skipped_.empty()) {
    skipped_.clear();
    // Recurses at most once, because the list is now empty.
    return Choose();
  }
  return best;
}

void TargetSeeker::Update() {
  st::Input& input = engine().input();
  st::SceneObject* target = Choose();
  if (!target) {
    input.SetAxis("Horizontal", 0);
    input.SetAxis("Vertical", 0);
    return;
  }
  const double now = engine().time().time;
  const float distance = FlatDistance(transform().position(), target->transform().position());
  if (target != target_.get()) {
    target_ = target;
    closest_ = distance;
    progressAt_ = now;
  } else if (distance < closest_ - 0.5f) {
    // Gains under 0.5 leave the record alone, so slow progress still adds up: from 10, a distance
    // of 9.7 changes nothing but 9.4 restarts the clock.
    closest_ = distance;
    progressAt_ = now;
  } else if (now - progressAt_ > patience) {
    skipped_.push_back({target_, now + giveUp});
    target_ = nullptr;
  }
  Steer(target->transform().position());
}

void TargetSeeker::Steer(st::Vec3 toward) {
  const st::Vec3 from = transform().position();
  const float wanted = std::atan2(toward.x - from.x, toward.z - from.z) * 180.0f / 3.14159265f;
  const float facing = st::EulerAngles(transform().rotation()).y;
  // Adding 540 keeps fmod's operand from going negative. Wanted -170 and facing 170: -340 + 540 =
  // 200, less 180 is 20, a short right turn instead of 340 left.
  float turn = std::fmod(wanted - facing + 540.0f, 360.0f) - 180.0f;  // -180 to 180, + is right
  st::Input& input = engine().input();
  // A full "Horizontal" turns the camera, and the walking creature with it, 5 degrees a frame.
  input.SetAxis("Horizontal", std::clamp(turn / 10.0f, -1.0f, 1.0f));
  input.SetAxis("Vertical", std::abs(turn) < 60 ? 1.0f : 0.2f);
}
