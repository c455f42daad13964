// The inspector: what it shows of a scene (headless, through the runner's gui probe), how it
// takes clicks and typing from the window's input and leaves the rest to the game, that it never
// touches the game's time, and the edits it (and a replay's "set") makes by path.
#include <gtest/gtest.h>

#include <sstream>

#include "app/Probe.h"
#include "app/RunCommand.h"
#include "host/core/Engine.h"
#include "host/physics/Rigidbody.h"
#include "host/tools/FieldEdit.h"
#include "host/tools/Inspector.h"

namespace st {
namespace {

const std::string kScene = std::string(SMASHTOWN_TEST_SCENES) + "/tools_inspect.json";

struct Element {
  std::string role, text;
  Rect rect;
};

// Reads the elements back from the probe's JSON, keeping just those on the "inspector" layer. A
// null gui value has nothing to loop over and gives an empty list.
std::vector<Element> InspectorElements(const Json& gui) {
  std::vector<Element> elements;
  for (const Json& e : gui)
    if (e.value("layer", "") == "inspector")
      elements.push_back({e["role"], e["text"],
                          {e["rect"][0].get<float>(), e["rect"][1].get<float>(), e["rect"][2].get<float>(),
                           e["rect"][3].get<float>()}});
  return elements;
}

// Gives the same list from a live inspector. Roles are kept apart from the draw commands and
// matched by index, so RoleOf(i) must be asked with the command's own position.
std::vector<Element> InspectorElements(const Inspector& inspector) {
  std::vector<Element> elements;
  const auto& commands = inspector.drawList().commands;
  for (size_t i = 0; i < commands.size(); ++i)
    elements.push_back({std::string(inspector.RoleOf(i)), commands[i].text, commands[i].rect});
  return elements;
}

// Returns the first match as a pointer into the vector, or null. The caller has to keep that
// vector in a named variable while it uses the result.
const Element* Find(const std::vector<Element>& elements, const std::string& role, const std::string& text) {
  for (const Element& e : elements)
    if (e.role == role && e.text == text) return &e;
  return nullptr;
}

// The value shown on the line of `label` (past a colour's swatch).
const Element* ValueOf(const std::vector<Element>& elements, const std::string& label) {
  for (size_t i = 0; i < elements.size(); ++i) {
    if (elements[i].role != "label" || elements[i].text != label) continue;
    // Looks at no more than the two elements after the label, enough to step over one swatch
    // without running far into the lines below.
    for (size_t j = i + 1; j < elements.size() && j < i + 3; ++j)
      if (elements[j].role == "value" || elements[j].role == "edit") return &elements[j];
  }
  return nullptr;
}

// Runs the command as a user would and reads its output as one JSON document per line. The last
// "gui" line wins; with none, the result stays null.
Json GuiProbe(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  EXPECT_EQ(RunCommand(args, out, err), 0) << err.str();
  Json value;
  std::istringstream lines(out.str());
  for (std::string line; std::getline(lines, line);) {
    Json parsed = Json::parse(line);
    if (parsed.value("probe", "") == "gui") value = parsed["value"];
  }
  return value;
}

TEST(InspectorTest, TheGuiProbeShowsTheTreeAndEveryFieldOfTheSelectedObject) {
  struct Case {
    const char* inspect;
    const char* role;
    const char* text;
    const char* value;  // for a label: the value on its line
  };
  const Case cases[] = {
      {"Crate", "title", "Scene ToolsInspect   (F1 closes)", nullptr},
      {"Crate", "selected", "Crate", nullptr},
      {"Crate", "object", "Holder", nullptr},
      {"Crate", "inactive object", "Hidden", nullptr},
      {"Crate", "fold", "+", nullptr},  // the holder, shut
      {"Crate", "heading", "MeshRenderer", nullptr},
      {"Crate", "heading", "Rigidbody", nullptr},
      {"Crate", "heading", "Class-wide state", nullptr},
      {"Crate", "label", "mesh", "cylinder"},
      {"Crate", "label", "color", "1, 0, 0, 0.5"},
      {"Crate", "label", "size", "2, 1, 3"},
      {"Crate", "label", "isTrigger", "true"},
      {"Crate", "label", "mass", "2.5"},
      {"Crate", "label", "localPosition", "1, 2, 3"},
      {"Crate", "label", "useGravity", "false"},
      {"Holder/Lid", "selected", "Lid", nullptr},  // the tree opens down to it
      {"Holder/Lid", "fold", "-", nullptr},
      {"Holder/Lid", "label", "path", "Holder/Lid"},
      {"Holder/Lid", "label", "position", "0, 1, 0"},
  };
  std::map<std::string, std::vector<Element>> shown;
  for (const Case& c : cases) {
    // The command runs once per inspected path and the result is kept, so the rows for "Crate"
    // share one run.
    if (!shown.contains(c.inspect))
      shown[c.inspect] = InspectorElements(GuiProbe({kScene, "--inspect", c.inspect, "--frames", "1", "--probe", "gui"}));
    const auto& elements = shown[c.inspect];
    SCOPED_TRACE(std::string(c.inspect) + ": " + c.role + " " + c.text);
    ASSERT_NE(Find(elements, c.role, c.text), nullptr);
    if (c.value) {
      const Element* value = ValueOf(elements, c.text);
      ASSERT_NE(value, nullptr);
      EXPECT_EQ(value->text, c.value);
    }
  }
  const auto& crate = shown["Crate"];
  EXPECT_NE(Find(crate, "swatch", ""), nullptr) << "the colour shows as a swatch";
  bool counted = false;
  for (const Element& e : crate)
    counted |= e.role == "figures" && e.text.find("5 objects   1 bodies") != std::string::npos;
  EXPECT_TRUE(counted) << "the figures count the objects and the body";
  // The mass belongs to the crate's Rigidbody, so finding it while the lid is selected would mean
  // fields of another object had leaked in.
  EXPECT_EQ(Find(shown["Holder/Lid"], "label", "mass"), nullptr) << "only the selected object's fields";

  EXPECT_TRUE(InspectorElements(GuiProbe({kScene, "--frames", "1", "--probe", "gui"})).empty())
      << "no inspector unless asked";
}

class InspectorInputTest : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(engine.LoadSceneNow(kScene)) << "fixture"; }

