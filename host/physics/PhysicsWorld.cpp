#include "host/physics/PhysicsWorld.h"

#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkPairDetector.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>
#include <btBulletDynamicsCommon.h>
#include <xmmintrin.h>

#include <algorithm>
#include <array>
#include <cassert>
#include <cstddef>
#include <cstring>
#include <set>
#include <utility>

#include "host/core/Engine.h"
#include "host/core/SceneObject.h"
#include "host/physics/CharacterController.h"
#include "host/physics/Colliders.h"
#include "host/physics/Rigidbody.h"

namespace st {

namespace {

// Broadphase groups. Static geometry and movers (controllers, kinematic bodies) need no pairs
// among themselves: nothing would act on them. Triggers meet everything but static geometry,
// whose contacts with a trigger nobody moves would only be noise.
constexpr int kDynamicGroup = btBroadphaseProxy::DefaultFilter;
constexpr int kStaticGroup = btBroadphaseProxy::StaticFilter;
constexpr int kMoverGroup = btBroadphaseProxy::KinematicFilter;
constexpr int kTriggerGroup = btBroadphaseProxy::SensorTrigger;
constexpr int kDynamicMask = btBroadphaseProxy::AllFilter;
constexpr int kStaticMask = kDynamicGroup;
constexpr int kMoverMask = kDynamicGroup | kTriggerGroup;
constexpr int kTriggerMask = kDynamicGroup | kMoverGroup | kTriggerGroup;

// Bullet does not like rays of unbounded length.
constexpr float kLongestRay = 1e5f;

constexpr float kSecondsAtRestBeforeSleep = 0.5f;

// Metres the broadphase fattens a moving shape's bounds by. Bullet's own 5 cm is about what a
// walker covers in a frame, so a walking capsule left its fattened bounds nearly every frame
// and was put back in the tree and paired again; 15 cm keeps it inside for several frames.
constexpr float kBroadphaseMargin = 0.15f;

// userIndex of a Bullet object: whose entry its userPointer is.
constexpr int kColliderObject = 1, kBodyObject = 2;

btVector3 Bt(Vec3 v) { return {v.x, v.y, v.z}; }
Vec3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
btQuaternion Bt(Quat q) { return {q.x, q.y, q.z, q.w}; }
Quat FromBt(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }
Vec3 Abs(Vec3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

enum class ShapeKind { Box, Sphere, Capsule, Controller };

// What a collider's Bullet shape is built from; when any of it changes the shape is rebuilt.
struct ShapeParams {
  ShapeKind kind = ShapeKind::Box;
  Vec3 size;
  float radius = 0;
  float height = 0;
  int direction = 1;
  Vec3 scale;
  bool trigger = false;
  bool operator==(const ShapeParams&) const = default;
};

// A transform's world position, rotation and scale, found in one walk up the hierarchy. The
// position is exactly the transform's own position(); the step compares these values with the
// ones it kept to tell whether anything moved.
struct WorldValues {
  Vec3 position;
  Quat rotation;
  Vec3 scale;
};

WorldValues WorldOf(const Transform& t) {
  WorldValues world{t.localPosition, t.localRotation, t.localScale};
  for (const Transform* up = t.parent(); up; up = up->parent()) {
    world.position = up->localPosition + up->localRotation * Scale(up->localScale, world.position);
    world.rotation = up->localRotation * world.rotation;
    world.scale = Scale(up->localScale, world.scale);
  }
  return world;
}

// Tells cheaply whether a transform may have moved since it was last looked at: it keeps the
// local values of the transform and of its parents, and compares their bytes, which costs far
// less than working out the world pose. A hierarchy deeper than it keeps always counts as moved.
class MoveWatch {
 public:
  // Whether anything differs from what it kept; keeps the chain as it is now.
  bool Moved(const Transform& t) {
    int depth = 0;
    bool same = true;
    for (const Transform* at = &t; at; at = at->parent(), ++depth) {
      if (depth == kDepth) {
        kept_ = 0;
        return true;
      }
      Level& level = levels_[depth];
      if (same && depth < kept_ && Same(level, *at)) continue;
      same = false;
      level = {at, at->localPosition, at->localRotation, at->localScale};
    }
    same = same && depth == kept_;
    kept_ = depth;
    return !same;
  }

 private:
  static constexpr int kDepth = 4;
  struct Level {
    const Transform* transform;
    Vec3 position;
    Quat rotation;
    Vec3 scale;
  };
  static_assert(offsetof(Level, scale) == offsetof(Level, position) + sizeof(Vec3) + sizeof(Quat));
  // By their bytes, in place: -0 and 0 differ, as a NaN equals itself. The transform's three
  // values lie next to each other as the level's do, so one comparison covers them.
  static constexpr size_t kValueBytes = sizeof(Vec3) + sizeof(Quat) + sizeof(Vec3);
  static bool Same(const Level& level, const Transform& at) {
    assert(reinterpret_cast<const char*>(&at.localScale) ==
               reinterpret_cast<const char*>(&at.localPosition) + sizeof(Vec3) + sizeof(Quat) &&
           "a transform's local values apart");
    return level.transform == &at && std::memcmp(&level.position, &at.localPosition, kValueBytes) == 0;
  }
  std::array<Level, kDepth> levels_{};
  int kept_ = 0;  // levels kept; 0 before the first look
};

// What kind of shape a collider is; asked once, when it enters the world.
ShapeKind KindOf(const Collider& collider) {
  if (dynamic_cast<const BoxCollider*>(&collider)) return ShapeKind::Box;
  if (dynamic_cast<const SphereCollider*>(&collider)) return ShapeKind::Sphere;
  if (dynamic_cast<const CapsuleCollider*>(&collider)) return ShapeKind::Capsule;
  assert(dynamic_cast<const CharacterController*>(&collider) && "a collider of an unknown shape");
  return ShapeKind::Controller;
}

// `scale`: the transform's world scale.
ShapeParams ParamsOf(const Collider& collider, ShapeKind kind, Vec3 scale) {
  ShapeParams p;
  p.kind = kind;
  p.scale = Abs(scale);
  p.trigger = collider.isTrigger;
  switch (kind) {
    case ShapeKind::Box:
      p.size = static_cast<const BoxCollider&>(collider).size;
      break;
    case ShapeKind::Sphere:
      p.radius = static_cast<const SphereCollider&>(collider).radius;
      break;
    case ShapeKind::Capsule: {
      auto& capsule = static_cast<const CapsuleCollider&>(collider);
      p.radius = capsule.radius;
      p.height = capsule.height;
      p.direction = std::clamp(capsule.direction, 0, 2);
      break;
    }
    case ShapeKind::Controller: {
      auto& controller = static_cast<const CharacterController&>(collider);
      p.radius = controller.radius;
      p.height = controller.height;
      p.trigger = false;  // a controller always blocks
      break;
    }
  }
  return p;
}

// Whether the collider's own shape values are still the ones its shape was built from (the
// scale aside).
bool SameShapeValues(const Collider& collider, const ShapeParams& p) {
  if (collider.isTrigger != p.trigger && p.kind != ShapeKind::Controller) return false;
  switch (p.kind) {
    case ShapeKind::Box: return static_cast<const BoxCollider&>(collider).size == p.size;
    case ShapeKind::Sphere: return static_cast<const SphereCollider&>(collider).radius == p.radius;
    case ShapeKind::Capsule: {
      auto& capsule = static_cast<const CapsuleCollider&>(collider);
      return capsule.radius == p.radius && capsule.height == p.height &&
             std::clamp(capsule.direction, 0, 2) == p.direction;
    }
    case ShapeKind::Controller: {
      auto& controller = static_cast<const CharacterController&>(collider);
      return controller.radius == p.radius && controller.height == p.height;
    }
  }
  return false;
}

std::unique_ptr<btCollisionShape> BuildShape(const ShapeParams& p) {
  constexpr float kThinnest = 1e-3f;  // metres; degenerate shapes would break the solver
  switch (p.kind) {
    case ShapeKind::Box: {
      Vec3 half = Max(Abs(Scale(p.size, p.scale)) * 0.5f, Vec3{kThinnest, kThinnest, kThinnest});
      auto box = std::make_unique<btBoxShape>(Bt(half));
      // Bullet keeps its margin inside the box; thin boxes need a thinner one.
      box->setMargin(std::min(0.04f, 0.5f * std::min({half.x, half.y, half.z})));
      return box;
    }
    case ShapeKind::Sphere:
      return std::make_unique<btSphereShape>(
          std::max(kThinnest, std::fabs(p.radius) * std::max({p.scale.x, p.scale.y, p.scale.z})));
    case ShapeKind::Capsule: {
      int axis = p.direction;
      float along = p.scale[axis];
      float across = std::max(p.scale[(axis + 1) % 3], p.scale[(axis + 2) % 3]);
      float radius = std::max(kThinnest, std::fabs(p.radius) * across);
      // Bullet's capsule height is the straight part only; ours is end to end.
      float straight = std::max(0.0f, std::fabs(p.height) * along - 2 * radius);
      if (axis == 0) return std::make_unique<btCapsuleShapeX>(radius, straight);
      if (axis == 2) return std::make_unique<btCapsuleShapeZ>(radius, straight);
      return std::make_unique<btCapsuleShape>(radius, straight);
    }
    case ShapeKind::Controller: {
      float radius = std::max(kThinnest, std::fabs(p.radius) * std::max(p.scale.x, p.scale.z));
      float straight = std::max(0.0f, std::fabs(p.height) * p.scale.y - 2 * radius);
      return std::make_unique<btCapsuleShape>(radius, straight);
    }
  }
  return nullptr;
}

// Where a collider's shape sits in the world: its centre offset goes through the transform; a
// controller's capsule stays upright.
btTransform WorldPoseOf(const Collider& collider, ShapeKind kind) {
  const Transform& t = collider.transform();
  Quat rotation = kind == ShapeKind::Controller ? Quat::Identity() : t.rotation();
  return btTransform(Bt(rotation), Bt(t.TransformPoint(collider.center)));
}

// Whether two of the broadphase's bounds meet, as Bullet's Intersect tells (a NaN meets
// nothing), with the three axes compared at once: the neighbour walk asks this of every node it
// comes to, and Bullet's test branches on each axis.
bool Meet(const btDbvtAabbMm& a, const btDbvtAabbMm& b) {
  __m128 minBelowMax = _mm_cmple_ps(_mm_loadu_ps(&a.Mins().x()), _mm_loadu_ps(&b.Maxs().x()));
  __m128 maxAboveMin = _mm_cmple_ps(_mm_loadu_ps(&b.Mins().x()), _mm_loadu_ps(&a.Maxs().x()));
  constexpr int kXYZ = 0b0111;  // the fourth lane is padding
  return (_mm_movemask_ps(_mm_and_ps(minBelowMax, maxAboveMin)) & kXYZ) == kXYZ;
}

// Every leaf of the tree whose bounds meet `volume`, in the order Bullet's own walks come to
// them; `walk` is the stack, kept by the caller so that it keeps its storage.
template <typename Visit>
void ForEachLeafMeeting(const btDbvt& tree, const btDbvtVolume& volume,
                        std::vector<const btDbvtNode*>& walk, Visit&& visit) {
  if (!tree.m_root) return;
  // The stack holds at most one node more than the tree is deep, and a tree is not deeper
  // than it has leaves: room for that, and no check at each push.
  if (walk.size() <= static_cast<size_t>(tree.m_leaves)) walk.resize(tree.m_leaves + 1);
  const btDbvtNode** bottom = walk.data();
  const btDbvtNode** top = bottom;
  *top++ = tree.m_root;
  do {
    const btDbvtNode* node = *--top;
    if (!Meet(node->volume, volume)) continue;
    if (node->isinternal()) {
      *top++ = node->childs[0];
      *top++ = node->childs[1];
    } else {
      visit(node);
    }
  } while (top != bottom);
}

// Bullet's broadphase, but a proxy whose leaf moved is paired with the leaves it now meets by
// the walk above: the same pairs, offered to the pair cache in the same order, with the
// bounds tested on three axes at once. Bullet's own pairing was most of what placing a
// walking controller cost.
struct Broadphase : btDbvtBroadphase {
  void setAabb(btBroadphaseProxy* proxy, const btVector3& min, const btVector3& max,
               btDispatcher* dispatcher) override {
    auto* moved = static_cast<btDbvtProxy*>(proxy);
    // Bullet pairs a proxy again when it leaves the fixed set or its leaf had to change.
    bool wasFixed = moved->stage == STAGECOUNT;
    unsigned updates = m_updates_done;
    m_deferedcollide = true;  // Bullet leaves the pairing to us
    btDbvtBroadphase::setAabb(proxy, min, max, dispatcher);
    m_deferedcollide = false;
    if (!wasFixed && m_updates_done == updates) return;
    for (const btDbvt* tree : {&m_sets[1], &m_sets[0]})
      ForEachLeafMeeting(*tree, moved->leaf->volume, walk, [&](const btDbvtNode* leaf) {
        if (leaf == moved->leaf) return;
        m_paircache->addOverlappingPair(static_cast<btDbvtProxy*>(leaf->data), moved);
        ++m_newpairs;
      });
  }
  std::vector<const btDbvtNode*> walk;
};

// Sphere against a primitive shape at a pose, exactly.
bool SphereTouches(const btCollisionShape& shape, const btTransform& pose, const btVector3& c,
                   float r) {
  btVector3 local = pose.invXform(c);
  switch (shape.getShapeType()) {
    case BOX_SHAPE_PROXYTYPE: {
      btVector3 half = static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin();
      btVector3 nearest(std::clamp(local.x(), -half.x(), half.x()),
                        std::clamp(local.y(), -half.y(), half.y()),
                        std::clamp(local.z(), -half.z(), half.z()));
      return (local - nearest).length2() <= r * r;
    }
    case SPHERE_SHAPE_PROXYTYPE: {
      float reach = static_cast<const btSphereShape&>(shape).getRadius() + r;
      return local.length2() <= reach * reach;
    }
    case CAPSULE_SHAPE_PROXYTYPE: {
      auto& capsule = static_cast<const btCapsuleShape&>(shape);
      int axis = capsule.getUpAxis();
      float half = capsule.getHalfHeight();
      btVector3 nearest(0, 0, 0);
      nearest[axis] = std::clamp(local[axis], -half, half);
      float reach = capsule.getRadius() + r;
      return (local - nearest).length2() <= reach * reach;
    }
    default:
      return false;
  }
}

}  // namespace

struct BodyEntry;

struct ColliderEntry {
  Collider* collider = nullptr;
  const Transform* transform = nullptr;  // the collider's
  MoveWatch watch;
  ShapeParams params;
  std::unique_ptr<btCollisionShape> shape;
  BodyEntry* body = nullptr;                   // part of this body's shape, or standalone
  std::unique_ptr<btCollisionObject> object;   // standalone only
  size_t slot = 0;                             // in Impl::colliders
  // Standalone only: the transform's world position and rotation (none for a controller) and
  // the collider's centre when its pose was last given to Bullet.
  Vec3 placedPosition;
  Quat placedRotation;
  Vec3 placedCenter;
  // The collider as a controller's move last met it, and the transform values and centre it
  // was worked out from: the ground and the walls stand still from one move to the next.
  MoveWatch neighbourWatch;
  Vec3 neighbourCenter;
  std::optional<PhysicsWorld::Neighbour> neighbour;
  ShapeKind kind() const { return params.kind; }
  bool IsTrigger() const { return params.trigger; }
};

struct BodyEntry {
  Rigidbody* rigidbody = nullptr;
  const Transform* transform = nullptr;  // the body's
  MoveWatch watch;
  btCompoundShape compound{false};
  btSphereShape placeholder{0.5f};  // the mass shape of a body without colliders
  std::unique_ptr<btRigidBody> body;
  std::vector<ColliderEntry*> parts;  // compound child i is parts[i]
  bool kinematic = false;
  float mass = 0;
  bool gravity = false;
  bool freezeRotation = false;
  // The transform's world position and rotation (WorldOf) as the last step left them, and the
  // component's velocities as the body had them then.
  Vec3 position;
  Quat rotation;
  Vec3 velocity, angularVelocity;
  bool awake = true;  // active after the last step; a body that falls asleep is written once more
  size_t slot = 0;    // in Impl::bodies
};

// A trigger overlap between two colliders, the one that entered the world first as `a`.
struct Overlap {
  uint64_t idA = 0, idB = 0;
  Collider* a = nullptr;
  Collider* b = nullptr;
  bool operator<(const Overlap& o) const { return idA != o.idA ? idA < o.idA : idB < o.idB; }
  bool operator==(const Overlap& o) const { return idA == o.idA && idB == o.idB; }
};

// An overlap one side of which left the world; its exit is told at the next step if both
// sides still exist.
struct LostOverlap {
  Ref<Collider> a, b;
};

struct TriggerEvent {
  Collider* a;
  Collider* b;
  bool enter;
};

// The step refreshes the bounds of every awake object. A standalone collider's bounds are
// worked out wherever it is placed (a controller's move, the sync before the step), so for
// those the broadphase is handed the bounds it has: its own bookkeeping of what moved goes on
// as it would, without the shape's bounds worked out once more.
struct DynamicsWorld : btDiscreteDynamicsWorld {
  using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
  void updateAabbs() override {
    for (int i = 0; i < m_collisionObjects.size(); ++i) {
      btCollisionObject* object = m_collisionObjects[i];
      if (!object->isActive()) continue;
      if (object->getUserIndex() != kColliderObject) {
        updateSingleAabb(object);
        continue;
      }
      btBroadphaseProxy* proxy = object->getBroadphaseHandle();
      btVector3 min = proxy->m_aabbMin, max = proxy->m_aabbMax;
      m_broadphasePairCache->setAabb(proxy, min, max, m_dispatcher1);
    }
  }
};

struct PhysicsWorld::Impl : btOverlapFilterCallback {
  Impl() {
    // Half a second at rest puts a body to sleep: with Bullet's own two seconds a settled body
    // was solved for most of its life (a person taken down lies for three seconds).
    gDeactivationTime = kSecondsAtRestBeforeSleep;
    gDbvtMargin = kBroadphaseMargin;
    broadphase.getOverlappingPairCache()->setOverlapFilterCallback(this);
    world.setGravity(Bt(kGravity));
    // Static geometry moves rarely; its bounds are refreshed when a pose changes.
    world.setForceUpdateAllAabbs(false);
  }

  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher{&configuration};
  Broadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  DynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};

