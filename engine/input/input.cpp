// TEMP scaffold, replaced by the input work.
#include "engine/input/input.h"
namespace engine {
namespace { Event<PointerPhase, Vec2, int> gInjected; Event<> gBack; }
void Input::InjectPointer(PointerPhase p, Vec2 s, int id) { gInjected.Invoke(p, s, id); }
void Input::InjectBack() { gBack.Invoke(); }
void Input::HandleSdlEvent(const SDL_Event&) {}
void Input::Dispatch() {}
void Input::EndFrame() {}
void Input::Reset() {}
Event<PointerPhase, Vec2, int>& Input::injected() { return gInjected; }
Event<>& Input::backInjected() { return gBack; }
}  // namespace engine
