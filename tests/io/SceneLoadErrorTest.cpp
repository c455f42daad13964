// Scene files that do not load: what the error names, and that the scene already loaded stays
// as it was.
#include <gtest/gtest.h>

#include "host/io/SceneLoader.h"
#include "tests/core/CoreTestSupport.h"

namespace st {
namespace {

using namespace coretest;

// A scene whose object "Root/Holder" has a marker and then the component under test.
std::string SceneWith(const std::string& component) {
  // The tested component is spliced in as the second entry, after CoreMarker, which is why an
  // entry without a known type is reported as components[1]. The unrelated object "Other" has a
  // marker but no CoreProbe, so references to it can fail by type.
  return R"({
  "scene": "Bad",
  "objects": [
    {"name": "Other", "components": [{"type": "CoreMarker"}]},
    {"name": "Root", "children": [
      {"name": "Holder", "components": [{"type": "CoreMarker"}, )" +
         component + R"(]}
    ]}
  ]
})";
}

struct Case {
  const char* what;
  std::string text;
  std::vector<std::string> pieces;  // the error must contain each
};

std::vector<Case> BadScenes() {
  // The place is spelled as the error should spell it. An unknown type is expected by its index in
  // the list, the other component cases by the component's name.
  const std::string at = "object \"Root/Holder\"";
  const std::string probe = at + ", component CoreProbe";
  return {
      {"unknown component type",
       SceneWith(R"({"type": "CoreNoSuchThing"})"),
       {at + ", components[1]", "unknown component type \"CoreNoSuchThing\""}},
      {"unknown field",
       SceneWith(R"({"type": "CoreProbe", "nubmer": 1})"),
       {probe, "field \"nubmer\"", "unknown field of CoreProbe"}},
      {"wrong value type",
       SceneWith(R"({"type": "CoreProbe", "number": "fast"})"),
       {probe, "field \"number\"", "expected a number", "\"fast\""}},
      {"wrong list item",
       SceneWith(R"({"type": "CoreProbe", "list": [1, 2.5]})"),
       {probe, "field \"list[1]\"", "expected a whole number"}},
      {"wrong type for enabled",
       SceneWith(R"({"type": "CoreProbe", "enabled": 1})"),
       {probe, "field \"enabled\"", "expected true or false"}},
      {"dangling object reference",
       SceneWith(R"({"type": "CoreProbe", "target": "@Root/Nobody"})"),
       {probe, "field \"target\"", "no object \"Root/Nobody\"", "dangling"}},
      {"dangling component reference",
       SceneWith(R"({"type": "CoreProbe", "buddy": "@Other"})"),
       {probe, "field \"buddy\"", "object \"Other\" has no CoreProbe", "dangling"}},
      {"named component of another class",
       SceneWith(R"({"type": "CoreProbe", "buddy": "@Other:CoreMarker"})"),
       {probe, "field \"buddy\"", "has no CoreMarker that is a CoreProbe"}},
      {"unknown template",
       SceneWith(R"({"type": "CoreProbe", "prefab": "@template:Ghost"})"),
       {probe, "field \"prefab\"", "no template \"Ghost\""}},
      {"bad object key",
       R"({"objects": [{"name": "Root", "children": [{"name": "Kid", "colour": 1}]}]})",
       {"object \"Root/Kid\"", "unknown key \"colour\""}},
      {"bad position",
       R"({"objects": [{"name": "Root", "position": [1, 2]}]})",
       {"object \"Root\"", "\"position\"", "[x, y, z]"}},
      {"error inside a template",
       R"({"objects": [], "templates": {"Crate": {"name": "Crate", "children": [
            {"name": "Lid", "components": [{"type": "CoreProbe", "target": "@Crate/Hinge"}]}]}}})",
       {"template \"Crate\", object \"Crate/Lid\", component CoreProbe", "field \"target\"",
        "no object \"Crate/Hinge\""}},
      {"malformed JSON", R"({"objects": [{"name": "Root", }]})", {"parse error", "line 1"}},
  };
}

// Starts each test with a good scene that has already run one frame. The temporary folder holds
// the bad files, apart from the shared fixtures.
class SceneLoadErrorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterCoreTypes();
    MustLoad(engine, SceneFixture("core_hooks.json"));
    engine.Frame(0.1f);
    // Loading and the first frame leave hook calls in the trace. Clearing it means that whatever
    // appears later was caused by the load under test.
    Trace().clear();
  }
  TempDir dir;
  Engine engine;
};

TEST_F(SceneLoadErrorTest, MessagesNameWhereAndTheSceneStays) {
  // The addresses are kept so that the checks can tell the same objects from equal ones built
  // anew: a reload of the old scene would pass by name but not by pointer.
  SceneObject* a = engine.FindByPath("A");
  SceneObject* child = engine.FindByPath("Parent/Child");
  std::vector<SceneObject*> roots = engine.roots();
  size_t objects = engine.objectCount();

  // The cases run one after another on the same engine, so harm done by one failed load would also
  // show in the cases after it.
  for (const Case& c : BadScenes()) {
    SCOPED_TRACE(c.what);
    std::string file = dir.Write("core_bad.json", c.text).string();
    auto loaded = engine.LoadSceneNow(file);
    ASSERT_FALSE(loaded.ok());
    const std::string& error = loaded.error();
    // The message must begin with the file's path, which the match at position 0 ensures.
    EXPECT_EQ(error.rfind(file + ": ", 0), 0u) << error;
    for (const std::string& piece : c.pieces)
      EXPECT_NE(error.find(piece), std::string::npos) << "missing " << piece << " in\n" << error;

    // The same text as a text fixture fails the same way, under its label.
    auto staged = LoadSceneText(engine, c.text, "label.json");
    ASSERT_FALSE(staged.ok());
    EXPECT_EQ(staged.error().substr(0, 12), "label.json: ") << staged.error();
    // Cuts off both prefixes, 12 characters for "label.json: " and the path plus 2 for its colon
    // and space. What remains must be equal, so both ways of loading report a mistake in the same
    // words.
    EXPECT_EQ(staged.error().substr(12), error.substr(file.size() + 2));

    // Nothing of the bad file joined, nothing of the loaded scene left.
    EXPECT_TRUE(Trace().empty()) << Dump();
    EXPECT_EQ(engine.sceneName(), "CoreHooks");
    EXPECT_EQ(engine.roots(), roots);
    EXPECT_EQ(engine.objectCount(), objects);
    EXPECT_EQ(engine.FindByPath("A"), a);
    EXPECT_EQ(engine.FindByPath("Parent/Child"), child);
  }
  // The fixture ran frame 1, so this is frame 2: the failed loads in between used up no frame, and
  // the old scene still updates.
  engine.Frame(0.1f);
  EXPECT_TRUE(Has("A.Update@2"));
  EXPECT_TRUE(Has("Child.Update@2"));
}

TEST_F(SceneLoadErrorTest, AMissingFileIsNamed) {
  // The path is built but never written, so the load fails on the file itself before there is any
  // text to parse. The running scene must survive this failure too.
  std::string file = (dir.path() / "absent.json").string();
  auto loaded = engine.LoadSceneNow(file);
  ASSERT_FALSE(loaded.ok());
  EXPECT_NE(loaded.error().find("absent.json"), std::string::npos) << loaded.error();
  EXPECT_EQ(engine.sceneName(), "CoreHooks");
}

}  // namespace
}  // namespace st