  std::vector<std::unique_ptr<ColliderEntry>> colliders;
  std::vector<std::unique_ptr<BodyEntry>> bodies;
  uint64_t nextId = 0;
  std::set<std::pair<uint64_t, uint64_t>> ignored;

  std::vector<Overlap> overlaps;  // sorted: those of the last step
  std::vector<Overlap> current;
  std::vector<LostOverlap> lost;
  std::vector<LostOverlap> telling;  // the lost overlaps whose exits are being told
  std::vector<TriggerEvent> events;
  std::vector<Collider*> rebuild;

  mutable std::vector<const btDbvtNode*> walk;  // ForEachNear's; it keeps its storage

  // ---- looking up ----

  static ColliderEntry* ColliderOf(const Collider& c) { return static_cast<ColliderEntry*>(c.entry_); }
  static BodyEntry* BodyOf(const Rigidbody& b) { return static_cast<BodyEntry*>(b.entry_); }
  static uint64_t IdOf(const Collider& c) { return c.id_; }

  // The collider behind a Bullet object and, for a body, the index of its compound child.
  static Collider* ColliderAt(const btCollisionObject* object, int child) {
    if (object->getUserIndex() == kColliderObject)
      return static_cast<ColliderEntry*>(object->getUserPointer())->collider;
    auto* body = static_cast<BodyEntry*>(object->getUserPointer());
    if (body->parts.empty()) return nullptr;
    size_t index = child >= 0 && static_cast<size_t>(child) < body->parts.size()
                       ? static_cast<size_t>(child) : 0;
    return body->parts[index]->collider;
  }

