// Reloading on change: a scene file or a content template changed on disk comes back into the
// running game with the time scale and the camera's place kept; a broken change is refused with
// its one-line error and the running scene stays as it was, also through `run --watch`.
#include <gtest/gtest.h>
#include <stb_image_write.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/RunCommand.h"
#include "host/core/Engine.h"
#include "host/io/Template.h"
#include "host/physics/Rigidbody.h"
#include "host/render/MeshRenderer.h"
#include "host/reflect/TypeRegistry.h"
#include "host/tools/SceneReloader.h"

namespace st {
namespace {

namespace fs = std::filesystem;

// Holds a content template, as a game component holds what it clones.
class ReloadTestHolder : public Component {
 public:
  ST_COMPONENT(ReloadTestHolder)
  Template box;
  // Describing the field lets a scene file set it: Scene() below gives it "@template:Box".
  static void Describe(Fields<ReloadTestHolder>& f) { f.Field("box", &ReloadTestHolder::box); }
};

// Writes `text` into `file` when called: the designer's save, in the middle of a run.
class ReloadTestWriter : public Component {
 public:
  ST_COMPONENT(ReloadTestWriter)
  std::string file, text;
  // The fields are filled from the scene file, and the operation is what lets an input event call
  // Write by name in the middle of a run.
  static void Describe(Fields<ReloadTestWriter>& f) {
    f.Field("file", &ReloadTestWriter::file).Field("text", &ReloadTestWriter::text).Operation("Write", &ReloadTestWriter::Write);
  }
  // Unlike the fixture's Write, this does not push the file's time forward. The texts the test
  // gives it differ in length from the scene they replace, so the size marks the change.
  void Write() { std::ofstream(file) << text; }
};

// Builds a scene that depends on three files: itself, the Box template and the spot picture.
// `mass` makes one valid version differ from another; `extraField` adds a key to the Rigidbody,
// such as "heft", that a load must refuse.
Json Scene(float mass, const char* extraField = nullptr) {
  Json rigidbody = {{"type", "Rigidbody"}, {"mass", mass}, {"useGravity", false}};
  if (extraField) rigidbody[extraField] = 1;
  // In a Json initializer a list of string-keyed pairs becomes an object and other lists become
  // arrays, so the depth of the braces decides the shape. The Eye's single component needs its
  // extra pair to be an array of one object.
  return {{"scene", "ToolsReload"},
          {"objects",
           {{{"name", "Crate"},
             {"components", {rigidbody, {{"type", "MeshRenderer"}, {"texture", "@asset:textures/spot"}}}}},
            {{"name", "Holder"}, {"components", {{{"type", "ReloadTestHolder"}, {"box", "@template:Box"}}}}},
            {{"name", "Eye"},
             {"tag", "MainCamera"},
             {"position", {0, 5, -10}},
             {"components", {{{"type", "Camera"}}}}}}}};
}

class SceneReloaderTest : public testing::Test {
 protected:
  // Runs once, before the first test of the suite, so both types are known by the time a scene
  // names them.
  static void SetUpTestSuite() {
    Types().Register<ReloadTestHolder>();
    Types().Register<ReloadTestWriter>();
  }
  void SetUp() override {
    // Creates content_ as well as its subfolder. This has to come first, since opening an output
    // stream does not create missing folders.
    fs::create_directories(content_ / "templates");
    Write(scene_, Scene(1).dump(2));
    Write(content_ / "templates" / "Box.json", R"({"name": "Box", "position": [0, 1, 0]})");
    fs::create_directories(content_ / "textures");
    WritePicture(2);
  }
  // A grey square picture `side` pixels wide.
  void WritePicture(int side) {
    const fs::path file = content_ / "textures" / "spot.png";
    // Four bytes a pixel, all 128: a side of 2 makes 16 bytes in rows of 8, which is the stride
    // passed to the writer below.
    std::vector<unsigned char> pixels(static_cast<size_t>(side * side * 4), 128);
    ASSERT_TRUE(stbi_write_png(file.c_str(), side, side, 4, pixels.data(), side * 4));
    // Each write adds one second more than the write before it, so two saves within one tick of
    // the file clock still get different times.
    fs::last_write_time(file, fs::last_write_time(file) + std::chrono::seconds(++stamps_));
  }
  void TearDown() override { fs::remove_all(content_); }

