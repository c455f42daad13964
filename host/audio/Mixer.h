// Mixer: what the sound card hears: the voices of the audio sources (each with its volume,
// pitch and loop) and the music channel, whose loops cross-fade into each other. Plain data
// and one mixing function, so tests can mix without a sound card; AudioDevice shares it with
// the mixer thread under the device lock.
#pragma once

#include <cstdint>
#include <vector>

#include "host/audio/AudioClip.h"
#include "host/io/Asset.h"

namespace st {

using VoiceId = uint64_t;  // 0 is none

// The frames of a streamed clip around where it plays, read from its file as playing moves on.
// Sized on the main thread when the clip starts, so the mixer thread never allocates.
struct ClipWindow {
  static constexpr size_t kFrames = 2048;  // about a tenth of a second of a 22,050 Hz loop

  static ClipWindow For(const AudioClip& clip);  // empty for a clip held whole

  std::vector<int16_t> samples;  // kFrames frames' room
  size_t first = 0;  // the clip frame held first
  size_t count = 0;  // frames held
};

// A clip being mixed.
struct Voice {
  VoiceId id = 0;
  Asset<AudioClip> clip;
  float volume = 1;     // 0 to 1
  float pitch = 1;      // playback speed: 2 an octave up and twice as short
  bool loop = false;    // starts over at its end until stopped
  double position = 0;  // sample frames of the clip played
  bool done = false;    // played to its end or stopped; dropped by the main thread
  ClipWindow window;    // for a streamed clip
};

// One music loop of the music channel, fading towards its target volume.
struct MusicTrack {
  Asset<AudioClip> clip;  // none: the slot is free
  float gain = 0;         // volume now
  float target = 0;       // volume faded to; a track fading out to 0 frees its slot there
  float fadeSeconds = 0;  // time a fade across the whole range 0 to 1 takes
  double position = 0;    // sample frames played, wrapping at the clip's end
  ClipWindow window;      // for a streamed clip
};

struct Mixer {
  static constexpr size_t kMaxVoices = 64;  // more at once are not heard apart anyway

  std::vector<Voice> voices;
  MusicTrack music;    // the loop playing or fading in
  MusicTrack leaving;  // the loop it replaced, fading out

  // Starts `clip` on the music channel at `volume` over `fadeSeconds`, fading out what played.
  // The loop already playing only changes its volume; a third loop asked for during a
  // cross-fade cuts the one fading out.
  void PlayMusic(const Asset<AudioClip>& clip, float volume, float fadeSeconds);
  // Fades the music out over `fadeSeconds`.
  void StopMusic(float fadeSeconds);

  // Adds everything into `frames` frames of interleaved 16-bit stereo at `rate` frames per
  // second, scaled by `listener`; voices that reach their end are marked done and fades move
  // on by the time mixed.
  void Mix(float listener, int16_t* out, int frames, int rate);
};

}  // namespace st