  static bool IsTriggerObject(const btCollisionObject* object) {
    return object->getUserIndex() == kColliderObject &&
           static_cast<ColliderEntry*>(object->getUserPointer())->IsTrigger();
  }

  // Whether queries meet this object at all.
  static bool Queryable(const btCollisionObject* object, QueryTriggers triggers) {
    if (object->getUserIndex() == kBodyObject)
      return !static_cast<BodyEntry*>(object->getUserPointer())->parts.empty();
    return triggers == QueryTriggers::Collide || !IsTriggerObject(object);
  }

  bool Ignoring(uint64_t a, uint64_t b) const {
    if (ignored.empty() || a == 0 || b == 0) return false;
    return ignored.count(std::minmax(a, b)) != 0;
  }

  template <typename Visit>
  static void ForEachColliderOf(const btCollisionObject* object, Visit&& visit) {
    if (object->getUserIndex() == kColliderObject) {
      visit(*static_cast<ColliderEntry*>(object->getUserPointer())->collider);
      return;
    }
    for (ColliderEntry* part : static_cast<BodyEntry*>(object->getUserPointer())->parts)
      visit(*part->collider);
  }

  bool IgnoringObjects(const btCollisionObject* a, const btCollisionObject* b) const {
    bool any = false;
    ForEachColliderOf(a, [&](const Collider& ca) {
      ForEachColliderOf(b, [&](const Collider& cb) { any = any || Ignoring(ca.id_, cb.id_); });
    });
    return any;
  }

