// Audio sources and music on the silent headless device: what is recorded, the listener volume,
// real-time playing, sounds that play when shown, music handed from scene to scene; the mixer
// the sound card uses (volume, pitch, loops, cross-fades); and the samples read from WAV files.
#include <gtest/gtest.h>
#include <stdlib.h>

#include "host/audio/AudioSource.h"
#include "host/audio/Music.h"
#include "tests/core/CoreTestSupport.h"

namespace st {
namespace {

using namespace std::string_literals;

class AudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(coretest::MustLoad(engine_, coretest::SceneFixture("audio_sources.json")));
    engine_.Frame(0.05f);
    engine_.audio().ClearPlayed();  // what played as the scene started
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

TEST_F(AudioTest, PlayOnAwakeWaitsForTheSceneToStartAndPlaysEachTimeTheObjectShows) {
  // Whistle played in the first frame (before SetUp cleared the record); the hidden Sting not.
  ASSERT_NO_FATAL_FAILURE(coretest::MustLoad(engine_, coretest::SceneFixture("audio_sources.json")));
  engine_.audio().ClearPlayed();
  SceneObject& sting = *engine_.FindByPath("Sting");
  sting.SetActive(true);
  engine_.FindByPath("Whistle")->SetActive(false);  // shown and hidden before the first frame
  engine_.Frame(0.05f);
  ASSERT_EQ(Played().size(), 1u);
  EXPECT_EQ(Played()[0].clip, "sounds/success");

  sting.SetActive(false);
  EXPECT_FALSE(Source("Sting").isPlaying());  // hiding stops it
  sting.SetActive(true);
  ASSERT_EQ(Played().size(), 2u);  // shown again: at once
  EXPECT_EQ(Played()[1].clip, "sounds/success");
}

TEST_F(AudioTest, ALoopPlaysUntilStoppedAndPitchShortensAClip) {
  AudioSource& loop = Source("Engine");
  loop.Play();
  engine_.Frame(1);
  EXPECT_TRUE(loop.isPlaying());
  loop.Stop();
  EXPECT_FALSE(loop.isPlaying());

  loop.loop = false;
  loop.Play();  // 0.1 s at pitch 2
  engine_.Frame(0.06f);
  EXPECT_FALSE(loop.isPlaying());
}

TEST_F(AudioTest, MusicGoesOnAcrossScenesOfTheSameLoopAndChangesWithTheNextScenesLoop) {
  EXPECT_EQ(engine_.audio().music(), "sounds/music_menu");
  ASSERT_NO_FATAL_FAILURE(coretest::MustLoad(engine_, coretest::SceneFixture("audio_sources.json")));
  engine_.Frame(0.05f);
  for (const PlayedSound& sound : Played()) EXPECT_FALSE(sound.music) << sound.clip;  // no restart

  ASSERT_NO_FATAL_FAILURE(
      coretest::MustLoad(engine_, coretest::SceneFixture("audio_music_level.json")));
  EXPECT_EQ(engine_.audio().music(), "sounds/music_level");
  ASSERT_FALSE(Played().empty());
  EXPECT_TRUE(Played().back().music);
  EXPECT_EQ(Played().back().clip, "sounds/music_level");

  engine_.FindByPath("Music")->GetComponent<Music>()->Stop();
  EXPECT_EQ(engine_.audio().music(), "");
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
    Mixer mixer;
    for (auto [value, volume] : c.voices) mixer.voices.push_back({1, Constant(value, 100, 22050), volume});
    // 22050 Hz clips at 44100 Hz: each clip frame fills two output frames.
    std::vector<int16_t> out(2 * 300, 1);
    mixer.Mix(c.listener, out.data(), 300, 44100);
    EXPECT_EQ(out[0], c.expected);
    EXPECT_EQ(out[2 * 199 + 1], c.expected);  // the right side too, to the clip's last frame
    EXPECT_EQ(out[2 * 200], 0);               // silence after it
    for (const auto& voice : mixer.voices) EXPECT_TRUE(voice.done);
  }
}

// A mono clip rising by `step` a frame from 0.
Asset<AudioClip> Ramp(size_t frames, int16_t step, int rate) {
  auto clip = std::make_shared<AudioClip>();
  clip->channels = 1;
  clip->sampleRate = rate;
  clip->bitsPerSample = 16;
  for (size_t i = 0; i < frames; ++i) clip->samples.push_back(static_cast<int16_t>(i * step));
  return {"sounds/ramp", clip};
}

TEST(AudioMixTest, PitchReadsTheClipFasterOrSlowerBetweenItsSamplesAndLoopsStartOver) {
  const struct {
    const char* what;
    float pitch;
    bool loop;
    std::vector<int16_t> left;  // the first output frames, left side
    bool done;
  } cases[] = {
      // Clip and card at the same rate: pitch 1 reads frame after frame.
      {"as recorded", 1, false, {0, 100, 200, 300, 0, 0}, true},
      {"an octave up skips every other frame", 2, false, {0, 200, 0, 0, 0, 0}, true},
      {"an octave down reads between frames", 0.5f, false, {0, 50, 100, 150, 200, 250}, false},
      {"a loop starts over", 1, true, {0, 100, 200, 300, 0, 100}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Mixer mixer;
    mixer.voices.push_back({1, Ramp(4, 100, 8000), 1, c.pitch, c.loop});
    std::vector<int16_t> out(2 * c.left.size());
    mixer.Mix(1, out.data(), static_cast<int>(c.left.size()), 8000);
    for (size_t i = 0; i < c.left.size(); ++i) EXPECT_EQ(out[2 * i], c.left[i]) << "frame " << i;
    EXPECT_EQ(mixer.voices[0].done, c.done);
  }
}

TEST(AudioMixTest, MusicLoopsAndCrossFadesIntoTheNextLoop) {
  Mixer mixer;
  const Asset<AudioClip> menu = Constant(1000, 30, 100);
  const Asset<AudioClip> level = Constant(-2000, 30, 100);
  std::vector<int16_t> out(2 * 100);

  mixer.PlayMusic(menu, 1, 0);  // no fade: at full volume at once
  mixer.Mix(1, out.data(), 100, 100);
  EXPECT_EQ(out[0], 1000);
  EXPECT_EQ(out[2 * 99], 1000);  // 100 frames of a 30-frame clip: it looped

  mixer.PlayMusic(menu, 0.5f, 0);  // the same loop: only its volume changes, it goes on
  EXPECT_FALSE(mixer.leaving.clip);
  mixer.Mix(1, out.data(), 1, 100);
  EXPECT_EQ(out[0], 500);

  mixer.PlayMusic(level, 1, 1);  // a one-second cross-fade at 100 frames a second
  mixer.Mix(1, out.data(), 50, 100);
  EXPECT_NEAR(mixer.music.gain, 0.5f, 0.02f);
  EXPECT_NEAR(mixer.leaving.gain, 0, 0.02f);  // the menu fell from 0.5 at the same rate
  mixer.Mix(1, out.data(), 60, 100);
  EXPECT_FALSE(mixer.leaving.clip);  // faded out and dropped
  EXPECT_EQ(out[2 * 59], -2000);

  mixer.PlayMusic(menu, 1, 1);
  mixer.Mix(1, out.data(), 20, 100);
  mixer.PlayMusic(level, 1, 1);  // asked back while fading out: it comes back from where it is
  EXPECT_NEAR(mixer.music.gain, 0.8f, 0.02f);
  EXPECT_TRUE(mixer.music.clip == level);

  mixer.StopMusic(0);
  mixer.Mix(1, out.data(), 100, 100);
  EXPECT_FALSE(mixer.music.clip);
  EXPECT_FALSE(mixer.leaving.clip);
  EXPECT_EQ(out[2 * 99], 0);
}

std::string Little(uint32_t value, int bytes) {
  std::string out;
  for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xff);
  return out;
}

// A WAV file of 8000 frames a second holding `data`.
std::string Wav(uint16_t channels, uint16_t bits, const std::string& data) {
  const uint32_t frame = channels * bits / 8u;
  std::string format = Little(1, 2) + Little(channels, 2) + Little(8000, 4) +
                       Little(8000 * frame, 4) + Little(frame, 2) + Little(bits, 2);
  std::string chunks = "fmt "s + Little(16, 4) + format + "data" +
                       Little(static_cast<uint32_t>(data.size()), 4) + data;
  return "RIFF" + Little(static_cast<uint32_t>(4 + chunks.size()), 4) + "WAVE" + chunks;
}

TEST(AudioClipSamplesTest, EverySampleSizeBecomesSixteenBits) {
  const struct {
    const char* file;
    uint16_t channels, bits;
    std::string data;
    std::vector<int16_t> samples;
  } cases[] = {
      {"eight.wav", 1, 8, "\x80\xff\x00"s, {0, 127 << 8, -32768}},
      {"sixteen.wav", 2, 16, Little(1234, 2) + Little(0x8000, 2), {1234, -32768}},
      {"twentyfour.wav", 1, 24, "\x11\x34\x12"s, {0x1234}},
      {"thirtytwo.wav", 1, 32, "\x00\x00\xcc\xed"s, {static_cast<int16_t>(0xedcc)}},
  };
  coretest::TempDir dir;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    auto clip = AudioClip::Load(dir.Write(c.file, Wav(c.channels, c.bits, c.data)), c.file);
    ASSERT_TRUE(clip) << clip.error();
    EXPECT_EQ((*clip)->samples, c.samples);
    EXPECT_EQ((*clip)->frames(), c.samples.size() / c.channels);
  }
}

