// The host component types as scene files name them, and the asset files they load.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <functional>
#include <stdexcept>

#include "host/anim/Animation.h"
#include "host/anim/Animator.h"
#include "host/audio/AudioSource.h"
#include "host/core/Engine.h"
#include "host/physics/CharacterController.h"
#include "host/physics/Colliders.h"
#include "host/physics/Rigidbody.h"
#include "host/reflect/TypeRegistry.h"
#include "host/render/Camera.h"
#include "host/render/MeshRenderer.h"
#include "host/ui/Button.h"
#include "host/ui/Canvas.h"
#include "host/ui/Image.h"
#include "host/ui/Text.h"
#include "tests/core/CoreTestSupport.h"

namespace st {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

// The target of the fixture scenes' button bindings.
class ClickCounter : public Component {
 public:
  ST_COMPONENT(ClickCounter)
  static void Describe(Fields<ClickCounter>& f) {
    // The names by which a scene's button binding calls these; Count takes no argument, Add takes
    // one number. `clicks` is not described, so a scene cannot set it and it starts at 0.
    f.Operation("Count", &ClickCounter::Count).Operation("Add", &ClickCounter::Add);
  }
  void Count() { ++clicks; }
  void Add(int amount) { clicks += amount; }
  int clicks = 0;
};

std::string ScenePath(const char* file) { return std::string(SMASHTOWN_TEST_SCENES) + "/" + file; }

class HostComponentsTest : public ::testing::Test {
 protected:
  void SetUp() override { Types().Register<ClickCounter>(); }

  void LoadComponentsScene() {
    auto loaded = engine_.LoadSceneNow(ScenePath("host_components.json"));
    ASSERT_TRUE(loaded) << loaded.error();
  }
  template <typename C>
  C& Get(const char* path) {
    // Throws where a test would use ASSERT, because ASSERT can only return from a void function
    // and this one has a reference to give.
    SceneObject* object = engine_.FindByPath(path);
    if (!object || !object->GetComponent<C>())
      throw std::runtime_error(std::string(path) + " has no " + std::string(C::kTypeName));
    return *object->GetComponent<C>();
  }

  static EngineOptions Options() {
    return coretest::ContentOptions();
  }