  // The scene object a Bullet object stands for.
  static const SceneObject* OwnerOf(const btCollisionObject* object) {
    if (object->getUserIndex() == kColliderObject)
      return &static_cast<ColliderEntry*>(object->getUserPointer())->collider->object();
    return &static_cast<BodyEntry*>(object->getUserPointer())->rigidbody->object();
  }

  // Shapes of one object (a controller beside a body, a trigger beside a controller) never
  // meet each other.
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
        !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
      return false;
    auto* a = static_cast<const btCollisionObject*>(p0->m_clientObject);
    auto* b = static_cast<const btCollisionObject*>(p1->m_clientObject);
    if (OwnerOf(a) == OwnerOf(b)) return false;
    return ignored.empty() || !IgnoringObjects(a, b);
  }

  // Every Bullet object whose bounds overlap the box, without allocating: each of the
  // broadphase's trees walked as Bullet walks it (so in its order), with the visit inlined.
  template <typename Visit>
  void ForEachNear(const btVector3& min, const btVector3& max, Visit&& visit) const {
    btDbvtVolume volume = btDbvtVolume::FromMM(min, max);
    for (const btDbvt& set : broadphase.m_sets)
      ForEachLeafMeeting(set, volume, walk, [&](const btDbvtNode* leaf) {
        auto* proxy = static_cast<btBroadphaseProxy*>(leaf->data);
        visit(static_cast<btCollisionObject*>(proxy->m_clientObject));
      });
  }

  // ---- colliders ----

