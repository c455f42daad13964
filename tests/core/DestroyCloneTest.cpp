// Destroying objects (when they go, what goes with them) and cloning templates and scene
// objects (where references of the clone point, where it is placed, when its hooks run).
#include <gtest/gtest.h>

#include "tests/core/CoreTestSupport.h"

namespace st {
namespace {

using namespace coretest;

// Passes when the two points lie at most 1e-4 apart, which leaves room for float rounding after
// rotation and scaling. A failure prints both vectors, which a bare distance check would not.
testing::AssertionResult Near(Vec3 got, Vec3 want) {
  if (Distance(got, want) <= 1e-4f) return testing::AssertionSuccess();
  return testing::AssertionFailure()
         << "got (" << got.x << ", " << got.y << ", " << got.z << "), want (" << want.x << ", "
         << want.y << ", " << want.z << ")";
}

// References of every kind, for the clone tests.
class CoreWiring : public Component {
 public:
  ST_COMPONENT(CoreWiring)
  static void Describe(Fields<CoreWiring>& f) {
    // Lists each data member, references included. The clone tests read these back from the copy,
    // so a member added below needs an entry here too if it is to be treated alike.
    f.Field("count", &CoreWiring::count)
        .Field("self", &CoreWiring::self)
        .Field("part", &CoreWiring::part)
        .Field("partTransform", &CoreWiring::partTransform)
        .Field("partMarker", &CoreWiring::partMarker)
        .Field("parts", &CoreWiring::parts)
        .Field("outside", &CoreWiring::outside)
        .Field("outsideMarker", &CoreWiring::outsideMarker)
        .Field("prefab", &CoreWiring::prefab);
  }
  int count = 0;
  Ref<SceneObject> self, part, outside;
  Ref<Transform> partTransform;
  Ref<CoreMarker> partMarker, outsideMarker;
  std::vector<Ref<SceneObject>> parts;
  Template prefab;

  // Puts the count into the trace entry, so the trace shows whether the field values were already
  // in place when the hook ran: a late copy would read count=0.
  void Awake() override { Note(engine(), object().name + ".Awake count=" + std::to_string(count)); }
  void Start() override { Note(engine(), object().name + ".Start"); }
};

// Destroys its target in the Update of frame 2 and notes whether it can still be found.
class CoreKiller : public Component {
 public:
  ST_COMPONENT(CoreKiller)
  Ref<SceneObject> victim;
  void Update() override {
    // Limits the kill to one frame. From frame 3 on the victim is gone and the reference below
    // would be empty when dereferenced.
    if (engine().time().frameCount != 2) return;
    engine().Destroy(*victim);
    // Asks right after the Destroy call, while the frame is still running. The expected answer is
    // yes to both: the object can still be found, but is already marked.
    Note(engine(), std::string("Killer.found=") + (engine().Find("Victim") ? "yes" : "no") +
                       " pending=" + (victim->destroyPending() ? "yes" : "no"));
  }
};

class DestroyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterCoreTypes();
    // The trace is shared by the tests and does not belong to the engine, so entries of an earlier
    // test would otherwise be counted here.
    Trace().clear();
  }
  // The label is set after AddComponent returns, so a hook that runs inside that call does not see
  // it yet. Hooks of later frames carry the label.
  CoreProbe& Probe(SceneObject& object, std::string label) {
    auto& probe = object.AddComponent<CoreProbe>();
    probe.label = std::move(label);
    return probe;
  }
  Engine engine;
};

