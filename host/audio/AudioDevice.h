// AudioDevice: where audio sources and the music play: the sound card through SDL2 audio,
// opened the first time something plays, or a silent device headless. Both record what was
// played, so tests and the runner can see it. Holds the listener volume and the music channel,
// which last across scene loads, so one scene's music cross-fades into the next one's.
#pragma once

#include <SDL.h>

#include <atomic>
#include <cstdint>
#include <deque>
#include <string>
#include <utility>

#include "host/audio/Mixer.h"

namespace st {

// One sound started, as it was heard.
struct PlayedSound {
  std::string clip;    // the asset name: "sounds/click"
  float volume = 0;    // the source's volume times the listener volume: 0 while muted
  double time = 0;     // real seconds since the engine started
  bool music = false;  // started on the music channel
};

class AudioDevice {
 public:
  using VoiceId = st::VoiceId;

  // `soundCard` false: silent, for the headless runner and tests.
  explicit AudioDevice(bool soundCard = false) : soundCard_(soundCard) {}
  ~AudioDevice();
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

  // 0 mutes everything, also sounds and music already playing; 1 as recorded. Read by the
  // mixer thread.
  std::atomic<float> listenerVolume{1};

  // Starts a clip at `volume` (0 to 1) and `pitch` (playback speed) at real time `now`.
  VoiceId Play(const Asset<AudioClip>& clip, float volume, double now, float pitch = 1,
               bool loop = false);
  void Stop(VoiceId voice);

  // Cross-fades the music channel to `clip`, looping, over `fadeSeconds` (see
  // Mixer::PlayMusic); the loop already playing goes on where it is.
  void PlayMusic(const Asset<AudioClip>& clip, float volume, float fadeSeconds, double now);
  void StopMusic(float fadeSeconds);
  // The asset name of the loop the music channel plays or fades in; empty for none.
  const std::string& music() const { return music_; }

  // The most recent sounds, oldest first; older ones are dropped past kKeptSounds.
  const std::deque<PlayedSound>& played() const { return played_; }
  void ClearPlayed() { played_.clear(); }
  static constexpr size_t kKeptSounds = 1000;

  bool soundCardOpen() const { return device_ != 0; }
  // Why the sound card could not open, once; empty otherwise. The game then plays silently.
  std::string TakeError() { return std::exchange(error_, {}); }

 private:
  bool Open();
  void Record(const Asset<AudioClip>& clip, float volume, double now, bool music);
  static void Callback(void* self, Uint8* stream, int bytes);

  bool soundCard_;
  bool failed_ = false;
  std::string error_;
  SDL_AudioDeviceID device_ = 0;
  int rate_ = 0;   // the sound card's frames per second
  Mixer mixer_;    // shared with the mixer thread under the device lock
  VoiceId nextVoice_ = 1;
  std::string music_;
  std::deque<PlayedSound> played_;
};

}  // namespace st