  Engine engine_{Options()};
};

// One field read through its C++ member: the value on `object` and the one on "Defaults".
struct FieldRow {
  std::string object;
  std::string label;
  // Hides the component and member types, so that rows for different kinds of field fit in one
  // array.
  std::function<Json(const SceneObject&)> read;
  Json set;
  Json unset;
};

// C is named by the caller, while V and Owner are deduced from the member pointer. Owner is apart
// from C because a pointer to an inherited member has the base class's type, even when written
// through the derived class.
template <typename C, typename V, typename Owner>
FieldRow Row(const char* object, const char* name, V Owner::*member, Json set, Json unset) {
  return {object, std::string(C::kTypeName) + "." + name,
          [member](const SceneObject& at) -> Json {
            const C* component = at.GetComponent<C>();
            // The value is compared in its saved form, so an asset reads as "@asset:sounds/click"
            // and not as a pointer. A missing component gives a text that matches no row's value,
            // so that row fails and the others still run.
            return component ? FieldTraits<V>::Save(component->*member) : Json("no component");
          },
          std::move(set), std::move(unset)};
}

TEST_F(HostComponentsTest, EveryFieldReadsBackAndOmittedFieldsKeepTheirDefaults) {
  LoadComponentsScene();
  const Json none = nullptr;
  const Json zero3 = {0, 0, 0};
  const Json white = {1, 1, 1, 1};
  const Json noRect = {0, 0, 0, 0};
  // In each row the set value differs from the default, so a field that was never read from the
  // scene cannot pass by chance; keep that when adding rows. The first row is written by hand
  // because enabled() is a function, and Row takes a pointer to a data member.
  const FieldRow rows[] = {
      {"Crate", "BoxCollider enabled",
       [](const SceneObject& at) { return Json(at.GetComponent<BoxCollider>()->enabled()); }, false,
       true},
      Row<BoxCollider>("Crate", "center", &BoxCollider::center, {0, 0.5, 0}, zero3),
      Row<BoxCollider>("Crate", "size", &BoxCollider::size, {2, 1, 3}, {1, 1, 1}),
      Row<BoxCollider>("Crate", "isTrigger", &BoxCollider::isTrigger, true, false),
      Row<SphereCollider>("Ball", "center", &SphereCollider::center, {0, 1, 0}, zero3),
      Row<SphereCollider>("Ball", "radius", &SphereCollider::radius, 2, 0.5),
      Row<CapsuleCollider>("Pill", "radius", &CapsuleCollider::radius, 0.25, 0.5),
      Row<CapsuleCollider>("Pill", "height", &CapsuleCollider::height, 1.5, 2),
      Row<CapsuleCollider>("Pill", "direction", &CapsuleCollider::direction, 2, 1),
      Row<Rigidbody>("Crate", "mass", &Rigidbody::mass, 2.5, 1),
      Row<Rigidbody>("Crate", "isKinematic", &Rigidbody::isKinematic, true, false),
      Row<Rigidbody>("Crate", "useGravity", &Rigidbody::useGravity, false, true),
      Row<Rigidbody>("Crate", "freezeRotation", &Rigidbody::freezeRotation, true, false),
      Row<Rigidbody>("Crate", "velocity", &Rigidbody::velocity, {1, 2, 3}, zero3),
      Row<Rigidbody>("Crate", "angularVelocity", &Rigidbody::angularVelocity, {0, 1.5, 0}, zero3),
      Row<CharacterController>("Player", "center", &CharacterController::center, {0, 1, 0}, zero3),
      Row<CharacterController>("Player", "radius", &CharacterController::radius, 0.4, 0.5),
      Row<CharacterController>("Player", "height", &CharacterController::height, 1.8, 2),
      Row<CharacterController>("Player", "slopeLimit", &CharacterController::slopeLimit, 30, 45),
      Row<CharacterController>("Player", "stepOffset", &CharacterController::stepOffset, 0.5, 0.3),
      Row<CharacterController>("Player", "skinWidth", &CharacterController::skinWidth, 0.02, 0.08),
      Row<Animator>("Player", "controller", &Animator::controller, "@asset:animators/creature",
                    none),
      Row<Animation>("Creature", "clips", &Animation::clips, Json::array({"@asset:clips/idle"}),
                     Json::array()),
      Row<Animation>("Creature", "playAutomatically", &Animation::playAutomatically, false, true),
      Row<AudioSource>("Crate", "clip", &AudioSource::clip, "@asset:sounds/click", none),
      Row<AudioSource>("Crate", "volume", &AudioSource::volume, 0.25, 1),
      Row<Camera>("Eye", "fieldOfView", &Camera::fieldOfView, 40, 60),
      Row<Camera>("Eye", "near", &Camera::near, 0.1, 0.3),
      Row<Camera>("Eye", "far", &Camera::far, 500, 1000),
      Row<Camera>("Eye", "viewport", &Camera::viewport, {0.5, 0, 0.5, 1}, {0, 0, 1, 1}),
      Row<MeshRenderer>("Crate", "mesh", &MeshRenderer::mesh, "cylinder", "cube"),
      Row<MeshRenderer>("Crate", "color", &MeshRenderer::color, {1, 0, 0, 0.5}, white),
      Row<MeshRenderer>("Crate", "texture", &MeshRenderer::texture, "@asset:textures/white", none),
      Row<Canvas>("Canvas", "referenceResolution", &Canvas::referenceResolution, {1920, 1080},
                  {1280, 720}),
      Row<Text>("Canvas/Score", "text", &Text::text, "Score: 0", ""),
      Row<Text>("Canvas/Score", "fontSize", &Text::fontSize, 32, 14),
      Row<Text>("Canvas/Score", "color", &Text::color, {0, 0, 0, 1}, white),
      Row<Text>("Canvas/Score", "rect", &Text::rect, {10, 20, 300, 40}, noRect),
      Row<Image>("Canvas/Health", "sprite", &Image::sprite, "@asset:textures/white", none),
      Row<Image>("Canvas/Health", "color", &Image::color, {0, 1, 0, 1}, white),
      Row<Image>("Canvas/Health", "fillAmount", &Image::fillAmount, 0.5, 1),
      Row<Image>("Canvas/Health", "rect", &Image::rect, {10, 70, 200, 20}, noRect),
      Row<Button>("Canvas/Locked", "interactable", &Button::interactable, false, true),
      Row<Button>("Canvas/Play", "onClick", &Button::onClick,
                  Json::array({"@Game:ClickCounter.Count", "@Game:ClickCounter.Add"}),
                  Json::array()),
  };
  const SceneObject* defaults = engine_.FindByPath("Defaults");
  ASSERT_NE(defaults, nullptr);
  for (const FieldRow& row : rows) {
    SCOPED_TRACE(row.object + " " + row.label);
    const SceneObject* object = engine_.FindByPath(row.object);
    ASSERT_NE(object, nullptr);
    const Json set = row.read(*object), unset = row.read(*defaults);
    EXPECT_TRUE(set == row.set) << "set: " << set.dump() << ", want " << row.set.dump();
    EXPECT_TRUE(unset == row.unset) << "default: " << unset.dump() << ", want " << row.unset.dump();
  }
}

TEST_F(HostComponentsTest, BrokenSceneFailsNamingWhereAndWhy) {
  // Each case lists what a scene's author needs to find the mistake: the object by path, the
  // component, the field, with its index where it is a list, and the bad value.
  const struct {
    const char* file;
    std::vector<std::string> mentions;
  } cases[] = {
      {"host_missing_asset.json",
       {"object \"Speaker\"", "component AudioSource", "field \"clip\"", "sounds/nope.wav"}},
      {"host_bad_mesh.json",
       {"object \"Crate\"", "component MeshRenderer", "field \"mesh\"",
        "one of cube, sphere, capsule, cylinder, plane", "\"cone\""}},
      {"host_unknown_operation.json",
       {"object \"Canvas/Play\"", "component Button", "field \"onClick[0]\"",
        "ClickCounter has no operation \"Explode\""}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    auto loaded = engine_.LoadSceneNow(ScenePath(c.file));
    ASSERT_FALSE(loaded);
    EXPECT_NE(loaded.error().find(ScenePath(c.file)), std::string::npos) << loaded.error();
    for (const std::string& mention : c.mentions)
      EXPECT_NE(loaded.error().find(mention), std::string::npos)
          << "no " << mention << " in: " << loaded.error();
  }
}

TEST_F(HostComponentsTest, ButtonCallsItsHandlersOnlyWhenInteractableAndEnabled) {
  LoadComponentsScene();
  int& clicks = Get<ClickCounter>("Game").clicks;
  Button& play = Get<Button>("Canvas/Play");

  play.Click();
  EXPECT_EQ(clicks, 1 + 5);  // Count, then Add with its argument
  Get<Button>("Canvas/Locked").Click();
  // Either switch alone has to stop the handlers: first interactable is off while the button is
  // enabled, then interactable is back on and the component is disabled. The count stays at 6
  // throughout.
  play.interactable = false;
  play.Click();
  play.interactable = true;
  play.SetEnabled(false);
  play.Click();
  EXPECT_EQ(clicks, 6);

  play.SetEnabled(true);
  ClickCounter& other = engine_.CreateObject("Other").AddComponent<ClickCounter>();
  play.AddListener({&other, "Add", 10});
  // The argument is left empty although the bound Add has one: a listener is found by its target
  // and operation. Count on Game and Add on Other each share just one of the two and must survive,
  // so the click adds 1 here and 10 there.
  play.RemoveListener({&Get<ClickCounter>("Game"), "Add", {}});
  play.Click();
  EXPECT_EQ(clicks, 6 + 1);     // Game's Add is gone, its Count stays
  EXPECT_EQ(other.clicks, 10);  // and so does the same operation on another target
}

TEST_F(HostComponentsTest, FillAmountStaysWithinZeroToOne) {
  LoadComponentsScene();
  Image& image = Get<Image>("Canvas/Overfull");
  EXPECT_EQ(image.fillAmount, 1);  // loaded as 1.5
  // The setter clamps: -0.5 becomes 0, 3 becomes 1, and 0.25 lies within the range and is kept.
  // The check above covers loading, which has to clamp as well.
  const struct { float set, reads; } cases[] = {{-0.5f, 0}, {0.25f, 0.25f}, {3, 1}};
  for (const auto& c : cases) {
    image.SetFillAmount(c.set);
    EXPECT_EQ(image.fillAmount, c.reads) << "set " << c.set;
  }
}

TEST_F(HostComponentsTest, ContentAssetsReadTheirHeaders) {
  AssetCache& assets = engine_.assets();
  auto sound = assets.Load<AudioClip>("sounds/click");
  ASSERT_TRUE(sound) << sound.error();
  EXPECT_EQ((*sound)->channels, 1);
  EXPECT_EQ((*sound)->sampleRate, 22050);
  EXPECT_EQ((*sound)->bitsPerSample, 16);
  // A WAV file's length follows from its data size: at 22050 frames a second and 2 bytes a frame,
  // 0.1 s is 2205 frames or 4410 bytes.
  EXPECT_FLOAT_EQ((*sound)->length, 0.1f);

  auto texture = assets.Load<Texture>("textures/white");
  ASSERT_TRUE(texture) << texture.error();
  EXPECT_EQ((*texture)->width, 4);
  EXPECT_EQ((*texture)->height, 4);

  auto clip = assets.Load<AnimationClip>("clips/idle");
  ASSERT_TRUE(clip) << clip.error();
  EXPECT_EQ((*clip)->length, 1);
  EXPECT_EQ((*clip)->wrap, WrapMode::Loop);

  auto controller = assets.Load<AnimatorController>("animators/creature");
  ASSERT_TRUE(controller) << controller.error();
  EXPECT_EQ((*controller)->layers.size(), 1u);
}

// ---- asset files written byte by byte ----

std::string Little(uint32_t value, int bytes) {
  std::string out;
  // Lowest byte first, as WAV stores its numbers: Little(8000, 4) gives 40 1f 00 00. At most 4
  // bytes may be asked for, since shifting a uint32_t by 32 or more is undefined.
  for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xff);
  return out;
}

std::string Big32(uint32_t value) {
  // PNG stores its numbers highest byte first: Big32(13) gives 00 00 00 0d.
  return {static_cast<char>(value >> 24), static_cast<char>((value >> 16) & 0xff),
          static_cast<char>((value >> 8) & 0xff), static_cast<char>(value & 0xff)};
}

std::string WavChunk(const std::string& id, const std::string& body) {
  // The size counts the body only, while chunks start at even offsets: "odd" is written with size
  // 3 but takes 4 bytes. The s suffix matters, as a plain "\0" would convert to an empty string
  // and add nothing.
  return id + Little(static_cast<uint32_t>(body.size()), 4) + body +
         (body.size() % 2 ? "\0"s : ""s);
}

std::string WavFormat(uint16_t tag, uint16_t channels, uint32_t rate, uint16_t bits,
                      const std::string& extra = "") {
  // Bytes for one sample of every channel. Stereo at 8 bits gives 2, and at 8000 frames a second a
  // byte rate of 16000. The fixed fields come to 16 bytes; `extra` follows them and is counted in
  // the chunk size.
  const uint32_t frame = channels * bits / 8;
  return WavChunk("fmt ", Little(tag, 2) + Little(channels, 2) + Little(rate, 4) +
                              Little(rate * frame, 4) + Little(frame, 2) + Little(bits, 2) + extra);
}

std::string Wav(const std::string& chunks) {
  return "RIFF" + Little(static_cast<uint32_t>(4 + chunks.size()), 4) + "WAVE" + chunks;
}

std::string Png(uint32_t width, uint32_t height, const std::string& type = "IHDR") {
  // The signature and one header chunk, with zero in the place of the checksum and no image data
  // after it. The 13 counts width, height and five more bytes; these need the explicit length
  // because the literal holds zero bytes, at which a plain C string would end.
  return "\x89PNG\r\n\x1a\n"s + Big32(13) + type + Big32(width) + Big32(height) +
         std::string("\x08\x06\0\0\0", 5) + Big32(0);
}

class AssetFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the real name over the X's, so it needs a string it may change. The directory
    // belongs to one test, and TearDown deletes it with all it holds.
    std::string dir = (fs::temp_directory_path() / "smashtown-assets-XXXXXX").string();
    ASSERT_NE(mkdtemp(dir.data()), nullptr);
    dir_ = dir;
  }
  void TearDown() override { fs::remove_all(dir_); }

  fs::path Write(const std::string& name, const std::string& bytes) const {
    fs::path file = dir_ / name;
    // Binary mode keeps line-ending bytes as they are, and the temporary stream is closed by the
    // end of the statement, so the caller can load the file at once.
    std::ofstream(file, std::ios::binary) << bytes;
    return file;
  }

  fs::path dir_;
};

