// Audio sources on the silent headless device: what is recorded, the listener volume, real-time
// playing; the mixer the sound card uses; and the samples read from WAV files.
#include <gtest/gtest.h>
#include <stdlib.h>

#include "host/audio/AudioSource.h"
#include "tests/core/CoreTestSupport.h"

namespace st {
namespace {

using namespace std::string_literals;

class AudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(coretest::MustLoad(engine_, coretest::SceneFixture("audio_sources.json")));
    engine_.Frame(0.05f);
  }
  static EngineOptions Options() {
    return coretest::ContentOptions();
  }
  AudioSource& Source(const char* path) {
    return *engine_.FindByPath(path)->GetComponent<AudioSource>();
  }
  const std::deque<PlayedSound>& Played() { return engine_.audio().played(); }

  Engine engine_{Options()};
};

TEST_F(AudioTest, PlayIsRecordedAndLastsTheClipInRealTimeEvenWhileFrozen) {
  AudioSource& speaker = Source("Speaker");
  speaker.Play();
  ASSERT_EQ(Played().size(), 1u);
  EXPECT_EQ(Played()[0].clip, "sounds/click");
  EXPECT_FLOAT_EQ(Played()[0].volume, 0.8f);
  EXPECT_DOUBLE_EQ(Played()[0].time, engine_.time().unscaledTime);
  EXPECT_TRUE(speaker.isPlaying());

  engine_.SetTimeScale(0);  // the click is 0.1 s long; the game's clock stands still
  engine_.Frame(0.05f);
  EXPECT_TRUE(speaker.isPlaying());
  engine_.Frame(0.05f);
  EXPECT_FALSE(speaker.isPlaying());
}

TEST_F(AudioTest, PlayReplacesStopEndsAndOneShotsPlayOver) {
  AudioSource& speaker = Source("Speaker");
  speaker.Play();
  engine_.Frame(0.05f);
  speaker.Play();  // from the start again
  engine_.Frame(0.08f);
  EXPECT_TRUE(speaker.isPlaying());
  speaker.Stop();
  EXPECT_FALSE(speaker.isPlaying());

  speaker.PlayOneShot(speaker.clip, 0.5f);
  EXPECT_FALSE(speaker.isPlaying());  // one-shots are not the source's clip
  ASSERT_EQ(Played().size(), 3u);
  EXPECT_FLOAT_EQ(Played()[2].volume, 0.4f);

  Source("Off").Play();  // disabled: nothing plays
  speaker.clip = {};
  speaker.Play();  // no clip: nothing plays
  EXPECT_EQ(Played().size(), 3u);
}

TEST_F(AudioTest, ListenerVolumeZeroRecordsSilenceAndOutlastsASceneLoad) {
  engine_.audio().listenerVolume = 0;
  ASSERT_NO_FATAL_FAILURE(coretest::MustLoad(engine_, coretest::SceneFixture("audio_sources.json")));
  Source("Speaker").Play();
  ASSERT_EQ(Played().size(), 1u);
  EXPECT_EQ(Played()[0].volume, 0);
  EXPECT_TRUE(Source("Speaker").isPlaying());  // muted, not stopped

  engine_.audio().listenerVolume = 0.5f;
  Source("Speaker").Play();
  EXPECT_FLOAT_EQ(Played()[1].volume, 0.4f);
}

TEST(AudioDeviceTest, TheSoundCardOpensOnTheFirstSoundOrPlaysSilentlyAndSaysWhy) {
  const struct {
    const char* driver;
    bool opens;
  } cases[] = {{"dummy", true}, {"no-such-driver", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.driver);
    setenv("SDL_AUDIODRIVER", c.driver, 1);
    AssetCache assets(SMASHTOWN_CONTENT_DIR);
    AudioDevice device(/*soundCard=*/true);
    EXPECT_FALSE(device.soundCardOpen());
    auto click = *assets.Load<AudioClip>("sounds/click");
    const AudioDevice::VoiceId voice = device.Play(click, 1, 0);
    EXPECT_EQ(device.soundCardOpen(), c.opens);
    EXPECT_EQ(device.TakeError().empty(), c.opens);
    EXPECT_EQ(device.TakeError(), "");  // said once
    device.Stop(voice);
    device.Play(click, 0.5f, 1);
    EXPECT_EQ(device.played().size(), 2u);  // recorded either way
  }
  unsetenv("SDL_AUDIODRIVER");
}

