// The promotion popup against a picture server on 127.0.0.1: what is cached in the data folder
// and under which name, what is refused and logged, nothing written outside the folder, and the
// picks and taps of the popup.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "game/ads/Promo_Image.h"
#include "host/net/DataFolder.h"
#include "host/prefs/Prefs.h"
#include "host/ui/Button.h"
#include "tests/ads/AdsTestSupport.h"
#include "tests/ads/PromoTestServer.h"

namespace {

using namespace adstest;
namespace fs = std::filesystem;

// Checks the reduction of an address to a file name by itself, then drives the popup in a
// one-scene engine. PromoLinks hands over store links and picture addresses paired by index and
// starts routines that fetch from the test server; Download steps frames until those routines end.
// The outcome is read from the preferences, the data folder, the log and the opened links.
// Preferences live in a file that Open reuses, so a second Open stands for the next launch over
// the same store.
TEST(SafeFileName, ReducesToAPlainNameOrRefuses) {
  // The rows cover three rules. Both kinds of slash cut off what stands before them, so "a/"
  // leaves nothing and is refused. A query or fragment is dropped, and a blank, tab or newline
  // each becomes one underscore. Device names are refused in either case and with an extension too
  // ("nul.png"), but only as the whole stem: "COM10.png" and "console.png" pass.
  struct Case {
    const char* name;
    const char* safe;  // null: refused
  } cases[] = {
      {"c.jpg", "c.jpg"},
      {"http://host/pics/c.jpg", "c.jpg"},
      {"../../x.png", "x.png"},
      {"..\\..\\x.png", "x.png"},
      {"a/", nullptr},
      {"", nullptr},
      {"..", nullptr},
      {".", nullptr},
      {"pic.png?size=2#top", "pic.png"},
      {"my pic\t.png", "my_pic_.png"},
      {"evil\nname.png", "evil_name.png"},
      {"CON", nullptr},
      {"nul.png", nullptr},
      {"com1.txt", nullptr},
      {"COM10.png", "COM10.png"},
      {"console.png", "console.png"},
  };
  for (const Case& c : cases) {
    auto safe = st::SafeFileName(c.name);
    if (c.safe)
      EXPECT_EQ(safe, std::string(c.safe)) << c.name;
    else
      EXPECT_FALSE(safe) << c.name;
  }
  // The letters themselves are harmless, so length alone gets this name refused.
  EXPECT_FALSE(st::SafeFileName(std::string(300, 'a')));
}

class PromoTest : public AdsTest {
 protected:
  void SetUp() override {
    // The base writes its own build.json, so it has to run before the Write below replaces that
    // build with the popup's scene.
    AdsTest::SetUp();
    // A subfolder of its own lets a test list what lies beside the store without meeting the
    // content files.
    prefsFile = content.path() / "store" / "prefs.db";
    content.Write("build.json", R"({"scenes": [{"name": "PromoPopup", "file": ")" +
                                    content.CopyFixture("promo_popup.json") + R"("}]})");
    Open();
  }

  void Open() {
    // Assigning the new engine alone would build it while the old one still lived; the reset keeps
    // two engines from sharing one preferences file.
    engine.reset();
    st::EngineOptions options;
    options.contentDir = content.path();
    options.prefsFile = prefsFile;
    engine = std::make_unique<st::Engine>(options);
    ASSERT_TRUE(engine->LoadSceneNow(std::string("PromoPopup")).ok());
    engine->Frame(kFrame);
  }

  Promo_Image& popup() { return *engine->FindByPath("Canvas")->GetComponent<Promo_Image>(); }
  bool PopupShown() { return engine->FindByPath("Canvas/Popup")->activeSelf(); }

  // Frames until every download routine has ended; returns the frames it took.
  int Download() {
    int frames = 0;
    // The limit is 20 seconds of real time, not game time. Reaching it ends the loop without a
    // failure here, so a stuck download shows up in the caller's checks.
    for (auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
         engine->routines().count() > 0 && std::chrono::steady_clock::now() < until; ++frames) {
      engine->Frame(kFrame);
      // Replies arrive in real time while each Frame advances the game by 0.125 at once; the pause
      // keeps the loop from racing through frames as it waits.
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return frames;
  }
  std::string Name(int i) { return engine->prefs().GetString("ImageName_" + std::to_string(i)); }

  fs::path prefsFile;
  // Made anew for each test, so hits() starts at zero. TearDown drops the engine before this
  // member is destroyed.
  PromoTestServer server;
};

