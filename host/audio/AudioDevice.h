// AudioDevice: where audio sources play: SDL2 audio in the window, a silent device headless
// that records what was played. Holds the listener volume, which lasts across scene loads.
#pragma once

namespace st {

class AudioDevice {
 public:
  float listenerVolume = 1;  // 0 mutes everything
};

}  // namespace st
