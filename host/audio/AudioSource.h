// AudioSource: plays a sound from its object.
#pragma once

#include "host/audio/AudioClip.h"
#include "host/reflect/Fields.h"

namespace st {

class AudioSource : public Component {
 public:
  ST_COMPONENT(AudioSource)
  static void Describe(Fields<AudioSource>& f) {
    f.Field("clip", &AudioSource::clip).Field("volume", &AudioSource::volume);
  }

  Asset<AudioClip> clip;
  float volume = 1;  // 0 silent to 1 as recorded
};

}  // namespace st