  void AddCollider(Collider& c) {
    if (c.id_ == 0) c.id_ = ++nextId;
    auto owned = std::make_unique<ColliderEntry>();
    ColliderEntry& entry = *owned;
    entry.collider = &c;
    entry.transform = &c.transform();
    entry.watch.Moved(*entry.transform);
    entry.params = ParamsOf(c, KindOf(c), WorldOf(*entry.transform).scale);
    entry.shape = BuildShape(entry.params);
    entry.slot = colliders.size();
    colliders.push_back(std::move(owned));
    c.entry_ = &entry;

    Rigidbody* rigidbody = nullptr;
    if (!entry.IsTrigger() && entry.kind() != ShapeKind::Controller)
      if (Rigidbody* attached = c.attachedRigidbody(); attached && attached->entry_)
        rigidbody = attached;
    if (rigidbody) {
      BodyEntry& body = *BodyOf(*rigidbody);
      entry.body = &body;
      body.parts.push_back(&entry);
      RebuildCompound(body);
      return;
    }

    entry.object = std::make_unique<btCollisionObject>();
    btCollisionObject& object = *entry.object;
    object.setCollisionShape(entry.shape.get());
    object.setUserPointer(&entry);
    object.setUserIndex(kColliderObject);
    Place(entry, WorldOf(*entry.transform));
    int group = kStaticGroup, mask = kStaticMask;
    if (entry.kind() == ShapeKind::Controller) {
      object.setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT);
      group = kMoverGroup;
      mask = kMoverMask;
    } else if (entry.IsTrigger()) {
      object.setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT |
                               btCollisionObject::CF_NO_CONTACT_RESPONSE);
      group = kTriggerGroup;
      mask = kTriggerMask;
    } else {
      object.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
    }
    // Static geometry sleeps: Bullet then pairs it only with awake bodies and leaves its bounds
    // alone until its pose changes.
    object.setActivationState(group == kStaticGroup ? ISLAND_SLEEPING : DISABLE_DEACTIVATION);
    world.addCollisionObject(&object, group, mask);
  }

  // `leaving`: it goes from the world; otherwise it is rebuilt or moves to another body at
  // once, and its overlaps carry on.
  void RemoveCollider(Collider& c, bool leaving) {
    ColliderEntry* entry = ColliderOf(c);
    if (leaving) Forget(c);
    if (BodyEntry* body = entry->body) {
      std::erase(body->parts, entry);
      RebuildCompound(*body);
    } else {
      world.removeCollisionObject(entry->object.get());
    }
    size_t slot = entry->slot;
    if (slot + 1 != colliders.size()) {
      colliders[slot] = std::move(colliders.back());
      colliders[slot]->slot = slot;
    }
    colliders.pop_back();
    c.entry_ = nullptr;
  }

  // Moves the overlaps of a collider that leaves the world to the lost ones.
  void Forget(Collider& c) {
    auto involved = [&](const Overlap& o) { return o.a == &c || o.b == &c; };
    for (const Overlap& o : overlaps)
      if (involved(o)) lost.push_back({Ref<Collider>(o.a), Ref<Collider>(o.b)});
    std::erase_if(overlaps, involved);
  }

  // ---- bodies ----

  void AddBody(Rigidbody& rb) {
    auto owned = std::make_unique<BodyEntry>();
    BodyEntry& entry = *owned;
    entry.rigidbody = &rb;
    entry.slot = bodies.size();
    bodies.push_back(std::move(owned));
    rb.entry_ = &entry;

    btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, &entry.placeholder);
    entry.body = std::make_unique<btRigidBody>(info);
    entry.body->setUserPointer(&entry);
    entry.body->setUserIndex(kBodyObject);
    entry.transform = &rb.transform();
    entry.watch.Moved(*entry.transform);
    WorldValues world = WorldOf(*entry.transform);
    entry.position = world.position;
    entry.rotation = world.rotation;
    btTransform pose(Bt(entry.rotation), Bt(entry.position));
    entry.body->setWorldTransform(pose);
    entry.body->setInterpolationWorldTransform(pose);
    Configure(entry, false);
  }

  void RemoveBody(Rigidbody& rb) {
    BodyEntry* entry = BodyOf(rb);
    std::vector<Collider*> parts;
    for (ColliderEntry* part : entry->parts) parts.push_back(part->collider);
    for (Collider* part : parts) RemoveCollider(*part, false);
    world.removeRigidBody(entry->body.get());
    size_t slot = entry->slot;
    if (slot + 1 != bodies.size()) {
      bodies[slot] = std::move(bodies.back());
      bodies[slot]->slot = slot;
    }
    bodies.pop_back();
    rb.entry_ = nullptr;
    // Its colliders stay in the world as static geometry.
    for (Collider* part : parts) AddCollider(*part);
  }

  void RebuildCompound(BodyEntry& entry) {
    while (entry.compound.getNumChildShapes() > 0)
      entry.compound.removeChildShapeByIndex(entry.compound.getNumChildShapes() - 1);
    const Transform& bodyTransform = entry.rigidbody->transform();
    btTransform toBody =
        btTransform(Bt(bodyTransform.rotation()), Bt(bodyTransform.position())).inverse();
    for (ColliderEntry* part : entry.parts)
      entry.compound.addChildShape(toBody * WorldPoseOf(*part->collider, part->kind()),
                                   part->shape.get());
    Configure(entry, true);
  }

  // Puts the body in the world as its component's flags say.
  void Configure(BodyEntry& entry, bool inWorld) {
    Rigidbody& rb = *entry.rigidbody;
    btRigidBody& body = *entry.body;
    if (inWorld) world.removeRigidBody(&body);
    entry.kinematic = rb.isKinematic;
    entry.mass = rb.mass;
    entry.gravity = rb.useGravity;
    entry.freezeRotation = rb.freezeRotation;

    bool shapeless = entry.parts.empty();
    btCollisionShape* shape =
        shapeless ? static_cast<btCollisionShape*>(&entry.placeholder) : &entry.compound;
    body.setCollisionShape(shape);
    int group = shapeless ? 0 : kDynamicGroup, mask = shapeless ? 0 : kDynamicMask;
    if (entry.kinematic) {
      body.setCollisionFlags(body.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
      body.setMassProps(0, btVector3(0, 0, 0));
      body.setLinearVelocity(btVector3(0, 0, 0));
      body.setAngularVelocity(btVector3(0, 0, 0));
      // Awake until it has stood still for the time before sleep; a move wakes it again.
      body.forceActivationState(ACTIVE_TAG);
      body.activate(true);
      body.setInterpolationWorldTransform(body.getWorldTransform());  // no jump in velocity
      if (!shapeless) group = kMoverGroup, mask = kMoverMask;
    } else {
      body.setCollisionFlags(body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
      float mass = std::max(rb.mass, 1e-4f);
      btVector3 inertia(0, 0, 0);
      shape->calculateLocalInertia(mass, inertia);
      body.setMassProps(mass, inertia);
      body.forceActivationState(ACTIVE_TAG);
      body.activate(true);
    }
    body.setAngularFactor(entry.freezeRotation ? 0.0f : 1.0f);
    body.updateInertiaTensor();
    world.addRigidBody(&body, group, mask);
    body.setGravity(entry.gravity && !entry.kinematic ? Bt(kGravity) : btVector3(0, 0, 0));
    // The next step gives the body the component's velocities again.
    entry.velocity = FromBt(body.getLinearVelocity());
    entry.angularVelocity = FromBt(body.getAngularVelocity());
  }

  // ---- the step ----

  // Game code may have moved a body, changed its flags or velocities, or pushed it; anything
  // else is left as the last step wrote it, so a sleeping body stays asleep.
  void SyncBodies() {
    for (size_t i = 0; i < bodies.size(); ++i) {
      BodyEntry& entry = *bodies[i];
      Rigidbody& rb = *entry.rigidbody;
      btRigidBody& body = *entry.body;
      if (rb.isKinematic != entry.kinematic || rb.useGravity != entry.gravity ||
          rb.freezeRotation != entry.freezeRotation || rb.mass != entry.mass)
        Configure(entry, true);
      bool moved = false;
      if (entry.watch.Moved(*entry.transform)) {
        WorldValues now = WorldOf(*entry.transform);
        moved = now.position != entry.position || now.rotation != entry.rotation;
        entry.position = now.position;
        entry.rotation = now.rotation;
      }
      if (entry.kinematic) {
        // Bullet takes its velocity from the last pose to this one, so what it hits is pushed.
        // One left where it is falls asleep and costs nothing.
        if (moved) {
          body.setWorldTransform(btTransform(Bt(entry.rotation), Bt(entry.position)));
          body.activate(true);
        }
        continue;
      }
      bool wake = false;
      if (moved) {  // game code moved it
        btTransform pose(Bt(entry.rotation), Bt(entry.position));
        body.setWorldTransform(pose);
        body.setInterpolationWorldTransform(pose);
        wake = true;
      }
      if (rb.velocity != entry.velocity || rb.angularVelocity != entry.angularVelocity) {
        entry.velocity = rb.velocity;
        entry.angularVelocity = rb.angularVelocity;
        btVector3 v = Bt(rb.velocity);
        btVector3 w = Bt(entry.freezeRotation ? Vec3{} : ClampMagnitude(rb.angularVelocity,
                                                                         rb.maxAngularVelocity));
        if (v != body.getLinearVelocity()) body.setLinearVelocity(v), wake = true;
        if (w != body.getAngularVelocity()) body.setAngularVelocity(w), wake = true;
      }
      if (rb.pendingForce_ != Vec3{} || rb.pendingTorque_ != Vec3{}) {
        if (rb.pendingForce_ != Vec3{}) body.applyCentralForce(Bt(rb.pendingForce_));
        if (rb.pendingTorque_ != Vec3{}) body.applyTorque(Bt(rb.pendingTorque_));
        rb.pendingForce_ = rb.pendingTorque_ = Vec3{};
        wake = true;
      }
      if (wake) body.activate(true);
    }
  }

  // Gives Bullet a standalone collider's pose, and keeps what it was made from.
  static void Place(ColliderEntry& entry, const WorldValues& now) {
    const Collider& c = *entry.collider;
    entry.placedPosition = now.position;
    entry.placedRotation = entry.kind() == ShapeKind::Controller ? Quat::Identity() : now.rotation;
    entry.placedCenter = c.center;
    entry.object->setWorldTransform(WorldPoseOf(c, entry.kind()));
  }

  // Places it again when its transform or centre moved since.
  void FollowTransform(ColliderEntry& entry, const WorldValues& now) {
    if (now.position == entry.placedPosition && entry.collider->center == entry.placedCenter &&
        (entry.kind() == ShapeKind::Controller || now.rotation == entry.placedRotation))
      return;
    Place(entry, now);
    world.updateSingleAabb(entry.object.get());
  }

  // Rebuilds colliders whose shape values or scale changed; moves standalone ones whose
  // transform or centre moved. What did not change costs a comparison of a few values.
  void SyncColliders() {
    rebuild.clear();
    for (size_t i = 0; i < colliders.size(); ++i) {
      ColliderEntry& entry = *colliders[i];
      const Collider& c = *entry.collider;
      bool moved = entry.watch.Moved(*entry.transform);
      if (!moved) {
        if (!SameShapeValues(c, entry.params))
          rebuild.push_back(entry.collider);
        else if (!entry.body && c.center != entry.placedCenter)
          FollowTransform(entry, WorldOf(*entry.transform));
        continue;
      }
      WorldValues now = WorldOf(*entry.transform);
      if (ParamsOf(c, entry.kind(), now.scale) != entry.params) {
        rebuild.push_back(entry.collider);
        continue;
      }
      if (!entry.body) FollowTransform(entry, now);  // a body's part moves with its body
    }
    for (Collider* c : rebuild) {
      RemoveCollider(*c, false);
      AddCollider(*c);
    }
  }

  void WriteBackBodies() {
    for (size_t i = 0; i < bodies.size(); ++i) {
      BodyEntry& entry = *bodies[i];
      btRigidBody& body = *entry.body;
      if (entry.kinematic) continue;
      // A body that fell asleep in this step is written once more: Bullet zeroed its
      // velocities, and the component must say so too, or the next step would take its old
      // velocities for a push and wake it again.
      bool awake = body.isActive();
      if (!awake && !entry.awake) continue;
      entry.awake = awake;
      Rigidbody& rb = *entry.rigidbody;
      const btTransform& pose = body.getWorldTransform();
      Transform& t = rb.transform();
      t.SetPosition(FromBt(pose.getOrigin()));
      t.SetRotation(Normalized(FromBt(pose.getRotation())));
      entry.watch.Moved(t);  // the step's own move
      WorldValues now = WorldOf(t);
      entry.position = now.position;
      entry.rotation = now.rotation;
      rb.velocity = FromBt(body.getLinearVelocity());
      Vec3 w = FromBt(body.getAngularVelocity());
      if (Length(w) > rb.maxAngularVelocity) {
        w = ClampMagnitude(w, rb.maxAngularVelocity);
        body.setAngularVelocity(Bt(w));
      }
      rb.angularVelocity = w;
      entry.velocity = rb.velocity;
      entry.angularVelocity = rb.angularVelocity;
    }
  }

  void FindOverlaps() {
    current.clear();
    for (int i = 0, n = dispatcher.getNumManifolds(); i < n; ++i) {
      btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(i);
      const btCollisionObject* o0 = manifold->getBody0();
      const btCollisionObject* o1 = manifold->getBody1();
      if (!IsTriggerObject(o0) && !IsTriggerObject(o1)) continue;
      for (int p = 0; p < manifold->getNumContacts(); ++p) {
        const btManifoldPoint& point = manifold->getContactPoint(p);
        if (point.getDistance() > 0) continue;
        Collider* a = ColliderAt(o0, point.m_index0);
        Collider* b = ColliderAt(o1, point.m_index1);
        if (!a || !b || Ignoring(a->id_, b->id_)) continue;
        if (a->id_ > b->id_) std::swap(a, b);
        current.push_back({a->id_, b->id_, a, b});
      }
    }
    std::sort(current.begin(), current.end());
    current.erase(std::unique(current.begin(), current.end()), current.end());
  }

  static void Tell(Collider& self, Collider& other, bool enter) {
    SceneObject& object = self.object();
    // By index: a handler may add components.
    for (size_t i = 0; i < object.components().size(); ++i) {
      Component& component = *object.components()[i];
      if (enter)
        component.OnTriggerEnter(other);
      else
        component.OnTriggerExit(other);
    }
  }

  void ReportTriggers() {
    FindOverlaps();
    events.clear();
    telling.swap(lost);
    // Exits first, then enters, each in the order of the colliders' entry into the world.
    auto was = overlaps.begin();
    for (const Overlap& now : current) {
      for (; was != overlaps.end() && *was < now; ++was) events.push_back({was->a, was->b, false});
      if (was != overlaps.end() && *was == now) ++was;
    }
    for (; was != overlaps.end(); ++was) events.push_back({was->a, was->b, false});
    auto before = overlaps.begin();
    for (const Overlap& now : current) {
      while (before != overlaps.end() && *before < now) ++before;
      if (before == overlaps.end() || !(*before == now)) events.push_back({now.a, now.b, true});
    }
    overlaps.swap(current);

    // Handlers may switch colliders off (which only queues exits) or ask for destruction
    // (which waits for the end of the frame), so every pointer here stays valid.
    for (LostOverlap& pair : telling)
      if (pair.a && pair.b) {
        Tell(*pair.a, *pair.b, false);
        Tell(*pair.b, *pair.a, false);
      }
    telling.clear();
    for (const TriggerEvent& event : events) {
      Tell(*event.a, *event.b, event.enter);
      Tell(*event.b, *event.a, event.enter);
    }
  }
};

// ---- PhysicsWorld ----

// The engine hands itself over; the world needs nothing of it but the components it adds.
PhysicsWorld::PhysicsWorld(Engine&) : impl_(std::make_unique<Impl>()) {}

PhysicsWorld::~PhysicsWorld() {
  // The engine destroys every object first; anything left is unhooked, not touched.
  for (auto& entry : impl_->colliders) {
    entry->collider->world_ = nullptr;
    entry->collider->entry_ = nullptr;
    if (entry->object) impl_->world.removeCollisionObject(entry->object.get());
  }
  for (auto& entry : impl_->bodies) {
    entry->rigidbody->world_ = nullptr;
    entry->rigidbody->entry_ = nullptr;
    impl_->world.removeRigidBody(entry->body.get());
  }
}

void PhysicsWorld::Step(float dt) {
  Impl& w = *impl_;
  w.SyncBodies();
  w.SyncColliders();
  w.world.stepSimulation(dt, 0);
  w.WriteBackBodies();
  w.ReportTriggers();
}

void PhysicsWorld::Add(Collider& collider) {
  assert(!collider.world_ && "collider added to the physics world twice");
  collider.world_ = this;
  impl_->AddCollider(collider);
}

void PhysicsWorld::Remove(Collider& collider) {
  assert(collider.world_ == this && "collider is not in this physics world");
  impl_->RemoveCollider(collider, true);
  collider.world_ = nullptr;
}

void PhysicsWorld::Add(Rigidbody& body) {
  assert(!body.world_ && "rigid body added to the physics world twice");
  body.world_ = this;
  impl_->AddBody(body);
  // Colliders already in the world below this body become part of it.
  for (Collider* collider : body.object().GetComponentsInChildren<Collider>())
    if (collider->world_ == this && collider->attachedRigidbody() == &body &&
        !Impl::ColliderOf(*collider)->body && !collider->isTrigger &&
        Impl::ColliderOf(*collider)->kind() != ShapeKind::Controller) {
      impl_->RemoveCollider(*collider, false);
      impl_->AddCollider(*collider);
    }
}

void PhysicsWorld::Remove(Rigidbody& body) {
  assert(body.world_ == this && "rigid body is not in this physics world");
  body.world_ = nullptr;
  impl_->RemoveBody(body);
}

bool PhysicsWorld::IsSleeping(const Rigidbody& body) const {
  const BodyEntry* entry = Impl::BodyOf(body);
  return entry && !entry->body->isActive();
}

Vec3 PhysicsWorld::AngularVelocityChange(const Rigidbody& body, Vec3 torqueImpulse) const {
  const BodyEntry* entry = Impl::BodyOf(body);
  if (!entry || body.freezeRotation) return {};
  const btCollisionShape& shape =
      entry->parts.empty() ? static_cast<const btCollisionShape&>(entry->placeholder)
                           : entry->compound;
  btVector3 inertia(0, 0, 0);
  shape.calculateLocalInertia(std::max(body.mass, 1e-4f), inertia);
  btMatrix3x3 basis(Bt(const_cast<Rigidbody&>(body).transform().rotation()));
  btVector3 local = Bt(torqueImpulse) * basis;  // into body axes
  for (int i = 0; i < 3; ++i) local[i] = inertia[i] > 0 ? local[i] / inertia[i] : 0;
  return FromBt(basis * local);
}

void PhysicsWorld::IgnoreCollision(Collider& a, Collider& b, bool ignore) {
  Impl& w = *impl_;
  if (a.id_ == 0) a.id_ = ++w.nextId;
  if (b.id_ == 0) b.id_ = ++w.nextId;
  auto key = std::minmax(a.id_, b.id_);
  if (ignore ? !w.ignored.insert(key).second : w.ignored.erase(key) == 0) return;
  // Pairs Bullet already made are dropped or found again.
  for (Collider* c : {&a, &b}) {
    if (c->world_ != this) continue;
    ColliderEntry* entry = Impl::ColliderOf(*c);
    btCollisionObject* object =
        entry->body ? static_cast<btCollisionObject*>(entry->body->body.get()) : entry->object.get();
    w.world.refreshBroadphaseProxy(object);
  }
}

bool PhysicsWorld::IsIgnoring(const Collider& a, const Collider& b) const {
  return impl_->Ignoring(a.id_, b.id_);
}

// ---- queries ----

namespace {

struct ClosestRay : btCollisionWorld::RayResultCallback {
  QueryTriggers triggers = QueryTriggers::Ignore;
  const SceneObject* passThrough = nullptr;
  btVector3 normal;
  int child = -1;

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    return PhysicsWorld::Impl::Queryable(object, triggers);
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorld) override {
    int index = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
    if (passThrough) {
      const Collider* met = PhysicsWorld::Impl::ColliderAt(result.m_collisionObject, index);
      if (met && &met->object() == passThrough) return m_closestHitFraction;  // not a hit
    }
    m_closestHitFraction = result.m_hitFraction;
    m_collisionObject = result.m_collisionObject;
    normal = normalInWorld ? result.m_hitNormalLocal
                           : m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
    child = index;
    return result.m_hitFraction;
  }
};

RaycastHit HitOf(const ClosestRay& ray, Vec3 origin, Vec3 unit, float length) {
  RaycastHit hit;
  hit.distance = length * ray.m_closestHitFraction;
  hit.point = origin + unit * hit.distance;
  hit.normal = Normalized(FromBt(ray.normal));
  hit.collider = PhysicsWorld::Impl::ColliderAt(ray.m_collisionObject, ray.child);
  hit.object = hit.collider ? &hit.collider->object() : nullptr;
  return hit;
}

}  // namespace