TEST_F(DestroyTest, TakesEffectAtTheEndOfTheFrame) {
  // The killer is made before the victim, and the test relies on its Update coming first: the
  // victim's own Update@2 must be noted after the Destroy call.
  auto& killer = engine.CreateObject("Killer").AddComponent<CoreKiller>();
  SceneObject& victim = engine.CreateObject("Victim");
  Probe(victim, "V1");
  CoreProbe& second = Probe(victim, "V2");
  SceneObject& limb = engine.CreateObject("Limb", &victim.transform());
  Probe(limb, "Limb");
  killer.victim = &victim;
  // These references read as false once their target is gone, so they can still be asked after the
  // destruction. One each watches the object, its child, its transform and a component.
  Ref<SceneObject> victimRef = &victim, limbRef = &limb;
  Ref<Transform> victimTransform = &victim.transform();
  Ref<CoreProbe> secondRef = &second;
  // Taken while victim and limb both exist. The two of them make up the difference of 2 checked
  // below, and the killer stays.
  size_t objectsBefore = engine.objectCount();

  engine.Frame(0.1f);
  engine.Frame(0.1f);
  SCOPED_TRACE(Dump());
  EXPECT_TRUE(Has("Killer.found=yes pending=yes@2"));
  // The rest of the frame still runs the doomed object's hooks, then it is disabled.
  for (const char* entry :
       {"V1.Update@2", "V2.Update@2", "Limb.Update@2", "V2.LateUpdate@2", "V2.OnGUI:Repaint@2"}) {
    // Asserted before the index comparisons, which mean nothing for an entry that is not in the
    // trace.
    ASSERT_TRUE(Has(entry)) << entry;
    EXPECT_LT(IndexOf("Killer.found=yes pending=yes@2"), IndexOf(entry)) << entry;
    // Together with the line above this brackets the entry: after the Destroy call and before the
    // first OnDisable, so no hook of frame 2 is cut short.
    EXPECT_LT(IndexOf(entry), IndexOf("V1.OnDisable@2")) << entry;
  }
  // Only the parent was passed to Destroy; the child is disabled and removed along with it.
  EXPECT_TRUE(Has("Limb.OnDisable@2"));
  EXPECT_FALSE(victimRef);
  EXPECT_FALSE(limbRef);
  EXPECT_FALSE(victimTransform);
  EXPECT_FALSE(secondRef);
  EXPECT_EQ(engine.Find("Victim"), nullptr);
  EXPECT_EQ(engine.Find("Limb"), nullptr);
  EXPECT_EQ(engine.objectCount(), objectsBefore - 2);

  engine.Frame(0.1f);
  // Matches entries that hold both pieces, so V1 and V2 are covered at once. Nothing of the victim
  // may run in the frame after its destruction.
  EXPECT_TRUE(Matching({"@3", "V"}).empty());
  EXPECT_TRUE(Matching({"@3", "Limb"}).empty());
}

TEST_F(DestroyTest, ADelayCountsGameTime) {
  SceneObject& object = engine.CreateObject("Slow");
  Ref<SceneObject> ref = &object;
  engine.Destroy(object, 0.5f);
  // Three steps of 0.125 s make 0.375 s, short of the 0.5 s delay. The step is a power of two, so
  // the sums are exact and the last frame lands on 0.5 without rounding.
  for (int i = 0; i < 3; ++i) engine.Frame(0.125f);
  EXPECT_TRUE(ref) << "0.375 s passed";
  engine.SetTimeScale(0);
  // Four more steps would add another 0.5 s if unscaled time counted, enough to destroy the
  // object.
  for (int i = 0; i < 4; ++i) engine.Frame(0.125f);
  EXPECT_TRUE(ref) << "frozen time does not count";
  engine.SetTimeScale(1);
  engine.Frame(0.125f);
  EXPECT_FALSE(ref) << "0.5 s passed";
}

TEST_F(DestroyTest, PartsOfAnObject) {
  SceneObject& body = engine.CreateObject("Body");
  CoreProbe& kept = Probe(body, "Kept");
  CoreProbe& dropped = Probe(body, "Dropped");
  SceneObject& arm = engine.CreateObject("Arm", &body.transform());
  Ref<CoreProbe> keptRef = &kept, droppedRef = &dropped;
  Ref<SceneObject> armRef = &arm;
  engine.Frame(0.1f);

  // Both calls come between frames 1 and 2. One takes a component and the other a child object,
  // and the body itself must survive both.
  engine.Destroy(dropped);
  engine.Destroy(arm);
  // The arm is still attached, because removal waits for the end of the next frame.
  EXPECT_EQ(body.transform().childCount(), 1);
  engine.Frame(0.1f);
  SCOPED_TRACE(Dump());
  EXPECT_FALSE(droppedRef);
  EXPECT_FALSE(armRef);
  EXPECT_TRUE(keptRef);
  // One component is left, the kept probe. The transform is not counted in this list.
  EXPECT_EQ(body.components().size(), 1u);
  EXPECT_EQ(body.transform().childCount(), 0);
  EXPECT_TRUE(Has("Dropped.OnDisable@2"));
  engine.Frame(0.1f);
  EXPECT_TRUE(Has("Kept.Update@3"));
  EXPECT_FALSE(Has("Dropped.Update@3"));
}

class CloneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterCoreTypes();
    Types().Register<CoreWiring>();
    // The wiring type is registered before the scene that the tests read it from is loaded. The
    // trace is cleared after loading, so that the creation hooks of the scene's own objects do not
    // show up in the exact trace comparison.
    MustLoad(engine, SceneFixture("core_clone.json"));
    Trace().clear();
  }
  Engine engine;
};

TEST_F(CloneTest, ATemplateCloneIsWiredToItsOwnParts) {
  auto found = engine.FindTemplate("Turret");
  ASSERT_TRUE(found.ok()) << found.error();
  const Template& turret = *found;
  // A yaw of 90 degrees turns forward (0, 0, 1) into (1, 0, 0), the direction checked below.
  Quat yaw = Quat::Euler(0, 90, 0);
  SceneObject& clone = engine.Clone(turret, {1, 2, 3}, yaw);

  // Creation hooks at once, with the fields already copied; the template runs none.
  EXPECT_EQ(Trace(), (std::vector<std::string>{"Turret.Awake count=3@0", "Turret.Awake@0"}));
  // An assertion and not an expectation, since the next line takes child 0.
  ASSERT_EQ(clone.transform().childCount(), 1);
  SceneObject& gun = clone.transform().GetChild(0).object();
  ASSERT_EQ(gun.transform().childCount(), 1);
  SceneObject& sight = gun.transform().GetChild(0).object();

  auto* wiring = clone.GetComponent<CoreWiring>();
  ASSERT_NE(wiring, nullptr);
  EXPECT_EQ(wiring->self.get(), &clone);
  EXPECT_EQ(wiring->part.get(), &gun);
  EXPECT_EQ(wiring->partTransform.get(), &gun.transform());
  EXPECT_EQ(wiring->partMarker.get(), gun.GetComponent<CoreMarker>());
  ASSERT_EQ(wiring->parts.size(), 2u);
  // The list covers a grandchild and the root itself, so references are redirected at any of these
  // depths and inside a vector too.
  EXPECT_EQ(wiring->parts[0].get(), &sight);
  EXPECT_EQ(wiring->parts[1].get(), &clone);
  EXPECT_EQ(gun.GetComponent<CoreMarker>()->text, "gun");

  // The template is left as it was.
  auto* original = turret->GetComponent<CoreWiring>();
  EXPECT_TRUE(turret->isTemplate());
  EXPECT_EQ(original->part.get(), &turret->transform().GetChild(0).object());
  EXPECT_NE(original->part.get(), &gun);

  // Placement and the copied state of the object.
  EXPECT_EQ(clone.parent(), nullptr);
  EXPECT_EQ(clone.tag(), "Enemy");
  EXPECT_FALSE(clone.isTemplate());
  EXPECT_TRUE(Near(clone.transform().position(), {1, 2, 3}));
  EXPECT_TRUE(Near(clone.transform().forward(), {1, 0, 0}));
  EXPECT_TRUE(Near(clone.transform().localScale, {1, 3, 1}));
  // The gun sits 3 above the clone's y of 2. The yaw leaves up unchanged and the y scale is 3, so
  // a local height of 1 gives 2 + 3 * 1 = 5.
  EXPECT_TRUE(Near(gun.transform().position(), {1, 5, 3}));
  EXPECT_FALSE(sight.activeSelf());
  EXPECT_FALSE(clone.GetComponent<CoreProbe>()->enabled());

  engine.Frame(0.1f);
  // The first-active hook waits for the next frame, unlike Awake, which ran inside Clone.
  EXPECT_TRUE(Has("Turret.Start@1"));
  EXPECT_TRUE(Matching({"Turret.", "Update"}).empty()) << "the probe stays disabled";
}

