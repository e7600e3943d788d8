// TEMP scaffold.
#include "engine/platform/session_recorder.h"
namespace engine {
bool SessionRecorder::Open(const std::string&) { return false; }
void SessionRecorder::Tick() {}
void SessionRecorder::Close() {}
void SessionRecorder::Wait() {}
void SessionRecorder::Pointer(int, Vec2) {}
}  // namespace engine