std::optional<RaycastHit> PhysicsWorld::Raycast(Vec3 origin, Vec3 direction, float maxDistance,
                                                QueryTriggers triggers,
                                                const SceneObject* passThrough) const {
  Vec3 unit = Normalized(direction);
  if (unit == Vec3{} || !(maxDistance > 0)) return std::nullopt;
  float length = std::min(maxDistance, kLongestRay);
  btVector3 from = Bt(origin), to = Bt(origin + unit * length);
  ClosestRay ray;
  ray.triggers = triggers;
  ray.passThrough = passThrough;
  impl_->world.rayTest(from, to, ray);
  if (!ray.hasHit()) return std::nullopt;
  return HitOf(ray, origin, unit, length);
}

std::optional<RaycastHit> PhysicsWorld::Linecast(Vec3 from, Vec3 to, QueryTriggers triggers) const {
  return Raycast(from, to - from, Distance(from, to), triggers);
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(Vec3 center, float radius,
                                                   QueryTriggers triggers) const {
  std::vector<Collider*> found;
  OverlapSphere(center, radius, found, triggers);
  return found;
}

void PhysicsWorld::OverlapSphere(Vec3 center, float radius, std::vector<Collider*>& found,
                                 QueryTriggers triggers) const {
  found.clear();
  if (!(radius >= 0)) return;
  btVector3 c = Bt(center), reach(radius, radius, radius);
  impl_->ForEachNear(c - reach, c + reach, [&](const btCollisionObject* object) {
    if (!Impl::Queryable(object, triggers)) return;
    if (object->getUserIndex() == kColliderObject) {
      auto* entry = static_cast<ColliderEntry*>(object->getUserPointer());
      if (SphereTouches(*entry->shape, object->getWorldTransform(), c, radius))
        found.push_back(entry->collider);
      return;
    }
    auto* body = static_cast<BodyEntry*>(object->getUserPointer());
    for (int i = 0; i < body->compound.getNumChildShapes(); ++i)
      if (SphereTouches(*body->compound.getChildShape(i),
                        object->getWorldTransform() * body->compound.getChildTransform(i), c, radius))
        found.push_back(body->parts[static_cast<size_t>(i)]->collider);
  });
  std::sort(found.begin(), found.end(), [](const Collider* a, const Collider* b) { return a->id_ < b->id_; });
}

void PhysicsWorld::OverlapSphere(Vec3 center, float radius, std::string_view tag,
                                 std::vector<Collider*>& found, QueryTriggers triggers) const {
  found.clear();
  if (!(radius >= 0)) return;
  btVector3 c = Bt(center), reach(radius, radius, radius);
  btDbvtVolume near = btDbvtVolume::FromMM(c - reach, c + reach);
  for (const auto& entry : impl_->colliders) {
    if (!entry->collider->object().CompareTag(tag)) continue;
    BodyEntry* body = entry->body;
    const btCollisionObject* object =
        body ? static_cast<const btCollisionObject*>(body->body.get()) : entry->object.get();
    // Only what the broadphase walk of the whole query would have come to.
    auto* proxy = static_cast<const btDbvtProxy*>(object->getBroadphaseHandle());
    if (!Impl::Queryable(object, triggers) || !Intersect(proxy->leaf->volume, near)) continue;
    btTransform pose = object->getWorldTransform();
    if (body) {
      auto part = std::find(body->parts.begin(), body->parts.end(), entry.get());
      pose = pose * body->compound.getChildTransform(static_cast<int>(part - body->parts.begin()));
    }
    if (SphereTouches(*entry->shape, pose, c, radius)) found.push_back(entry->collider);
  }
  std::sort(found.begin(), found.end(), [](const Collider* a, const Collider* b) { return a->id_ < b->id_; });
}

// ---- character controllers ----

namespace {

BoxShape BoxOf(const btTransform& pose, const btBoxShape& shape) {
  BoxShape box;
  box.center = FromBt(pose.getOrigin());
  const btMatrix3x3& basis = pose.getBasis();
  for (int i = 0; i < 3; ++i) box.axes[i] = FromBt(basis.getColumn(i));
  box.half = FromBt(shape.getHalfExtentsWithMargin());
  return box;
}

CapsuleShape CapsuleOf(const btTransform& pose, const btCapsuleShape& shape) {
  btVector3 axis = pose.getBasis().getColumn(shape.getUpAxis()) * shape.getHalfHeight();
  return {FromBt(pose.getOrigin() - axis), FromBt(pose.getOrigin() + axis), shape.getRadius()};
}

btTransform CapsulePose(const CapsuleShape& capsule) {
  return btTransform(btQuaternion::getIdentity(), Bt(0.5f * (capsule.a + capsule.b)));
}

// The nearest touch of a convex sweep against the one shape it is given.
struct ClosestConvex : btCollisionWorld::ConvexResultCallback {
  btVector3 normal, point;
  bool hit = false;
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorld) override {
    m_closestHitFraction = result.m_hitFraction;
    normal = normalInWorld ? result.m_hitNormalLocal
                           : result.m_hitCollisionObject->getWorldTransform().getBasis() *
                                 result.m_hitNormalLocal;
    point = result.m_hitPointLocal;
    hit = true;
    return result.m_hitFraction;
  }
};

struct ClosestPoints : btDiscreteCollisionDetectorInterface::Result {
  Separation found;
  void setShapeIdentifiersA(int, int) override {}
  void setShapeIdentifiersB(int, int) override {}
  void addContactPoint(const btVector3& normalOnB, const btVector3& pointOnB, btScalar depth) override {
    found.normal = FromBt(normalOnB);
    found.point = FromBt(pointOnB);
    found.distance = depth;
  }
};

}  // namespace