// A clip of `frames` frames of one sample value, mono, at `rate`.
Asset<AudioClip> Constant(int16_t value, size_t frames, int rate) {
  auto clip = std::make_shared<AudioClip>();
  clip->channels = 1;
  clip->sampleRate = rate;
  clip->bitsPerSample = 16;
  clip->samples.assign(frames, value);
  return {"sounds/test", clip};
}

TEST(AudioMixTest, VoicesAreScaledSummedClampedAndEnded) {
  const struct {
    const char* what;
    std::vector<std::pair<int16_t, float>> voices;  // sample value, voice volume
    float listener;
    int16_t expected;
  } cases[] = {
      {"one voice at half volume", {{1000, 0.5f}}, 1, 500},
      {"two voices add", {{1000, 1}, {-300, 1}}, 1, 700},
      {"loud voices clamp", {{30000, 1}, {30000, 1}}, 1, 32767},
      {"the listener mutes", {{1000, 1}}, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<AudioDevice::Voice> voices;
    for (auto [value, volume] : c.voices)
      voices.push_back({1, Constant(value, 100, 22050), volume, 0, false});
    // 22050 Hz clips at 44100 Hz: each clip frame fills two output frames.
    std::vector<int16_t> out(2 * 300, 1);
    AudioDevice::Mix(voices, c.listener, out.data(), 300, 44100);
    EXPECT_EQ(out[0], c.expected);
    EXPECT_EQ(out[2 * 199 + 1], c.expected);  // the right side too, to the clip's last frame
    EXPECT_EQ(out[2 * 200], 0);               // silence after it
    for (const auto& voice : voices) EXPECT_TRUE(voice.done);
  }
}

TEST(AudioClipSamplesTest, EverySampleSizeBecomesSixteenBits) {
  auto little = [](uint32_t value, int bytes) {
    std::string out;
    for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xff);
    return out;
  };
  auto wav = [&](uint16_t channels, uint16_t bits, const std::string& data) {
    const uint32_t frame = channels * bits / 8u;
    std::string format = little(1, 2) + little(channels, 2) + little(8000, 4) +
                         little(8000 * frame, 4) + little(frame, 2) + little(bits, 2);
    std::string chunks = "fmt "s + little(16, 4) + format + "data" +
                         little(static_cast<uint32_t>(data.size()), 4) + data;
    return "RIFF" + little(static_cast<uint32_t>(4 + chunks.size()), 4) + "WAVE" + chunks;
  };
  const struct {
    const char* file;
    uint16_t channels, bits;
    std::string data;
    std::vector<int16_t> samples;
  } cases[] = {
      {"eight.wav", 1, 8, "\x80\xff\x00"s, {0, 127 << 8, -32768}},
      {"sixteen.wav", 2, 16, little(1234, 2) + little(0x8000, 2), {1234, -32768}},
      {"twentyfour.wav", 1, 24, "\x11\x34\x12"s, {0x1234}},
      {"thirtytwo.wav", 1, 32, "\x00\x00\xcc\xed"s, {static_cast<int16_t>(0xedcc)}},
  };
  coretest::TempDir dir;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    auto clip = AudioClip::Load(dir.Write(c.file, wav(c.channels, c.bits, c.data)), c.file);
    ASSERT_TRUE(clip) << clip.error();
    EXPECT_EQ((*clip)->samples, c.samples);
    EXPECT_EQ((*clip)->frames(), c.samples.size() / c.channels);
  }
}

}  // namespace
}  // namespace st