  // FrameRan follows the engine's frame, so the inspector works from the state that frame left.
  // The tests run one of these after a click or key before they read the draw list again.
  void Frame() {
    engine.Frame(1.0f / 60);
    inspector.FrameRan();
  }
  // Take returns true when the input is left for the game. The answer for the press is what counts
  // here; the release is sent as well so that no key stays held.
  bool Key(const char* name) {
    bool down = inspector.Take({.kind = FedInput::Kind::Key, .text = name, .down = true});
    inspector.Take({.kind = FedInput::Kind::Key, .text = name, .down = false});
    return down;
  }
  bool Type(const char* text) { return inspector.Take({.kind = FedInput::Kind::Text, .text = text}); }
  // A press and release at the middle of the element; whether the game got them.
  bool Click(const Element& element) {
    const Vec2 at{element.rect.x + element.rect.width / 2, element.rect.y + element.rect.height / 2};
    bool press = inspector.Take({.kind = FedInput::Kind::Press, .point = at});
    bool release = inspector.Take({.kind = FedInput::Kind::Release, .point = at});
    // Press and release must go to the same side, or the game could see a button come up that it
    // never saw go down.
    EXPECT_EQ(press, release);
    return press;
  }
  float Mass() { return engine.FindByPath("Crate")->GetComponent<Rigidbody>()->mass; }

  // The inspector is built from the engine, so the engine is declared first; members are destroyed
  // in reverse order, which also lets it outlive the inspector.
  Engine engine;
  Inspector inspector{engine};
};

TEST_F(InspectorInputTest, F1OpensItWithoutTouchingTheGamesTime) {
  EXPECT_FALSE(Key("f1")) << "the game never sees F1";
  EXPECT_TRUE(inspector.open());
  for (int i = 0; i < 30; ++i) Frame();
  EXPECT_EQ(engine.timeScale(), 1.0f);
  // Scaled and unscaled time agree only if the scale stayed at 1 through all the frames, so this
  // also catches a pause that was undone before the check above.
  EXPECT_NEAR(engine.time().time, engine.time().unscaledTime, 1e-6) << "the game played on";
  // Pausing while the inspector is open shows that closing it does not put the scale back to 1.
  engine.SetTimeScale(0);
  Frame();
  Key("f1");
  EXPECT_FALSE(inspector.open());
  EXPECT_EQ(engine.timeScale(), 0.0f) << "a paused game stays paused as it closes";
  Frame();
  EXPECT_TRUE(InspectorElements(inspector).empty()) << "shut, it draws nothing";
}