Vec3 PhysicsWorld::ControllerCenter(const CharacterController& controller) {
  return controller.transform().TransformPoint(controller.center);
}

CapsuleShape PhysicsWorld::ControllerCapsule(const CharacterController& controller,
                                             Vec3 center) const {
  ColliderEntry* entry = Impl::ColliderOf(controller);
  assert(entry && controller.world_ == this && "a controller not in this world");
  auto& shape = static_cast<const btCapsuleShape&>(*entry->shape);
  Vec3 half{0, shape.getHalfHeight(), 0};  // the capsule stands upright
  return {center - half, center + half, shape.getRadius()};
}

void PhysicsWorld::GatherNeighbours(const CharacterController& controller, Vec3 min, Vec3 max,
                                    std::vector<Neighbour>& found) const {
  const Impl& w = *impl_;
  ColliderEntry* self = Impl::ColliderOf(controller);
  assert(self && controller.world_ == this && "a controller not in this world");
  const SceneObject* owner = &controller.object();
  found.clear();
  CapsuleShape upright{{0, -1, 0}, {0, 1, 0}, 0};
  auto add = [&](ColliderEntry& entry, const btCollisionObject* object, const btCollisionShape& shape) {
    if (w.Ignoring(controller.id_, entry.collider->id_)) return;
    bool moved = entry.neighbourWatch.Moved(*entry.transform);
    if (!moved && entry.neighbour && entry.collider->center == entry.neighbourCenter) {
      found.push_back(*entry.neighbour);
      return;
    }
    btTransform pose = WorldPoseOf(*entry.collider, entry.kind());
    Neighbour n;
    n.collider = entry.collider;
    switch (shape.getShapeType()) {
      case BOX_SHAPE_PROXYTYPE:
        n.box = BoxOf(pose, static_cast<const btBoxShape&>(shape));
        if (!SharesAnAxis(upright, n.box)) {
          n.kind = Neighbour::Kind::TiltedBox;
          n.object = object;
          n.shape = &shape;
        }
        break;
      case SPHERE_SHAPE_PROXYTYPE: {
        Vec3 c = FromBt(pose.getOrigin());
        n.kind = Neighbour::Kind::Capsule;
        n.capsule = {c, c, static_cast<const btSphereShape&>(shape).getRadius()};
        break;
      }
      case CAPSULE_SHAPE_PROXYTYPE:
        n.kind = Neighbour::Kind::Capsule;
        n.capsule = CapsuleOf(pose, static_cast<const btCapsuleShape&>(shape));
        break;
      default:
        assert(false && "a collider of a shape controllers do not meet");
        return;
    }
    if (n.kind == Neighbour::Kind::Capsule) {
      Vec3 round{n.capsule.radius, n.capsule.radius, n.capsule.radius};
      n.min = Min(n.capsule.a, n.capsule.b) - round;
      n.max = Max(n.capsule.a, n.capsule.b) + round;
    } else {
      Vec3 reach = Abs(n.box.axes[0] * n.box.half.x) + Abs(n.box.axes[1] * n.box.half.y) +
                   Abs(n.box.axes[2] * n.box.half.z);
      n.min = n.box.center - reach;
      n.max = n.box.center + reach;
    }
    found.push_back(n);
    entry.neighbour = n;
    entry.neighbourCenter = entry.collider->center;
  };
  w.ForEachNear(Bt(min), Bt(max), [&](const btCollisionObject* object) {
    if (object == self->object.get() || !Impl::Queryable(object, QueryTriggers::Ignore) ||
        Impl::OwnerOf(object) == owner)
      return;
    if (object->getUserIndex() == kColliderObject) {
      auto& entry = *static_cast<ColliderEntry*>(object->getUserPointer());
      add(entry, object, *entry.shape);
      return;
    }
    for (ColliderEntry* part : static_cast<BodyEntry*>(object->getUserPointer())->parts)
      add(*part, object, *part->shape);
  });
}

