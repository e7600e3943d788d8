// TEMP scaffold, replaced by the audio work.
#include "engine/audio/audio.h"
namespace engine {
bool Audio::Init(bool) { return true; }
void Audio::Shutdown() {}
void Audio::Update() {}
}  // namespace engine