TEST_F(InspectorInputTest, ClicksOnItSelectAndEditWhatTheGameStillGetsElsewhere) {
  Key("f1");
  Frame();
  const auto tree = InspectorElements(inspector);
  const Element* crate = Find(tree, "object", "Crate");
  ASSERT_NE(crate, nullptr);
  EXPECT_FALSE(Click(*crate)) << "a click on the tree is the inspector's";
  Frame();
  EXPECT_EQ(inspector.model().selected(), engine.FindByPath("Crate"));
  // A made-up element: Click uses only the rectangle, so role and text can stay empty.
  EXPECT_TRUE(Click({"", "", {640, 360, 1, 1}})) << "the middle of the screen is the game's";
  EXPECT_TRUE(Key("w")) << "keys go to the game while nothing is typed";

  // Finds the mass line afresh each time, since the elements from an earlier frame are out of
  // date. The ASSERT leaves only this lambda, not the whole test.
  auto typeIntoMass = [&](const char* text) {
    Frame();
    const auto shown = InspectorElements(inspector);
    const Element* mass = ValueOf(shown, "mass");
    ASSERT_NE(mass, nullptr);
    EXPECT_FALSE(Click(*mass));
    Frame();
    // Three backspaces clear "2.5"; with one too few, typing 7 would give 27. On the second call
    // the field holds just "7" and the extra presses must do no harm and still not reach the game.
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(Key("backspace")) << "typing is the inspector's";
    EXPECT_FALSE(Type(text));
    EXPECT_FALSE(Key("return"));
    Frame();
  };
  typeIntoMass("7");
  EXPECT_EQ(Mass(), 7.0f);
  // The text is refused when return is pressed, so the mass keeps the 7 from the step before.
  typeIntoMass("heavy");
  EXPECT_EQ(Mass(), 7.0f) << "a value that does not fit changes nothing";
  bool said = false;
  for (const Element& e : InspectorElements(inspector))
    said |= e.role == "error" && e.text.find("expected a number") != std::string::npos;
  EXPECT_TRUE(said) << "and says why";
}

TEST(FieldEditTest, SetsWhatAPathNamesOrSaysWhyNot) {
  Engine engine;
  ASSERT_TRUE(engine.LoadSceneNow(kScene));
  // Paths take three forms: "Object:Component.field", "Object.property" and "Class::field" for
  // class-wide state. Rows without a probe have nothing to read back, since what they name does
  // not exist.
  struct Case {
    const char* path;
    Json value;
    const char* probe;  // where the value shows afterwards
    Json expected;
    const char* error;  // what a refusal mentions; null: set
  };
  // The rows share one engine and run in order. The refused "heavy" and "blob" are checked against
  // the 4 and "sphere" set by earlier rows, which proves that a refusal leaves the old value in
  // place; moving those rows up would break them.
  const Case cases[] = {
      {"Crate:Rigidbody.mass", 4, "Crate:Rigidbody.mass", 4.0, nullptr},
      {"Crate:MeshRenderer.mesh", "sphere", "Crate:MeshRenderer.mesh", "sphere", nullptr},
      {"Crate:MeshRenderer.color", {0, 1, 0, 1}, "Crate:MeshRenderer.color", {0, 1, 0, 1}, nullptr},
      {"Crate.localPosition", {4, 5, 6}, "Crate.position", {4, 5, 6}, nullptr},
      {"Hidden.active", true, "Hidden.active", true, nullptr},
      {"Crate:Rigidbody.mass", "heavy", "Crate:Rigidbody.mass", 4.0, "mass"},
      {"Crate:MeshRenderer.mesh", "blob", "Crate:MeshRenderer.mesh", "sphere", "blob"},
      {"Nobody:Rigidbody.mass", 1, nullptr, nullptr, "no object \"Nobody\""},
      {"Holder:Rigidbody.mass", 1, nullptr, nullptr, "no Rigidbody on \"Holder\""},
      {"Crate:Rigidbody.weight", 1, nullptr, nullptr, "has no field \"weight\""},
      {"Crate:Nothing.weight", 1, nullptr, nullptr, "no component type"},
      {"Crate.colour", 1, nullptr, nullptr, "localPosition, localRotation"},
      {"Nobody::flag", 1, nullptr, nullptr, "no class-wide state"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    auto set = SetByPath(engine, c.path, c.value);
    if (c.error) {
      ASSERT_FALSE(set);
      // rfind with position 0 can match only at the start, so this checks that the message begins
      // with the path that was refused.
      EXPECT_EQ(set.error().rfind("cannot set \"" + std::string(c.path) + "\": ", 0), 0u) << set.error();
      EXPECT_NE(set.error().find(c.error), std::string::npos) << set.error();
    } else {
      EXPECT_TRUE(set) << set.error();
    }
    if (c.probe) EXPECT_EQ(Probe::Parse(c.probe)->Read(engine), c.expected);
  }
  // Checked on the component itself instead of through a probe, so this result does not depend on
  // the code that reads paths.
  ASSERT_TRUE(SetByPath(engine, "Crate:BoxCollider.enabled", false));
  EXPECT_FALSE(engine.FindByPath("Crate")->GetComponent("BoxCollider")->enabled());
}

}  // namespace
}  // namespace st
