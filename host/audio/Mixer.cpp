#include "host/audio/Mixer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace st {

namespace {

// The clip's sample of `side` at `frame`: from its samples, or for a streamed clip from the
// window, read again from the file when the frame lies outside it.
float SampleOf(const AudioClip& clip, ClipWindow& window, size_t frame, size_t side) {
  const auto channels = static_cast<size_t>(clip.channels);
  if (!clip.streamed()) return clip.samples[frame * channels + side];
  if (frame < window.first || frame >= window.first + window.count) {
    window.first = frame;
    window.count = clip.ReadFrames(frame, window.samples.size() / channels, window.samples.data());
    if (window.count == 0) return 0;  // no room, or the file failed: silence
  }
  return window.samples[(frame - window.first) * channels + side];
}

// The clip's sample of `channel` at a fractional frame, read between its two neighbours; past
// the last frame a loop reads on from its start, anything else holds the last frame.
float SampleAt(const AudioClip& clip, ClipWindow& window, double position, size_t channel, bool loop) {
  const size_t frames = clip.frames();
  const auto frame = static_cast<size_t>(position);
  const auto fraction = static_cast<float>(position - static_cast<double>(frame));
  const size_t next = frame + 1 < frames ? frame + 1 : (loop ? 0 : frame);
  const auto channels = static_cast<size_t>(clip.channels);
  const size_t side = std::min(channel, channels - 1);  // mono plays on both sides
  const float a = SampleOf(clip, window, frame, side);
  const float b = SampleOf(clip, window, next, side);
  return a + (b - a) * fraction;
}

void Add(int16_t& mixed, float value) {
  mixed = static_cast<int16_t>(std::clamp(mixed + value, -32768.0f, 32767.0f));
}

void MixTrack(MusicTrack& track, float listener, int16_t* out, int frames, int rate) {
  if (!track.clip || track.clip->frames() == 0) return;
  const AudioClip& clip = *track.clip;
  const double length = static_cast<double>(clip.frames());
  const double step = static_cast<double>(clip.sampleRate) / rate;
  // A fade of 0 seconds jumps at once.
  const float fadeStep =
      track.fadeSeconds > 0 ? 1.0f / (track.fadeSeconds * static_cast<float>(rate)) : 2.0f;
  for (int i = 0; i < frames; ++i) {
    if (track.gain < track.target)
      track.gain = std::min(track.target, track.gain + fadeStep);
    else if (track.gain > track.target)
      track.gain = std::max(track.target, track.gain - fadeStep);
    if (track.gain <= 0 && track.target <= 0) {
      // Faded out: the slot is free. It keeps its window's room, so this thread frees nothing.
      ClipWindow window = std::move(track.window);
      track = {};
      track.window = std::move(window);
      return;
    }
    const float gain = track.gain * listener;
    for (size_t side = 0; side < 2; ++side)
      Add(out[i * 2 + static_cast<int>(side)], SampleAt(clip, track.window, track.position, side, true) * gain);
    track.position += step;
    if (track.position >= length) track.position = std::fmod(track.position, length);
  }
}

}  // namespace

ClipWindow ClipWindow::For(const AudioClip& clip) {
  ClipWindow window;
  if (clip.streamed()) window.samples.resize(kFrames * static_cast<size_t>(clip.channels));
  return window;
}

void Mixer::PlayMusic(const Asset<AudioClip>& clip, float volume, float fadeSeconds) {
  volume = std::clamp(volume, 0.0f, 1.0f);
  if (music.clip == clip && clip) {
    music.target = volume;
    music.fadeSeconds = fadeSeconds;
    return;
  }
  if (leaving.clip == clip && clip) {
    // Asked back while it fades out: it fades in again from where it is.
    std::swap(music, leaving);
  } else {
    leaving = std::move(music);
    music = {clip, 0, volume, fadeSeconds, 0, clip ? ClipWindow::For(*clip) : ClipWindow{}};
  }
  music.target = volume;
  music.fadeSeconds = fadeSeconds;
  leaving.target = 0;
  leaving.fadeSeconds = fadeSeconds;
}

void Mixer::StopMusic(float fadeSeconds) {
  music.target = 0;
  music.fadeSeconds = fadeSeconds;
}

void Mixer::Mix(float listener, int16_t* out, int frames, int rate) {
  std::memset(out, 0, static_cast<size_t>(frames) * 2 * sizeof(int16_t));
  for (Voice& voice : voices) {
    if (voice.done || !voice.clip) continue;
    const AudioClip& clip = *voice.clip;
    const auto length = static_cast<double>(clip.frames());
    const double step = static_cast<double>(clip.sampleRate) / rate * std::max(voice.pitch, 0.01f);
    const float gain = voice.volume * listener;
    for (int i = 0; i < frames; ++i) {
      if (voice.position >= length) {
        if (!voice.loop || length == 0) {
          voice.done = true;
          break;
        }
        voice.position = std::fmod(voice.position, length);
      }
      for (size_t side = 0; side < 2; ++side)
        Add(out[i * 2 + static_cast<int>(side)],
            SampleAt(clip, voice.window, voice.position, side, voice.loop) * gain);
      voice.position += step;
    }
  }
  MixTrack(leaving, listener, out, frames, rate);
  MixTrack(music, listener, out, frames, rate);
}

}  // namespace st
