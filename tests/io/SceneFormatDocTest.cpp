// The full example of docs/scene-format.md loads, so the page stays true.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "host/core/Engine.h"
#include "host/io/SceneLoader.h"
#include "host/reflect/TypeRegistry.h"
#include "host/ui/Button.h"

namespace {

// Takes the first jsonc block out of the documentation page, loads it as a scene and fires the
// button's calls. Speaker is the component the example names: its field shows that values arrive,
// and its two operations record their calls in order.
class Speaker : public st::Component {
 public:
  ST_COMPONENT(Speaker)
  static void Describe(st::Fields<Speaker>& f) {
    f.Field("greeting", &Speaker::greeting)
        .Operation("Hush", &Speaker::Hush)
        .Operation("Say", &Speaker::Say);
  }
  std::string greeting;
  std::vector<std::string> said;
  void Hush() { said.push_back("(hush)"); }
  void Say(std::string text) { said.push_back(text); }
};

std::string FirstJsonBlock(const std::string& markdown) {
  // The opening fence with its newline is 9 characters long, which is the offset added to reach
  // the text behind it.
  size_t start = markdown.find("```jsonc\n");
  size_t end = markdown.find("```", start + 9);
  return markdown.substr(start + 9, end - start - 9);
}

TEST(SceneFormatDocTest, TheFullExampleLoadsAndItsButtonCalls) {
  // The type has to be registered before the load, which looks up components by name.
  st::Types().Register<Speaker>();
  std::ifstream in(std::string(SMASHTOWN_CONTENT_DIR) + "/../docs/scene-format.md");
  std::stringstream text;
  text << in.rdbuf();
  st::EngineOptions options;
  options.contentDir = SMASHTOWN_CONTENT_DIR;
  st::Engine engine(options);
  auto scene = st::LoadSceneText(engine, FirstJsonBlock(text.str()), "scene-format.md");
  ASSERT_TRUE(scene) << scene.error();
  ASSERT_EQ(scene->roots.size(), 3u);
  EXPECT_TRUE(scene->templates.contains("Spark"));

  st::SceneObject& canvas = *scene->roots[2];
  auto* retry = canvas.transform().Find("Retry")->object().GetComponent<st::Button>();
  ASSERT_NE(retry, nullptr);
  // The first call passes no argument and the second passes "again", so the record shows both
  // forms and their order.
  retry->onClick[0].Invoke();
  retry->onClick[1].Invoke();
  auto* speaker = scene->roots[1]->GetComponent<Speaker>();
  EXPECT_EQ(speaker->greeting, "hello");
  EXPECT_EQ(speaker->said, (std::vector<std::string>{"(hush)", "again"}));
}

}  // namespace
