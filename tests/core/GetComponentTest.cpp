// Finding components by class: final classes are told by their type description, every other
// class by a cast, and both must find exactly what a cast would.
#include <gtest/gtest.h>

#include "host/core/Engine.h"
#include "host/physics/CharacterController.h"
#include "host/physics/Colliders.h"
#include "host/reflect/Fields.h"

namespace st {
namespace {

class LookupBase : public Component {
 public:
  ST_COMPONENT(LookupBase)
};

// Names itself: told by type.
class LookupNamed final : public LookupBase {
 public:
  ST_COMPONENT(LookupNamed)
};

// Final but borrows its base's type description: it must still be found, by a cast.
class LookupUnnamed final : public LookupBase {};

static_assert(detail::kToldByType<LookupNamed> && detail::kToldByType<CharacterController>);
static_assert(!detail::kToldByType<LookupBase> && !detail::kToldByType<LookupUnnamed>);
static_assert(!detail::kToldByType<Collider>);

TEST(GetComponentTest, FindsTheFirstOfEachClassAsACastWould) {
  Engine engine;
  SceneObject& object = engine.CreateObject("Lookups");
  auto& box = object.AddComponent<BoxCollider>();
  auto& unnamed = object.AddComponent<LookupUnnamed>();
  auto& named = object.AddComponent<LookupNamed>();
  auto& base = object.AddComponent<LookupBase>();
  auto& controller = object.AddComponent<CharacterController>();
  SceneObject& bare = engine.CreateObject("Bare");
  bare.AddComponent<LookupBase>();

  EXPECT_EQ(object.GetComponent<Collider>(), &box);
  EXPECT_EQ(object.GetComponent<LookupBase>(), &unnamed) << "the first one that is a LookupBase";
  EXPECT_EQ(object.GetComponent<LookupUnnamed>(), &unnamed);
  EXPECT_EQ(object.GetComponent<LookupNamed>(), &named);
  EXPECT_EQ(object.GetComponent<CharacterController>(), &controller);
  EXPECT_EQ(object.GetComponents<LookupBase>(),
            (std::vector<LookupBase*>{&unnamed, &named, &base}));
  EXPECT_EQ(object.GetComponents<Collider>(), (std::vector<Collider*>{&box, &controller}));
  EXPECT_EQ(object.GetComponents<LookupNamed>(), std::vector<LookupNamed*>{&named});

  EXPECT_EQ(bare.GetComponent<LookupNamed>(), nullptr) << "a base is not its subclass";
  EXPECT_EQ(bare.GetComponent<LookupUnnamed>(), nullptr);
  EXPECT_EQ(bare.GetComponent<CharacterController>(), nullptr);
}

}  // namespace
}  // namespace st