// Gives the loaders of different asset types one signature for the table of bad files. A load that
// succeeds returns an empty text, in which neither the file name nor the reason is found, so the
// case fails.
template <typename T>
std::string ErrorOf(const fs::path& file) {
  auto loaded = T::Load(file, "test");
  return loaded ? "" : loaded.error();
}

TEST_F(AssetFileTest, WavChunksAreWalkedPastOthersAndTheirPadding) {
  // An odd-sized chunk first, and a format chunk with the 2-byte extension size.
  const std::string samples(16000, '\x80');
  // "odd" has three bytes and a pad byte. A reader that did not skip the pad would look for the
  // format chunk one byte too early and miss it.
  fs::path file =
      Write("stereo.wav", Wav(WavChunk("LIST", "odd") + WavFormat(1, 2, 8000, 8, Little(0, 2)) +
                              WavChunk("data", samples)));
  auto clip = AudioClip::Load(file, "stereo");
  ASSERT_TRUE(clip) << clip.error();
  EXPECT_EQ((*clip)->channels, 2);
  EXPECT_EQ((*clip)->sampleRate, 8000);
  EXPECT_EQ((*clip)->bitsPerSample, 8);
  // 16000 bytes at 2 bytes a frame are 8000 frames, one second at this rate.
  EXPECT_FLOAT_EQ((*clip)->length, 1);
}