// A music loop is read from its file as it plays, and sounds as it would held whole: the same
// output across its loop's seam, at a pitch that reads between frames, and silence (no crash)
// where its file was cut short after loading.
TEST(AudioClipSamplesTest, ALongClipStreamsFromItsFileAndSoundsAsIfHeldWhole) {
  const struct {
    const char* file;
    uint16_t channels, bits;
  } cases[] = {{"mono16.wav", 1, 16}, {"stereo16.wav", 2, 16}, {"stereo24.wav", 2, 24}};
  const size_t frames = static_cast<size_t>(AudioClip::kStreamedFrom + 1) * 8000;
  coretest::TempDir dir;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    std::string data;
    std::vector<int16_t> expected;  // what the held clip would keep
    for (size_t i = 0; i < frames * c.channels; ++i) {
      const auto value = static_cast<int16_t>((i * 7919) % 50000 - 25000);
      expected.push_back(value);
      data += (c.bits == 24 ? "\x5a"s : ""s) + Little(static_cast<uint16_t>(value), 2);
    }
    const auto file = dir.Write(c.file, Wav(c.channels, c.bits, data));
    auto loaded = AudioClip::Load(file, c.file);
    ASSERT_TRUE(loaded) << loaded.error();
    const Asset<AudioClip> streamed{"sounds/long", *loaded};
    EXPECT_TRUE(streamed->streamed());
    EXPECT_TRUE(streamed->samples.empty()) << "not held";
    EXPECT_EQ(streamed->frames(), frames);
    auto whole = std::make_shared<AudioClip>();
    whole->channels = c.channels;
    whole->sampleRate = 8000;
    whole->samples = expected;
    const Asset<AudioClip> held{"sounds/held", whole};

    // Mixed as the sound card asks, a buffer at a time, on past the loop's end.
    auto mix = [](Mixer& mixer, int rate, size_t total) {
      std::vector<int16_t> out(2 * total);
      for (size_t at = 0; at < total; at += 1024)
        mixer.Mix(1, out.data() + 2 * at, static_cast<int>(std::min<size_t>(1024, total - at)), rate);
      return out;
    };
    Mixer fromFile, fromMemory;
    fromFile.PlayMusic(streamed, 1, 0);
    fromMemory.PlayMusic(held, 1, 0);
    EXPECT_EQ(mix(fromFile, 8000, frames + 3000), mix(fromMemory, 8000, frames + 3000)) << "music";
    fromFile.voices.push_back({1, streamed, 1, 1.37f, false, 0, false, ClipWindow::For(*streamed)});
    fromMemory.voices.push_back({1, held, 1, 1.37f, false, 0, false, ClipWindow::For(*held)});
    fromFile.StopMusic(0);
    fromMemory.StopMusic(0);
    EXPECT_EQ(mix(fromFile, 11025, 2 * frames), mix(fromMemory, 11025, 2 * frames)) << "a voice at a pitch";
    EXPECT_TRUE(fromFile.voices[0].done);

    std::filesystem::resize_file(file, file_size(file) - data.size() / 2);
    Mixer cut;
    cut.PlayMusic(streamed, 1, 0);
    const std::vector<int16_t> out = mix(cut, 8000, frames);
    EXPECT_EQ(out[2 * (frames - 1)], 0) << "silent past the end of what is left";
  }
}

}  // namespace
}  // namespace st