Separation PhysicsWorld::CapsuleSeparation(const CapsuleShape& capsule,
                                           const Neighbour& shape) const {
  if (shape.kind == Neighbour::Kind::Box) return SeparationOf(capsule, shape.box);
  if (shape.kind == Neighbour::Kind::Capsule) return SeparationOf(capsule, shape.capsule);
  btCapsuleShape mover(capsule.radius, Length(capsule.b - capsule.a));
  btVoronoiSimplexSolver simplex;
  btGjkEpaPenetrationDepthSolver depth;
  btGjkPairDetector gjk(&mover, static_cast<const btConvexShape*>(shape.shape), &simplex, &depth);
  btDiscreteCollisionDetectorInterface::ClosestPointInput input;
  input.m_transformA = CapsulePose(capsule);
  input.m_transformB = WorldPoseOf(*shape.collider, ShapeKind::Box);
  ClosestPoints result;
  gjk.getClosestPoints(input, result, nullptr);
  return result.found;
}

std::optional<CastHit> PhysicsWorld::CastCapsule(const CapsuleShape& capsule, Vec3 direction,
                                                 float length, const Neighbour& shape) const {
  if (shape.kind == Neighbour::Kind::Box) return Cast(capsule, direction, length, shape.box);
  if (shape.kind == Neighbour::Kind::Capsule) return Cast(capsule, direction, length, shape.capsule);
  // A tilted box: Bullet's convex sweep, which cannot say how a sweep that starts touching
  // stands.
  Separation start = CapsuleSeparation(capsule, shape);
  if (start.distance <= 0) return CastHit{0, start};
  btCapsuleShape mover(capsule.radius, Length(capsule.b - capsule.a));
  btTransform from = CapsulePose(capsule);
  btTransform to(btQuaternion::getIdentity(), from.getOrigin() + Bt(direction * length));
  ClosestConvex sweep;
  btCollisionWorld::objectQuerySingle(&mover, from, to, const_cast<btCollisionObject*>(shape.object),
                                      shape.shape, WorldPoseOf(*shape.collider, ShapeKind::Box), sweep, 0);
  if (!sweep.hit) return std::nullopt;
  CastHit hit;
  hit.t = length * sweep.m_closestHitFraction;
  hit.contact.normal = Normalized(FromBt(sweep.normal));
  hit.contact.point = FromBt(sweep.point);
  return hit;
}

void PhysicsWorld::PlaceController(const CharacterController& controller, Vec3 center) {
  ColliderEntry* entry = Impl::ColliderOf(controller);
  assert(entry && controller.world_ == this && "placing a controller not in this world");
  entry->object->setWorldTransform(btTransform(btQuaternion::getIdentity(), Bt(center)));
  impl_->world.updateSingleAabb(entry->object.get());
  // The step need not place it again.
  entry->watch.Moved(*entry->transform);  // the move's own
  entry->placedPosition = WorldOf(*entry->transform).position;
  entry->placedCenter = controller.center;
}

size_t PhysicsWorld::bodyCount() const { return impl_->bodies.size(); }
size_t PhysicsWorld::colliderCount() const { return impl_->colliders.size(); }

}  // namespace st