TEST_F(PromoTest, CachesPicturesAsPngAndRefusesTheRest) {
  // Must precede the first request: the server thread reads this picture when it answers wide.png.
  server.MakeWide();
  std::vector<std::string> pictures = {
      server.Url("/pics/c.jpg"),     server.Url("/pics/slow.png"),  server.Url("/pics/missing.png"),
      server.Url("/pics/page.png"),  server.Url("/pics/huge.png"),  server.Url("/pics/wide.png"),
      server.Url("/pics/moved.png"), server.Url("/pics/../../x.png"), server.Url("/pics/a/"),
      server.Url("/pics/..%2F..%2Fy.png")};
  std::vector<std::string> stores(pictures.size(), "https://store.example.com/app");
  popup().PromoLinks(stores, pictures);
  EXPECT_TRUE(engine->log().Contains("image "));
  int frames = Download();
  EXPECT_GT(frames, 3) << "the game went on while the pictures came";

  const fs::path& folder = engine->dataFolder();
  EXPECT_EQ(folder, content.path() / "store" / "prefs.data") << "beside the store";
  // The phrases tell the refusals apart. Index 4 sends 3 << 20 = 3,145,728 bytes and trips the
  // size limit; index 5 is small in bytes but has 3000 x 2000 = 6,000,000 pixels. Index 6 points
  // at a good picture, so its empty name shows the redirect was not followed. At index 9 the
  // escapes are not decoded: each percent sign becomes an underscore, and no slash appears.
  struct Expect {
    int index;
    const char* cached;  // "" when nothing is cached
    const char* logged;  // part of the line that says why
  } expects[] = {
      {0, "c.jpg", nullptr},
      {1, "slow.png", nullptr},
      {2, "", "HTTP 404"},
      {3, "", "not a picture"},
      {4, "", "larger than"},
      {5, "", "more than"},
      {6, "", "redirect"},
      {7, "x.png", nullptr},
      {8, "", "no safe file name"},
      {9, ".._2F.._2Fy.png", nullptr},
  };
  for (const Expect& e : expects) {
    SCOPED_TRACE(pictures[static_cast<size_t>(e.index)]);
    EXPECT_EQ(Name(e.index), e.cached);
    if (*e.cached) {
      auto bytes = st::ReadDataFile(*engine, e.cached);
      ASSERT_TRUE(bytes.ok());
      EXPECT_EQ(std::string(bytes->begin(), bytes->begin() + 4), "\x89PNG") << "PNG whatever the name";
    }
    if (e.logged) EXPECT_TRUE(engine->log().Contains(e.logged));
  }
  // Nothing outside the folder: the folder holds only the cached names, its parent only the store.
  std::vector<std::string> inside, beside;
  for (const auto& entry : fs::directory_iterator(folder)) inside.push_back(entry.path().filename());
  for (const auto& entry : fs::directory_iterator(folder.parent_path()))
    beside.push_back(entry.path().filename());
  // Directory iteration has no defined order, so the names are sorted before the exact comparison.
  std::sort(inside.begin(), inside.end());
  EXPECT_EQ(inside, (std::vector<std::string>{".._2F.._2Fy.png", "c.jpg", "slow.png", "x.png"}));
  // Matched by prefix, so other files the store may keep next to prefs.db pass as well.
  for (const std::string& name : beside) EXPECT_TRUE(name.starts_with("prefs.")) << name;
  // The data folder lies two levels below the content folder, so "../../x.png" taken literally
  // would land exactly here.
  EXPECT_FALSE(fs::exists(content.path() / "x.png"));
  EXPECT_FALSE(fs::exists(content.path() / "y.png"));
}

