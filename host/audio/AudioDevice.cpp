#include "host/audio/AudioDevice.h"

#include <algorithm>
#include <cstring>

namespace st {

namespace {

constexpr int kRate = 44100;            // asked of the sound card; SDL converts if it differs
constexpr Uint16 kBufferFrames = 1024;  // about 23 ms: short enough for a hit to sound at once
constexpr size_t kMaxVoices = 64;       // more at once are not heard apart anyway

}  // namespace

AudioDevice::~AudioDevice() {
  if (!device_) return;
  SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool AudioDevice::Open() {
  if (device_ || failed_) return device_ != 0;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    failed_ = true;
    error_ = std::string("no sound: ") + SDL_GetError();
    return false;
  }
  SDL_AudioSpec want{};
  want.freq = kRate;
  want.format = AUDIO_S16SYS;
  want.channels = 2;
  want.samples = kBufferFrames;
  want.callback = &AudioDevice::Callback;
  want.userdata = this;
  SDL_AudioSpec have{};
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (!device_) {
    failed_ = true;
    error_ = std::string("no sound: ") + SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  rate_ = have.freq;
  voices_.reserve(kMaxVoices);
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

AudioDevice::VoiceId AudioDevice::Play(const Asset<AudioClip>& clip, float volume, double now) {
  if (!clip) return 0;
  volume = std::clamp(volume, 0.0f, 1.0f);
  played_.push_back({clip.name(), volume * listenerVolume, now});
  if (played_.size() > kKeptSounds) played_.pop_front();

  const VoiceId id = nextVoice_++;
  if (!soundCard_ || !Open()) return id;
  SDL_LockAudioDevice(device_);
  std::erase_if(voices_, [](const Voice& voice) { return voice.done; });
  if (voices_.size() < kMaxVoices) voices_.push_back({id, clip, volume, 0, false});
  SDL_UnlockAudioDevice(device_);
  return id;
}

void AudioDevice::Stop(VoiceId voice) {
  if (!device_ || voice == 0) return;
  SDL_LockAudioDevice(device_);
  for (Voice& playing : voices_)
    if (playing.id == voice) playing.done = true;
  SDL_UnlockAudioDevice(device_);
}

void AudioDevice::Callback(void* self, Uint8* stream, int bytes) {
  auto& device = *static_cast<AudioDevice*>(self);
  Mix(device.voices_, device.listenerVolume, reinterpret_cast<int16_t*>(stream), bytes / 4,
      device.rate_);
}

void AudioDevice::Mix(std::vector<Voice>& voices, float listener, int16_t* out, int frames,
                      int rate) {
  std::memset(out, 0, static_cast<size_t>(frames) * 2 * sizeof(int16_t));
  for (Voice& voice : voices) {
    if (voice.done) continue;
    const AudioClip& clip = *voice.clip;
    const size_t clipFrames = clip.frames();
    const double step = static_cast<double>(clip.sampleRate) / rate;
    const float gain = voice.volume * listener;
    const size_t right = clip.channels > 1 ? 1 : 0;  // mono plays on both sides
    for (int i = 0; i < frames; ++i) {
      const auto frame = static_cast<size_t>(voice.position);
      if (frame >= clipFrames) {
        voice.done = true;
        break;
      }
      const int16_t* at = clip.samples.data() + frame * static_cast<size_t>(clip.channels);
      for (size_t side = 0; side < 2; ++side) {
        int16_t& mixed = out[i * 2 + static_cast<int>(side)];
        const float sum = mixed + at[side == 0 ? 0 : right] * gain;
        mixed = static_cast<int16_t>(std::clamp(sum, -32768.0f, 32767.0f));
      }
      voice.position += step;
    }
  }
}

}  // namespace st