TEST_F(CloneTest, ATemplateFieldClonesUnderAParent) {
  SceneObject& spawner = *engine.Find("Spawner");
  SceneObject& holder = *engine.Find("Holder");
  const Template& prefab = spawner.GetComponent<CoreWiring>()->prefab;
  ASSERT_TRUE(prefab);
  EXPECT_TRUE(prefab == *engine.FindTemplate("Turret"));

  // The holder is placed as the scene file says.
  EXPECT_TRUE(Near(holder.transform().position(), {10, 0, 0}));
  EXPECT_TRUE(Near(holder.transform().forward(), {1, 0, 0}));
  EXPECT_TRUE(Near(holder.transform().lossyScale(), {2, 2, 2}));

  Quat rotation = Quat::Euler(0, 0, 45);
  // Position and rotation are given in world space even with a parent, so the holder's offset,
  // turn and scale must be undone in the local values.
  SceneObject& clone = engine.Clone(prefab, {4, 5, 6}, rotation, &holder.transform());
  EXPECT_EQ(clone.parent(), &holder);
  // The clone keeps the template's name with nothing added, so the path finds it.
  EXPECT_EQ(engine.FindByPath("Holder/Turret"), &clone);
  EXPECT_TRUE(Near(clone.transform().position(), {4, 5, 6}));
  // With the holder at (10, 0, 0), a plain 90 degree yaw and scale 2, the world offset (-6, 5, 6)
  // turns back to (-6, 5, -6) and halves to (-3, 2.5, -3).
  EXPECT_TRUE(
      Near(clone.transform().localPosition, holder.transform().InverseTransformPoint({4, 5, 6})));
  // Up and right together fix the whole orientation; one axis alone would leave a turn about it
  // unnoticed.
  EXPECT_TRUE(Near(clone.transform().up(), rotation * Vec3::Up()));
  EXPECT_TRUE(Near(clone.transform().right(), rotation * Vec3::Right()));
  EXPECT_EQ(clone.GetComponent<CoreWiring>()->part.get(), &clone.transform().GetChild(0).object());
  EXPECT_TRUE(Has("Turret.Awake count=3@0"));
}

TEST_F(CloneTest, ASceneObjectCloneKeepsItsReferencesToOutside) {
  SceneObject& tower = *engine.Find("Tower");
  SceneObject& outside = *engine.Find("Outside");
  SceneObject& clone = engine.Clone(tower);
  ASSERT_NE(&clone, &tower);
  SceneObject& gun = clone.transform().GetChild(0).object();
  auto* wiring = clone.GetComponent<CoreWiring>();
  EXPECT_EQ(wiring->count, 7);
  EXPECT_EQ(clone.tag(), "Building");
  EXPECT_EQ(wiring->self.get(), &clone);
  EXPECT_EQ(wiring->part.get(), &gun);
  EXPECT_EQ(wiring->partTransform.get(), &gun.transform());
  EXPECT_EQ(wiring->partMarker.get(), gun.GetComponent<CoreMarker>());
  ASSERT_EQ(wiring->parts.size(), 2u);
  EXPECT_EQ(wiring->parts[0].get(), &gun);
  // The same list holds a part and an outsider: the first entry moves to the clone's gun, while
  // this one still points at the object in the scene.
  EXPECT_EQ(wiring->parts[1].get(), &outside);
  EXPECT_EQ(wiring->outside.get(), &outside);
  EXPECT_EQ(wiring->outsideMarker.get(), outside.GetComponent<CoreMarker>());
  EXPECT_FALSE(wiring->prefab) << "null reads as empty";
  // The original still points at its own parts.
  EXPECT_EQ(tower.GetComponent<CoreWiring>()->part.get(), &tower.transform().GetChild(0).object());
  EXPECT_TRUE(Has("Tower.Awake count=7@0"));
}

}  // namespace
}  // namespace st