TEST_F(PromoTest, ASecondHandOverDownloadsAgainButWritesOnce) {
  std::vector<std::string> pictures = {server.Url("/pics/a.png"), server.Url("/pics/b.png")};
  popup().PromoLinks({"https://store.example.com/a", "https://store.example.com/b"}, pictures);
  Download();
  // Emptied so that the check for a.png below sees the second hand-over alone; the first address
  // changes there, the second stays.
  engine->log().Clear();
  int hits = server.hits();
  popup().PromoLinks({"https://store.example.com/a", "https://store.example.com/b"},
                     {server.Url("/pics/other.png"), pictures[1]});
  Download();
  EXPECT_EQ(server.hits(), hits + 2);
  EXPECT_FALSE(engine->log().Contains("a.png")) << "no file written again";
  EXPECT_EQ(Name(0), "a.png") << "a cached picture is kept when its address changes";
  EXPECT_EQ(engine->prefs().GetString("imgLink0"), server.Url("/pics/other.png"));
  EXPECT_EQ(engine->prefs().GetString("storeLink1"), "https://store.example.com/b");
}

TEST_F(PromoTest, ShowsAnUntappedPromotionAndOpensItsLinkOnce) {
  popup().playLink("");  // before any lists: nothing
  popup().showPopUp();
  EXPECT_FALSE(PopupShown());
  EXPECT_TRUE(engine->openedUrls().empty());

  popup().PromoLinks({"https://store.example.com/only"}, {server.Url("/pics/one.png")});
  // No frame has run since the links arrived. The request is remembered, and the popup opens
  // during Download's frames without a second call.
  popup().showPopUp();
  EXPECT_FALSE(PopupShown()) << "asked before the picture came";
  Download();
  EXPECT_TRUE(PopupShown()) << "shown once the picture the screen waits for is cached";
  EXPECT_EQ(popup().promoImage->sprite.name(), "one.png");

  engine->FindByPath("Canvas/Popup")->GetComponent<st::Button>()->Click();
  EXPECT_EQ(engine->openedUrls(), std::vector<std::string>{"https://store.example.com/only"});
  EXPECT_EQ(engine->prefs().GetInt("Imageclick_0"), 1);
  EXPECT_FALSE(PopupShown());
  popup().showPopUp();
  EXPECT_FALSE(PopupShown()) << "a tapped promotion does not come back";
  EXPECT_EQ(engine->openedUrls().size(), 1u);
}

TEST_F(PromoTest, TappedMarksAndCachedPicturesLastAcrossLaunches) {
  std::vector<std::string> pictures = {server.Url("/pics/p0.png"), server.Url("/pics/p1.png"),
                                       server.Url("/pics/p2.png")};
  std::vector<std::string> stores = {"https://s/0", "https://s/1", "https://s/2"};
  popup().PromoLinks(stores, pictures);
  Download();
  // Sets the same key that a tap sets to 1, which marks the three promotions without having to
  // pick and click each one.
  for (int i = 0; i < 3; ++i) engine->prefs().SetInt("Imageclick_" + std::to_string(i), 1);
  engine->Frame(kFrame);
  Open();  // the next launch
  // Download is not called in this launch, so the picks below rest on the pictures and marks kept
  // from the previous one.
  popup().PromoLinks(stores, pictures);
  engine->log().Clear();
  popup().showPopUp();
  auto count = [&](const char* line) {
    return std::count(engine->log().lines().begin(), engine->log().lines().end(), line);
  };
  EXPECT_EQ(count("Clicked"), 3) << "every promotion tapped: three picks, then it stops";
  EXPECT_FALSE(PopupShown());
  engine->log().Clear();
  popup().showPopUp();
  EXPECT_EQ(count("Clicked"), 1) << "the count only grows, so one pick ends the call now";
  EXPECT_EQ(Name(2), "p2.png");
}

TEST_F(PromoTest, PlayLinkBeforeAnyPickOpensTheFirstPromotion) {
  popup().PromoLinks({"market://details?id=first", "https://store.example.com/second"},
                     {server.Url("/pics/f.png"), server.Url("/pics/s.png")});
  popup().playLink("");
  EXPECT_EQ(engine->openedUrls(), std::vector<std::string>{"market://details?id=first"});
  // Lets the routines started by PromoLinks end before the fixture is taken down.
  Download();
}

}  // namespace
