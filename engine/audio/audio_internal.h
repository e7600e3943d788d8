// What the audio files share with each other and with tests: the device format, mixer
// channels and access to the private state of clips and sources. Internal to the engine.
#pragma once
#include <cstdint>

struct Mix_Chunk;

namespace engine {

class AudioClip;
class AudioSource;

namespace detail {

struct AudioFormat {
  int freq           = 0;
  int channels       = 0;
  int bytesPerSample = 0;
};

bool        AudioOpen();
AudioFormat AudioDeviceFormat();        // zeros when the device is not open
int         AcquireChannel();           // a mixer channel no source holds (grows the pool); -1 when off
void        ReleaseChannel(int channel);
int         ChannelCount();             // channels allocated on the mixer
void        WarnSilentOnce();           // "audio is off" the first time a sound cannot be heard

struct AudioAccess {
  // Clips.
  static Mix_Chunk* Chunk(AudioClip& clip);  // decoded on demand once the device is open
  static void       FreeAllChunks();         // before the device closes
  // Sources.
  static void AdvanceAll(double seconds);    // the playback clocks, once a frame
  static void SilenceAll();                  // the device is closing: channels are gone
  static int  Channel(const AudioSource& source);
};

}  // namespace detail
}  // namespace engine
