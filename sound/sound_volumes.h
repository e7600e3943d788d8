// The grown-up's volumes for music, sound effects and voices (narration), each 0..1: kept in
// the user's preferences ("musicVolume", "effectsVolume", "voiceVolume") and handed to the sound
// manager, which applies them to the sounds already playing. The drop-down's mute silences the
// music whatever its volume and gives it back at that volume.
#pragma once

class SoundVolumes {
 public:
  enum class Kind { Music, Effects, Voice };

  static float Get(Kind kind);              // the kept volume; 1 until one is set
  static void  Set(Kind kind, float value);  // clamped to 0..1, applied at once and kept
  static void  Apply();                      // every kept volume onto the sound manager (start-up)
  static const char* Key(Kind kind);         // its preferences key
};
