#include "host/physics/CharacterController.h"

#include <cmath>
#include <limits>

#include "host/core/Engine.h"
#include "host/physics/PhysicsWorld.h"

namespace st {

namespace {

// The move is collide-and-slide against the shapes around the capsule, looked up once for the
// whole move. It goes up, sideways and down in turn, each leg swept and slid along what it
// meets. A contact is an obstacle only where the move heads into it: touching a ramp while
// sliding along it, or a floor while walking on it, is no reason to stop. Walkable ground met
// sideways is climbed with the horizontal progress kept, so a slope costs no speed; steeper
// ground is a vertical wall. A sideways leg stopped by a wall is tried again as a step: up by
// the step offset, sideways, and down onto walkable ground. Going down, the first ground met
// ends the leg. The normal told of ground is the one of the surface the feet stand on, so the
// rim of a step reads as the step's top. See docs/physics.md.

constexpr int kSlideIterations = 5;
constexpr int kRecoveryIterations = 4;
constexpr float kPadding = 0.005f;   // metres kept between the capsule and what it stops at
constexpr float kShortest = 1e-5f;   // metres; shorter legs are not swept
constexpr float kOpposing = 1e-4f;   // a move heads into a contact at a cosine below -kOpposing
constexpr float kOverlap = 1e-4f;    // metres of overlap that the move pushes out of
constexpr float kStaleReach = 0.5f;  // metres a collider may have moved since the last step
constexpr int kMostTouches = 8;      // contacts one sweep keeps (the nearest ones)

using Neighbour = PhysicsWorld::Neighbour;

// Shared by every move: moves never nest while they sweep.
std::vector<Neighbour> gNear;

struct Contact {
  float t = 0;  // metres along the sweep
  Separation at;
  const Neighbour* shape = nullptr;
};

// The obstacles one sweep met within its length, nearest first.
struct Touches {
  Contact items[kMostTouches];
  int count = 0;
  const Contact* Nearest() const { return count > 0 ? &items[0] : nullptr; }
  void Add(const Contact& contact) {
    if (count == kMostTouches) {
      if (contact.t >= items[count - 1].t) return;
      --count;  // the farthest makes room
    }
    int at = count++;
    for (; at > 0 && items[at - 1].t > contact.t; --at) items[at] = items[at - 1];
    items[at] = contact;
  }
};

// The state of one move.
struct Capsule {
  CharacterController& controller;
  PhysicsWorld& world;
  std::vector<ControllerHit>& hits;
  Vec3 center;
  Vec3 moveDirection;      // of the whole move
  float segmentHalf;       // metres from the centre to each end of the capsule's segment
  float radius;
  float cosSlopeLimit;     // ground whose normal is lower than this is a wall
  float contactOffset;     // surfaces this far past the end of a leg still count as touched
  float travelled = 0;     // metres so far in this move
  bool recovered = false;  // penetration recovery has run in this move
  int flags = kCollidedNone;