  static void Write(const fs::path& file, const std::string& text) {
    std::ofstream(file) << text;
    // Another size, or a later time, marks the change however coarse the clock of the files.
    fs::last_write_time(file, fs::last_write_time(file) + std::chrono::seconds(++stamps_));
  }
  // This and the two readers below look their object up again on each call, so no pointer is held
  // across a reload that may replace the objects.
  static float Mass(Engine& engine) { return engine.FindByPath("Crate")->GetComponent<Rigidbody>()->mass; }
  // Reads the height through the holder's own field, so it shows what the component would clone
  // and not merely what the file on disk says.
  static float BoxHeight(Engine& engine) {
    return engine.FindByPath("Holder")->GetComponent<ReloadTestHolder>()->box->transform().localPosition.y;
  }

  static int PictureWidth(Engine& engine) {
    return engine.FindByPath("Crate")->GetComponent<MeshRenderer>()->texture->width;
  }

  // Shared by all tests of the suite and never reset, so the stamps keep growing from one test to
  // the next.
  static inline int stamps_ = 0;
  // Must stay declared before scene_, which is built from it: members are initialised in the order
  // of their declaration.
  const fs::path content_ = fs::temp_directory_path() / ("reload-" + std::to_string(::getpid()));
  const fs::path scene_ = content_ / "scene.json";
};

TEST_F(SceneReloaderTest, ChangedFilesComeBackAndBrokenOnesAreRefused) {
  Engine engine(EngineOptions{.contentDir = content_});
  ASSERT_TRUE(engine.LoadSceneNow(scene_.string()));
  SceneReloader reloader(engine);
  EXPECT_FALSE(reloader.Look()) << "the first look only notes the files";

  engine.SetTimeScale(0.5f);
  SceneObject* eye = engine.FindByPath("Eye");
  // Moves the camera off the scene file's (0, 5, -10), and the time scale was set to 0.5 just
  // above, so the checks in the loop can tell a kept value from a freshly loaded one.
  eye->transform().SetPosition({3, 4, 5});
  struct Case {
    const char* what;
    std::function<void()> change;
    bool reloads;
    const char* error;  // what the refusal says; its file's name among it
    float mass, boxHeight;
    // The default is the width SetUp writes; rows from the picture change on give 4 instead.
    int pictureWidth = 2;
  };
  // The rows run in order on one engine and one folder, each starting from what the last one left.
  // A refused row repeats the values of the last good one, so inserting or moving a row changes
  // what later rows must expect.
  const Case cases[] = {
      {"nothing changed", [] {}, false, nullptr, 1, 1},
      {"a field of the scene", [&] { Write(scene_, Scene(9).dump(2)); }, true, nullptr, 9, 1},
      {"a template it uses", [&] { Write(content_ / "templates" / "Box.json", R"({"name": "Box", "position": [0, 4, 0]})"); },
       true, nullptr, 9, 4},
      {"a picture it shows", [&] { WritePicture(4); }, true, nullptr, 9, 4, 4},
      {"a file cut short", [&] { Write(scene_, Scene(3).dump(2).substr(0, 40)); }, false, "scene.json", 9, 4, 4},
      {"an unknown field", [&] { Write(scene_, Scene(3, "heft").dump(2)); }, false, "\"heft\"", 9, 4, 4},
      {"the scene mended, a template broken", [&] {
         // The scene is valid again with mass 3, but the template is not. The row expects mass 9,
         // so a change is taken whole or not at all.
         Write(scene_, Scene(3).dump(2));
         Write(content_ / "templates" / "Box.json", R"({"name": "Box", "positio)");
       }, false, "Box.json", 9, 4, 4},
      {"both mended", [&] {
         // Two files change between two looks, yet the loop below expects the count of reloads to
         // rise by one.
         Write(content_ / "templates" / "Box.json", R"({"name": "Box", "position": [0, 2, 0]})");
         Write(scene_, Scene(5).dump(2));
       }, true, nullptr, 5, 2, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const uint64_t reloads = reloader.reloads();
    c.change();
    EXPECT_EQ(reloader.Look(), c.reloads);
    EXPECT_EQ(reloader.reloads(), reloads + (c.reloads ? 1 : 0));
    if (c.error) {
      EXPECT_EQ(reloader.error().rfind("Reload refused: ", 0), 0u) << reloader.error();
      EXPECT_NE(reloader.error().find(c.error), std::string::npos) << reloader.error();
      EXPECT_EQ(reloader.error().find('\n'), std::string::npos) << "one line";
      EXPECT_TRUE(engine.log().Contains(reloader.error()));
    } else {
      // The last row follows three refusals, so here it also proves that a good reload clears the
      // old error.
      EXPECT_EQ(reloader.error(), "");
    }
    EXPECT_EQ(Mass(engine), c.mass);
    EXPECT_EQ(BoxHeight(engine), c.boxHeight);
    EXPECT_EQ(PictureWidth(engine), c.pictureWidth);
    EXPECT_EQ(engine.timeScale(), 0.5f) << "the time scale stays";
    EXPECT_EQ(engine.FindByPath("Eye")->transform().position(), (Vec3{3, 4, 5})) << "the camera stays";
  }
  EXPECT_TRUE(engine.log().Contains("Reloaded ToolsReload (scene.json changed)"));
}

TEST_F(SceneReloaderTest, RunWatchReloadsWhatTheRunItselfWrote) {
  struct Case {
    const char* what;
    std::string written;
    float massAtEnd;
    const char* logs;
    const char* notice;  // on the screen at the end
  };
  // The good text has no Writer object, so the reload also removes the component that wrote it.
  // The broken one ends inside its list of objects, and the mass stays at 1.
  const Case cases[] = {
      {"a good change", Scene(9).dump(), 9, "Reloaded ToolsReload (scene.json changed)", "Reloaded ToolsReload"},
      {"a broken change", "{\"scene\": \"ToolsReload\", \"objects\": [", 1, "Reload refused: ",
       "Reload refused: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Json scene = Scene(1);
    // The Writer carries the replacement text in its own field, so the scene on disk holds the
    // text that will overwrite it.
    scene["objects"].push_back({{"name", "Writer"},
                                {"components", {{{"type", "ReloadTestWriter"}, {"file", scene_.string()}, {"text", c.written}}}}});
    Write(scene_, scene.dump(2));
    const fs::path input = content_ / "input.json";
    Write(input, R"([{"t": 0.1, "call": "Writer:ReloadTestWriter.Write"}])");
    std::ostringstream out, err;
    // The command runs in this process, so it knows the component types registered by
    // SetUpTestSuite.
    ASSERT_EQ(RunCommand({scene_.string(), "--content", content_.string(), "--watch", "--frames", "30",
                          "--input", input.string(), "--probe", "Crate:Rigidbody.mass", "--probe", "count(#MainCamera)",
                          "--inspect", "Crate", "--probe", "gui"},
                         out, err),
              0)
        << err.str();
    const std::string text = out.str();
    EXPECT_NE(text.find(c.logs), std::string::npos) << text;
    Json last, gui;
    std::istringstream lines(text);
    // Each match overwrites the one before, so after the loop `last` and `gui` hold the final
    // values of the run. value() yields "" for lines without a "probe" key.
    for (std::string line; std::getline(lines, line);) {
      Json parsed = Json::parse(line);
      if (parsed.value("probe", "") == "Crate:Rigidbody.mass") last = parsed["value"];
      if (parsed.value("probe", "") == "gui") gui = parsed["value"];
    }
    EXPECT_EQ(last, c.massAtEnd);
    bool noticed = false;
    // Only the start of the notice is compared, since a refusal goes on with its details. If no
    // gui line was printed, `gui` is null, the loop runs zero times and the check below fails.
    for (const Json& element : gui)
      noticed |= element.value("role", "") == "notice" && element["text"].get<std::string>().rfind(c.notice, 0) == 0;
    EXPECT_TRUE(noticed) << gui.dump();
    // The raw string needs its x delimiter because the text itself contains a bracket followed by
    // a quote, which would end a plain one.
    EXPECT_NE(text.find(R"x("probe":"count(#MainCamera)","value":1)x"), std::string::npos) << "the scene runs on";
  }
}

}  // namespace
}  // namespace st
