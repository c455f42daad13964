#include "host/physics/CharacterController.h"

#include <cmath>

#include "host/core/Engine.h"
#include "host/physics/PhysicsWorld.h"

namespace st {

namespace {

// The move is collide-and-slide: it goes up, sideways and down in turn, each leg swept and slid
// along what it meets (getting out first of anything the capsule is found inside). A sideways
// leg stopped by a wall is tried again lifted by the step offset, and that is kept when it ends
// further on and on walkable ground. See docs/physics.md.

constexpr int kSlideIterations = 4;
constexpr int kRecoveryIterations = 4;
constexpr float kPadding = 0.005f;  // metres kept between the capsule and what it stops at
constexpr float kShortest = 1e-5f;  // metres; shorter legs are not swept

// The state of one move.
struct Capsule {
  CharacterController& controller;
  PhysicsWorld& world;
  std::vector<ControllerHit>& hits;
  Vec3 center;
  Vec3 moveDirection;     // of the whole move
  float cosSlopeLimit;    // ground whose normal is lower than this is a wall
  float contactOffset;    // surfaces this far past the end of a leg still count as touched
  float halfHeight;       // metres from the centre to the bottom
  float travelled = 0;    // metres so far in this move
  bool recovered = false; // penetration recovery has run in this move
  int flags = kCollidedNone;
};

enum class Leg { Up, Side, Down };

struct LegResult {
  Collider* wall = nullptr;  // the last thing not walkable that stopped it
  bool landed = false;       // ended on walkable ground
};

bool IsWalkable(Vec3 normal, float cosSlopeLimit) { return normal.y >= cosSlopeLimit - 1e-4f; }

int FlagFor(Vec3 normal, float cosSlopeLimit) {
  if (IsWalkable(normal, cosSlopeLimit)) return kCollidedBelow;
  if (normal.y < -0.1f) return kCollidedAbove;
  return kCollidedSides;
}

Vec3 Horizontal(Vec3 v) { return {v.x, 0, v.z}; }

// Whether the capsule may stand where it touched. The rounded bottom meets the edge of a step
// at a slant, so a steep contact is looked at from just above, a little further along the move
// (or towards the capsule's axis): the top of a step is walkable there, a steep ramp is not.
bool IsGround(const Capsule& c, const PhysicsWorld::SweepHit& hit) {
  if (IsWalkable(hit.normal, c.cosSlopeLimit)) return true;
  if (hit.normal.y <= 0) return false;
  constexpr float kLook = 0.02f;  // metres
  Vec3 inwards = Normalized(Horizontal(c.moveDirection));
  if (inwards == Vec3{}) inwards = Normalized(Horizontal(c.center - hit.point));
  Vec3 from = hit.point + inwards * kLook + Vec3{0, 2 * kLook, 0};
  auto below = c.world.ControllerRay(c.controller, from, {0, -4 * kLook, 0});
  return below && IsWalkable(below->normal, c.cosSlopeLimit);
}

void Touch(Capsule& c, const PhysicsWorld::SweepHit& hit, bool ground) {
  c.flags |= ground ? kCollidedBelow : FlagFor(hit.normal, c.cosSlopeLimit);
  ControllerHit record;
  record.normal = hit.normal;
  record.point = hit.point;
  record.moveDirection = c.moveDirection;
  record.moveLength = c.travelled;
  record.collider = hit.collider;
  record.controller = &c.controller;
  c.hits.push_back(record);
}

// Pushes the capsule out of what it overlaps: a sweep that starts inside a shape stops at once.
void RecoverFromPenetration(Capsule& c) {
  c.recovered = true;
  for (int i = 0; i < kRecoveryIterations; ++i) {
    Vec3 push = c.world.PenetrationPush(c.controller, c.center);
    float depth = Length(push);
    if (depth < 1e-4f) return;
    c.center += push * ((depth + kPadding) / depth);
  }
}

// Sweeps the capsule along `move`, sliding along what it meets: along the plane of one
// surface, along the crease of two. Steep ground met sideways is a vertical wall, so sliding
// never climbs it; walkable ground met going down ends the leg.
LegResult SweepAndSlide(Capsule& c, Vec3 move, Leg leg) {
  LegResult result;
  Vec3 remaining = move;
  Vec3 intended = Normalized(move);
  Vec3 previousNormal;
  for (int i = 0; i < kSlideIterations; ++i) {
    float length = Length(remaining);
    if (length < kShortest) break;
    Vec3 direction = remaining / length;
    auto hit = c.world.SweepController(c.controller, c.center, direction * (length + c.contactOffset));
    // Stopped where it starts: it may be inside something (pushed there by a body, or put
    // there by game code). Get out, once a move, and sweep again.
    if (hit && hit->distance < kShortest && !c.recovered) {
      RecoverFromPenetration(c);
      --i;
      continue;
    }
    if (!hit) {
      c.center += remaining;
      c.travelled += length;
      break;
    }
    float travel = mathf::Clamp(hit->distance - kPadding, 0, length);
    c.center += direction * travel;
    c.travelled += travel;
    Vec3 normal = hit->normal;
    bool walkable = IsWalkable(normal, c.cosSlopeLimit);
    bool ground = leg == Leg::Down && IsGround(c, *hit);
    Touch(c, *hit, ground);
    if (ground) {
      result.landed = true;
      break;
    }
    if (!walkable) result.wall = hit->collider;
    if (leg == Leg::Side && !walkable) {
      Vec3 flat = Normalized(Horizontal(normal));
      if (flat != Vec3{}) normal = flat;
    }
    remaining = direction * (length - travel);
    remaining -= normal * std::min(0.0f, Dot(remaining, normal));
    if (previousNormal != Vec3{} && Dot(remaining, previousNormal) < 0) {
      Vec3 crease = Normalized(Cross(previousNormal, normal));
      remaining = crease * Dot(remaining, crease);
    }
    if (Dot(remaining, intended) <= 0) break;  // never turn back against the move
    previousNormal = normal;
  }
  return result;
}

// Climbs what blocked the sideways leg: from `start`, lift by the step offset (less under a
// ceiling), go sideways, and come back down. Kept only when that gets further than the plain
// leg did and ends on walkable ground; `flagsBefore` are the move's flags before that leg.
enum class Step { Climbed, Walled, Failed };  // Walled: the lifted leg met the same wall

Step TryStepUp(Capsule& c, Vec3 start, Vec3 side, Collider* wall, float stepOffset,
               int flagsBefore) {
  Capsule trial = c;
  trial.center = start;
  trial.flags = flagsBefore;
  size_t firstHit = c.hits.size();

  float lift = stepOffset;
  if (auto ceiling = c.world.SweepController(c.controller, start, {0, stepOffset + kPadding, 0}))
    lift = mathf::Clamp(ceiling->distance - kPadding, 0, stepOffset);
  if (lift < kShortest) return Step::Failed;
  trial.center.y += lift;
  LegResult lifted = SweepAndSlide(trial, side, Leg::Side);
  float plainProgress = Length(Horizontal(c.center - start));
  float stepProgress = Length(Horizontal(trial.center - start));
  // Down again onto the first thing below, which must be walkable ground.
  auto ground = stepProgress > plainProgress + 1e-4f
                    ? c.world.SweepController(c.controller, trial.center,
                                              {0, -(lift + c.contactOffset), 0})
                    : std::nullopt;
  float feet = start.y - c.halfHeight;
  if (!ground || ground->point.y > feet + stepOffset + kPadding || !IsGround(trial, *ground)) {
    c.hits.resize(firstHit);
    return lifted.wall == wall ? Step::Walled : Step::Failed;
  }
  trial.center.y -= std::max(0.0f, ground->distance - kPadding);
  Touch(trial, *ground, true);
  c.center = trial.center;
  c.travelled = trial.travelled;
  c.flags = trial.flags;
  return Step::Climbed;
}

}  // namespace

int CharacterController::Move(Vec3 offset) {
  if (!inWorld()) return kCollidedNone;
  PhysicsWorld& world = engine().physics();
  Vec3 start = PhysicsWorld::ControllerCenter(*this);
  hits_.clear();
  constexpr size_t kUsualMostHits = 16;  // four slides on each leg and a step: no growing later
  hits_.reserve(kUsualMostHits);
  Vec3 scale = transform().lossyScale();
  float across = std::fabs(radius) * std::max(std::fabs(scale.x), std::fabs(scale.z));
  float halfHeight = 0.5f * std::max(std::fabs(height * scale.y), 2 * across);
  Capsule c{*this, world, hits_, start, Normalized(offset),
            std::cos(slopeLimit * mathf::kDeg2Rad), std::max(0.0f, skinWidth), halfHeight};
  bool wasGrounded = isGrounded();

  if (offset.y > 0) SweepAndSlide(c, {0, offset.y, 0}, Leg::Up);
  Vec3 side = Horizontal(offset);
  if (SqrLength(side) > kShortest * kShortest) {
    Vec3 before = c.center;
    int flagsBefore = c.flags;
    auto plainHits = static_cast<std::ptrdiff_t>(hits_.size());
    LegResult plain = SweepAndSlide(c, side, Leg::Side);
    auto stepHits = static_cast<std::ptrdiff_t>(hits_.size());
    // A wall too high to step onto stays so while the controller keeps its height: sliding
    // along it need not try again every move. A step that is climbed replaces the plain leg,
    // contacts and all.
    bool refusedHere = plain.wall && stepRefusedBy_.get() == plain.wall &&
                       std::fabs(stepRefusedAt_ - before.y) < 0.01f;
    if (plain.wall && !refusedHere && stepOffset > 0 && (wasGrounded || offset.y <= 0)) {
      Step step = TryStepUp(c, before, side, plain.wall, stepOffset, flagsBefore);
      if (step == Step::Climbed) hits_.erase(hits_.begin() + plainHits, hits_.begin() + stepHits);
      if (step == Step::Walled) {
        stepRefusedBy_ = Ref<Collider>(plain.wall);
        stepRefusedAt_ = before.y;
      }
    }
  }
  if (offset.y < 0) SweepAndSlide(c, {0, offset.y, 0}, Leg::Down);

  Vec3 displacement = c.center - start;
  Transform& t = transform();
  t.SetPosition(t.position() + displacement);
  world.PlaceController(*this, c.center);
  collisionFlags = c.flags;
  float dt = engine().deltaTime();
  velocity = dt > 0 ? displacement / dt : Vec3{};

  // By index, and a copy of each: a handler may add components or move again.
  SceneObject& self = object();
  for (size_t i = 0; i < hits_.size(); ++i) {
    ControllerHit hit = hits_[i];
    for (size_t k = 0; k < self.components().size(); ++k)
      self.components()[k]->OnControllerColliderHit(hit);
  }
  return collisionFlags;
}

bool CharacterController::SimpleMove(Vec3 speed) {
  float dt = engine().deltaTime();
  fallSpeed_ += -PhysicsWorld::kGravity.y * dt;
  Move({speed.x * dt, -fallSpeed_ * dt, speed.z * dt});
  if (isGrounded()) fallSpeed_ = 0;
  return isGrounded();
}

}  // namespace st