  CapsuleShape Shape() const {
    return {center - Vec3{0, segmentHalf, 0}, center + Vec3{0, segmentHalf, 0}, radius};
  }
  float Feet() const { return center.y - segmentHalf - radius; }
};

enum class Leg { Up, Side, Down };

struct LegResult {
  Collider* wall = nullptr;  // the last thing not walkable that stopped it
  // The lowest top of the things not walkable that stopped it (world y); a tilted box counts
  // as the lowest there is, its bounds telling little of the part met.
  float lowestWallTop = std::numeric_limits<float>::infinity();
  bool landed = false;       // ended on ground
};

bool IsWalkable(Vec3 normal, float cosSlopeLimit) { return normal.y >= cosSlopeLimit - 1e-4f; }

int FlagFor(Vec3 normal, float cosSlopeLimit) {
  if (IsWalkable(normal, cosSlopeLimit)) return kCollidedBelow;
  if (normal.y < -0.1f) return kCollidedAbove;
  return kCollidedSides;
}

Vec3 Horizontal(Vec3 v) { return {v.x, 0, v.z}; }

// Whether a neighbour's bounds are clear of the bounds of the whole sweep: then no cast can
// meet it. The margin keeps shapes that only rounding would part, and Bullet's tolerance for a
// tilted box, in the casts.
bool OutOfReach(const Neighbour& n, Vec3 sweptMin, Vec3 sweptMax) {
  constexpr float kExactMargin = 1e-3f, kTiltedMargin = 0.05f;  // metres
  float margin = n.kind == Neighbour::Kind::TiltedBox ? kTiltedMargin : kExactMargin;
  for (int i = 0; i < 3; ++i)
    if (n.min[i] > sweptMax[i] + margin || n.max[i] < sweptMin[i] - margin) return true;
  return false;
}

// Every obstacle within `length` along unit `direction`: contacts the move does not head into
// are passed over, also those it starts on.
Touches Sweep(const Capsule& c, Vec3 direction, float length) {
  Touches touches;
  CapsuleShape shape = c.Shape();
  Vec3 round{shape.radius, shape.radius, shape.radius};
  Vec3 travel = direction * length;
  Vec3 sweptMin = Min(shape.a, shape.b) - round + Min(travel, Vec3{});
  Vec3 sweptMax = Max(shape.a, shape.b) + round + Max(travel, Vec3{});
  for (const Neighbour& n : gNear) {
    if (OutOfReach(n, sweptMin, sweptMax)) continue;
    // Walking over a floor's top: nothing there the move heads into.
    if (n.kind == Neighbour::Kind::Box)
      if (auto face = FaceUnderSweep(shape, direction, length, n.box);
          face && Dot(*face, direction) > -0.5f * kOpposing)
        continue;
    auto hit = c.world.CastCapsule(shape, direction, length, n);
    if (!hit || Dot(hit->contact.normal, direction) > -kOpposing) continue;
    touches.Add({hit->t, hit->contact, &n});
  }
  return touches;
}

// The normal of the surface a foot on the contact stands on: a box's face rather than the
// slant of its rim.
Vec3 SurfaceNormal(const Contact& contact) {
  if (contact.shape->kind == Neighbour::Kind::Capsule || contact.at.normal.y <= 0)
    return contact.at.normal;
  return FaceNormalAt(contact.shape->box, contact.at.point);
}

void Touch(Capsule& c, const Contact& contact, bool ground) {
  Vec3 normal = ground ? SurfaceNormal(contact) : contact.at.normal;
  c.flags |= FlagFor(normal, c.cosSlopeLimit);
  ControllerHit record;
  record.normal = normal;
  record.point = contact.at.point;
  record.moveDirection = c.moveDirection;
  record.moveLength = c.travelled;
  record.collider = contact.shape->collider;
  record.controller = &c.controller;
  c.hits.push_back(record);
}

// Tells of every contact of a sweep that ended `travel` metres along it.
void TouchAll(Capsule& c, const Touches& touches, float travel, bool ground) {
  for (int i = 0; i < touches.count; ++i)
    if (touches.items[i].t <= travel + kPadding + c.contactOffset) Touch(c, touches.items[i], ground);
}

// Pushes the capsule out of what it overlaps (pushed there by a body, or put there by game
// code); the deepest push on each axis, so two walls pushing the same way do not add up.
void RecoverFromPenetration(Capsule& c) {
  c.recovered = true;
  for (int i = 0; i < kRecoveryIterations; ++i) {
    CapsuleShape shape = c.Shape();
    Vec3 push;
    for (const Neighbour& n : gNear) {
      Separation s = c.world.CapsuleSeparation(shape, n);
      if (s.distance >= 0) continue;
      Vec3 want = s.normal * -s.distance;
      for (int k = 0; k < 3; ++k)
        if (std::fabs(want[k]) > std::fabs(push[k])) push[k] = want[k];
    }
    float depth = Length(push);
    if (depth < kOverlap) return;
    c.center += push * ((depth + kPadding) / depth);
  }
}

// Sweeps the capsule along `move`, sliding along what it meets: along the plane of one
// surface, along the crease of two. Sideways, walkable ground is climbed keeping the
// horizontal progress and steep ground is a vertical wall; going up it slides along ceilings;
// going down the first ground ends the leg.
LegResult SweepAndSlide(Capsule& c, Vec3 move, Leg leg) {
  LegResult result;
  Vec3 remaining = move;
  Vec3 intended = Normalized(move);
  Vec3 previousNormal;
  for (int i = 0; i < kSlideIterations; ++i) {
    float length = Length(remaining);
    if (length < kShortest) break;
    Vec3 direction = remaining / length;
    Touches touches = Sweep(c, direction, length + kPadding + c.contactOffset);
    const Contact* nearest = touches.Nearest();
    if (nearest && nearest->at.distance < -kOverlap && !c.recovered) {
      RecoverFromPenetration(c);
      --i;
      continue;
    }
    bool blocked = nearest && nearest->t - kPadding < length;
    float travel = blocked ? mathf::Clamp(nearest->t - kPadding, 0, length) : length;
    c.center += direction * travel;
    c.travelled += travel;
    TouchAll(c, touches, travel, leg == Leg::Down);
    if (!blocked) break;
    if (leg == Leg::Down) {
      result.landed = true;
      break;
    }
    Vec3 normal = nearest->at.normal;
    remaining = direction * (length - travel);
    if (leg == Leg::Side && IsWalkable(normal, c.cosSlopeLimit)) {
      Vec3 flat = Horizontal(remaining);
      remaining = flat + Vec3{0, -Dot(flat, normal) / normal.y, 0};
    } else {
      if (leg == Leg::Side) {
        result.wall = nearest->shape->collider;
        const Neighbour& wall = *nearest->shape;
        result.lowestWallTop =
            std::min(result.lowestWallTop, wall.kind == Neighbour::Kind::TiltedBox
                                               ? -std::numeric_limits<float>::infinity()
                                               : wall.max.y);
        Vec3 flat = Normalized(Horizontal(normal));
        if (flat != Vec3{}) normal = flat;
      }
      remaining -= normal * std::min(0.0f, Dot(remaining, normal));
    }
    if (previousNormal != Vec3{} && Dot(remaining, previousNormal) < 0) {
      Vec3 crease = Normalized(Cross(previousNormal, normal));
      remaining = crease * Dot(remaining, crease);
    }
    if (Dot(Horizontal(remaining), Horizontal(intended)) + remaining.y * intended.y <= 0)
      break;  // never turn back against the move
    previousNormal = normal;
  }
  return result;
}

// Climbs what stopped the sideways leg: from `start`, up by the step offset (less under a
// ceiling), sideways, and down onto the first thing below, which must be walkable ground no
// higher than the step offset above the feet. Kept only when that gets further than the plain
// leg did, which started as `before` says.
struct LegStart {
  Vec3 center;
  float travelled;
  int flags;
};

bool TryStepUp(Capsule& c, const LegStart& before, Vec3 side, float stepOffset) {
  Vec3 start = before.center;
  Capsule trial = c;
  trial.center = start;
  trial.flags = before.flags;
  trial.travelled = before.travelled;
  size_t firstHit = c.hits.size();
  float feet = trial.Feet();

  float lift = stepOffset;
  Touches above = Sweep(trial, {0, 1, 0}, stepOffset + kPadding);
  if (const Contact* ceiling = above.Nearest())
    lift = mathf::Clamp(ceiling->t - kPadding, 0, stepOffset);
  if (lift < kShortest) return false;
  trial.center.y += lift;
  SweepAndSlide(trial, side, Leg::Side);
  float plainProgress = Length(Horizontal(c.center - start));
  float stepProgress = Length(Horizontal(trial.center - start));
  if (stepProgress > plainProgress + 1e-4f) {
    Touches below = Sweep(trial, {0, -1, 0}, lift + kPadding + c.contactOffset);
    const Contact* ground = below.Nearest();
    if (ground && ground->at.point.y <= feet + stepOffset + kPadding &&
        IsWalkable(SurfaceNormal(*ground), c.cosSlopeLimit)) {
      float drop = std::max(0.0f, ground->t - kPadding);
      trial.center.y -= drop;
      trial.travelled += drop;
      TouchAll(trial, below, drop, true);
      c.center = trial.center;
      c.travelled = trial.travelled;
      c.flags = trial.flags;
      return true;
    }
  }
  c.hits.resize(firstHit);
  return false;
}

}  // namespace

int CharacterController::Move(Vec3 offset) {
  if (!inWorld()) return kCollidedNone;
  PhysicsWorld& world = engine().physics();
  Vec3 start = PhysicsWorld::ControllerCenter(*this);
  hits_.clear();
  constexpr size_t kUsualMostHits = 16;  // a few slides on each leg and a step: no growing later
  hits_.reserve(kUsualMostHits);
  CapsuleShape shape = world.ControllerCapsule(*this, start);
  float lift = std::max(0.0f, stepOffset);
  float contactOffset = std::max(0.0f, skinWidth);
  Capsule c{*this, world, hits_, start, Normalized(offset), 0.5f * (shape.b.y - shape.a.y),
            shape.radius, std::cos(slopeLimit * mathf::kDeg2Rad), contactOffset};

  // One look around for the whole move: as far as the legs, a step and the skin reach, and
  // what moved since the last step could have come.
  float reach = Length(offset) + lift + contactOffset + kPadding + kStaleReach + shape.radius;
  Vec3 around{reach, reach, reach};
  world.GatherNeighbours(*this, Min(shape.a, shape.b) - around, Max(shape.a, shape.b) + around,
                         gNear);
  bool wasGrounded = isGrounded();

  if (offset.y > 0) SweepAndSlide(c, {0, offset.y, 0}, Leg::Up);
  Vec3 side = Horizontal(offset);
  if (SqrLength(side) > kShortest * kShortest) {
    LegStart before{c.center, c.travelled, c.flags};
    auto plainHits = static_cast<std::ptrdiff_t>(hits_.size());
    float feet = c.Feet();
    LegResult plain = SweepAndSlide(c, side, Leg::Side);
    auto stepHits = static_cast<std::ptrdiff_t>(hits_.size());
    // A step that is climbed replaces the plain leg, contacts and all. It is tried only when a
    // wall that stopped the leg has its top within the step offset and the radius above the
    // feet: a taller one meets the lifted capsule's straight side as it met the plain one's,
    // and the step gets no further (another walker, a house). The radius is room to spare for
    // the lower round, the only part of a lifted capsule that could pass over an edge.
    bool climbable = plain.lowestWallTop <= feet + lift + c.radius + kPadding;
    if (plain.wall && climbable && lift > 0 && (wasGrounded || offset.y <= 0) &&
        TryStepUp(c, before, side, lift))
      hits_.erase(hits_.begin() + plainHits, hits_.begin() + stepHits);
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
