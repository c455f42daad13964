// AudioDevice: where audio sources play: the sound card through SDL2 audio, opened the first
// time something plays, or a silent device headless. Both record what was played, so tests and
// the runner can see it. Holds the listener volume, which lasts across scene loads.
#pragma once

#include <SDL.h>

#include <atomic>
#include <cstdint>
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "host/audio/AudioClip.h"
#include "host/io/Asset.h"

namespace st {

// One sound started, as it was heard.
struct PlayedSound {
  std::string clip;  // the asset name: "sounds/click"
  float volume = 0;  // the source's volume times the listener volume: 0 while muted
  double time = 0;   // real seconds since the engine started
};

class AudioDevice {
 public:
  using VoiceId = uint64_t;  // 0 is none

  // A clip being mixed.
  struct Voice {
    VoiceId id = 0;
    Asset<AudioClip> clip;
    float volume = 1;
    double position = 0;  // sample frames of the clip played
    bool done = false;    // played to its end or stopped; dropped by the main thread
  };

  // `soundCard` false: silent, for the headless runner and tests.
  explicit AudioDevice(bool soundCard = false) : soundCard_(soundCard) {}
  ~AudioDevice();
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

  // 0 mutes everything, also sounds already playing; 1 as recorded. Read by the mixer thread.
  std::atomic<float> listenerVolume{1};

  // Starts a clip at `volume` (0 to 1) at real time `now`.
  VoiceId Play(const Asset<AudioClip>& clip, float volume, double now);
  void Stop(VoiceId voice);

  // The most recent sounds, oldest first; older ones are dropped past kKeptSounds.
  const std::deque<PlayedSound>& played() const { return played_; }
  void ClearPlayed() { played_.clear(); }
  static constexpr size_t kKeptSounds = 1000;

  bool soundCardOpen() const { return device_ != 0; }
  // Why the sound card could not open, once; empty otherwise. The game then plays silently.
  std::string TakeError() { return std::exchange(error_, {}); }

  // Adds the voices into `frames` frames of interleaved 16-bit stereo at `rate` frames per
  // second, scaled by `listener`; voices that reach their end are marked done.
  static void Mix(std::vector<Voice>& voices, float listener, int16_t* out, int frames, int rate);

 private:
  bool Open();
  static void Callback(void* self, Uint8* stream, int bytes);

  bool soundCard_;
  bool failed_ = false;
  std::string error_;
  SDL_AudioDeviceID device_ = 0;
  int rate_ = 0;  // the sound card's frames per second
  std::vector<Voice> voices_;  // shared with the mixer thread under the device lock
  VoiceId nextVoice_ = 1;
  std::deque<PlayedSound> played_;
};

}  // namespace st
