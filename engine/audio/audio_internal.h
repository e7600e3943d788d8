// What the audio files share with each other and with tests: the device format, mixer
// channels, the count of decoded sound and access to the private state of clips and sources.
// Internal to the engine.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

struct Mix_Chunk;

namespace engine {

class AudioClip;
class AudioSource;

namespace detail {

struct AudioFormat {
  int freq           = 0;
  int channels       = 0;
  int bytesPerSample = 0;
  int frameBytes() const { return channels * bytesPerSample; }
};

bool        AudioOpen();
bool        AudioOpening();             // a worker is opening the device: sounds start once it is open
AudioFormat AudioDeviceFormat();        // zeros when the device is not open
int         AcquireChannel();           // a mixer channel no source holds (grows the pool); -1 when off
void        ReleaseChannel(int channel);
int         ChannelCount();             // channels allocated on the mixer
void        WarnSilentOnce();           // "audio is off" the first time a sound cannot be heard

// Decoded sound in memory: whole clips and the buffers of streams. The budget bounds the
// clips kept decoded; clips held by a channel stay whatever it says.
constexpr std::size_t kDefaultDecodedBudget = 16u << 20;
void        CountDecoded(std::ptrdiff_t bytes);
std::size_t DecodedBytes();
std::size_t DecodedPeak();              // the most at once since the last reset
void        ResetDecodedPeak();
void        SetDecodedBudget(std::size_t bytes);
// OGG clips longer than this (music) play from the file: decoded whole they would be megabytes.
// Read when a clip loads.
constexpr float kDefaultStreamSeconds = 15;
void        SetStreamSeconds(float seconds);

struct AudioAccess {
  // Clips.
  static Mix_Chunk* Chunk(AudioClip& clip);       // decoded on demand once the device is open
  static bool       Decoded(const AudioClip& clip);
  static bool       Streamed(const AudioClip& clip);
  static const std::string& Path(const AudioClip& clip);
  static void       Hold(AudioClip& clip);        // a channel plays its samples: not freed
  static void       Unhold(AudioClip& clip);
  static bool       Older(const AudioClip& a, const AudioClip& b);  // played less recently
  static bool       Freeable(const AudioClip& clip);  // decoded, and no channel holds it
  static void       Free(AudioClip& clip);
  static void       FreeAllChunks();              // before the device closes
  // Sources.
  static void AdvanceAll(double seconds);    // the playback clocks, once a frame
  static void StartAll();                    // the device has just opened: every source is heard from its clock
  static void SilenceAll();                  // the device is closing: channels are gone
  static int  Channel(const AudioSource& source);
};

}  // namespace detail
}  // namespace engine