TEST_F(AssetFileTest, BadContentFailsNamingTheFile) {
  const std::string pcm = WavFormat(1, 1, 22050, 16);
  // Some cases pin down which check speaks: typo.json has no "length" either, yet the unknown key
  // is what gets reported. short.png is cut after 20 bytes, past the IHDR name and the width, so
  // finding the name is not enough. cut.wav claims 1000 data bytes and has 4.
  const struct {
    const char* file;
    std::string bytes;
    std::function<std::string(const fs::path&)> load;
    const char* reason;
  } cases[] = {
      {"text.wav", "hello there, not a sound", ErrorOf<AudioClip>, "not a WAV file"},
      {"nodata.wav", Wav(pcm), ErrorOf<AudioClip>, "no \"data\" chunk"},
      {"nofmt.wav", Wav(WavChunk("data", "\0\0"s)), ErrorOf<AudioClip>, "no \"fmt \" chunk"},
      {"float.wav", Wav(WavFormat(3, 1, 22050, 32) + WavChunk("data", "\0\0\0\0"s)),
       ErrorOf<AudioClip>, "only uncompressed PCM"},
      {"twelve.wav", Wav(WavFormat(1, 1, 22050, 12) + WavChunk("data", "\0\0"s)),
       ErrorOf<AudioClip>, "unsupported sample size of 12 bits"},
      {"cut.wav", Wav(pcm + "data" + Little(1000, 4) + "\0\0\0\0"s), ErrorOf<AudioClip>,
       "\"data\" chunk runs past the end"},
      {"gif.png", "GIF89a", ErrorOf<Texture>, "not a PNG file"},
      {"noheader.png", Png(4, 4, "IDAT"), ErrorOf<Texture>, "does not begin with an IHDR"},
      {"short.png", Png(4, 4).substr(0, 20), ErrorOf<Texture>, "does not begin with an IHDR"},
      {"empty.png", Png(0, 4), ErrorOf<Texture>, "0 by 4 pixels"},
      {"broken.json", "{\"length\": ", ErrorOf<AnimationClip>, "parse error"},
      {"nolength.json", R"({"wrap": "loop"})", ErrorOf<AnimationClip>, "\"length\" must be"},
      {"backwards.json", R"({"length": -1})", ErrorOf<AnimationClip>, "\"length\" must be"},
      {"bounce.json", R"({"length": 1, "wrap": "bounce"})", ErrorOf<AnimationClip>,
       "\"wrap\" must be one of once, loop, clamp, pingpong; got \"bounce\""},
      {"typo.json", R"({"lenght": 1})", ErrorOf<AnimationClip>, "unknown key \"lenght\""},
      {"nolayers.json", R"({"states": []})", ErrorOf<AnimatorController>, "\"layers\" list"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    const fs::path file = Write(c.file, c.bytes);
    const std::string error = c.load(file);
    // Both are wanted: the path says which file to mend, and the reason keeps a case from passing
    // on some other error.
    EXPECT_NE(error.find(file.string()), std::string::npos) << error;
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace st
