/*
 * Turns SDL events and injected input into pointer and key state that can be polled for one frame.
 * Both sources go through InjectPointer, InjectKey or InjectBack, which queue; Dispatch drains the
 * queue, updates the state through ApplyPointer and hands pointer events on to PointerRouter. One
 * held pointer is primary and drives the single-pointer queries. EndFrame has to come after the
 * frame's readers, since it clears the one-frame flags.
 */
#include "engine/input/input.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/input/pointer_router.h"
#include "engine/platform/screen.h"

namespace engine {
namespace {

struct Queued {
  enum class Kind { Pointer, Key } kind;
  PointerPhase phase = PointerPhase::Move;
  Vec2         screen;
  int          pointerId = 0;
  Key          key       = Key::Back;
};

struct InputState {
  std::vector<Queued> queue;
  std::vector<Touch>  held;  // in press order
  // Taken by a press only while empty; when its pointer lifts, fingers still held do not inherit
  // it.
  std::optional<int>  primary;
  int                 lastPrimaryId = 0;
  Vec2                position;
  bool                known = false;
  bool                downThisFrame = false, upThisFrame = false;
  std::array<bool, std::size_t(Key::Count)> keyDown{};
};
InputState gInput;

// Kept outside InputState, so Reset leaves the subscribers in place.
Event<PointerPhase, Vec2, int> gInjected;
Event<>                        gBack;

Touch* FindHeld(int id) {
  for (auto& t : gInput.held)
    if (t.id == id) return &t;
  return nullptr;
}

// Updates the pointer state; returns the phase the router should see, or none for a stray event.
std::optional<PointerPhase> ApplyPointer(PointerPhase phase, Vec2 screen, int id) {
  Touch* held = FindHeld(id);
  if (phase == PointerPhase::Down && held) {
    Log::Warning("Pointer " + std::to_string(id) + " pressed again while held; taken as a move");
    phase = PointerPhase::Move;
  }
  if (phase == PointerPhase::Up && !held) {
    Log::Warning("Pointer " + std::to_string(id) + " released without a press; ignored");
    return std::nullopt;
  }

  switch (phase) {
    case PointerPhase::Down:
      gInput.held.push_back({id, screen});
      if (!gInput.primary) {
        gInput.primary       = id;
        gInput.lastPrimaryId = id;
        gInput.downThisFrame = true;
      }
      break;
    case PointerPhase::Move:
      if (held) held->position = screen;
      break;
    case PointerPhase::Up:
      std::erase_if(gInput.held, [id](const Touch& t) { return t.id == id; });
      if (gInput.primary == id) {
        gInput.primary     = std::nullopt;
        gInput.upThisFrame = true;
      }
      break;
  }
  // The primary pointer owns the position; with none held, whichever moved last (a hovering mouse).
  if (gInput.primary == id || !gInput.primary) {
    // On a primary release the switch has just emptied primary, so the release point is still
    // recorded here.
    gInput.position = screen;
    gInput.known    = true;
    // A release does not change the id: if fingers 1 and 2 are held and 1 lifts, then 2 with no
    // move between, pointerId still gives 1.
    if (!gInput.primary && phase != PointerPhase::Up) gInput.lastPrimaryId = id;
  }
  return phase;
}

std::optional<Key> KeyFromScancode(SDL_Scancode code) {
  switch (code) {
    case SDL_SCANCODE_ESCAPE:
    case SDL_SCANCODE_AC_BACK: return Key::Back;
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER: return Key::Enter;
    case SDL_SCANCODE_SPACE: return Key::Space;
    case SDL_SCANCODE_BACKSPACE: return Key::Backspace;
    case SDL_SCANCODE_LEFT: return Key::Left;
    case SDL_SCANCODE_RIGHT: return Key::Right;
    case SDL_SCANCODE_UP: return Key::Up;
    case SDL_SCANCODE_DOWN: return Key::Down;
    case SDL_SCANCODE_P: return Key::P;  // diagnostics and the banner's test key
    default: return std::nullopt;
  }
}

// SDL counts y from the top of the window.
Vec2 FromWindow(float x, float y) { return {x, float(Screen::height()) - y}; }

}  // namespace

void Input::InjectPointer(PointerPhase phase, Vec2 screen, int pointerId) {
  gInput.queue.push_back({Queued::Kind::Pointer, phase, screen, pointerId, Key::Back});
  // Fires at once, while the queued copy waits for Dispatch.
  gInjected.Invoke(phase, screen, pointerId);
}

void Input::InjectBack() {
  gInput.queue.push_back({Queued::Kind::Key, PointerPhase::Move, {}, 0, Key::Back});
  gBack.Invoke();
}

void Input::InjectKey(Key key) {
  // Count is the size of keyDown, so it would index past the end.
  if (key == Key::Count) return;
  // Sent on so that backInjected listeners hear it too.
  if (key == Key::Back) return InjectBack();
  gInput.queue.push_back({Queued::Kind::Key, PointerPhase::Move, {}, 0, key});
}

void Input::HandleSdlEvent(const SDL_Event& e) {
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // Touches arrive as finger events too; their synthesized mouse copies would press twice.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return;
      InjectPointer(e.type == SDL_MOUSEBUTTONDOWN ? PointerPhase::Down : PointerPhase::Up,
                    FromWindow(float(e.button.x), float(e.button.y)), 0);
      return;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) return;
      InjectPointer(PointerPhase::Move, FromWindow(float(e.motion.x), float(e.motion.y)), 0);
      return;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      PointerPhase phase = e.type == SDL_FINGERDOWN ? PointerPhase::Down
                         : e.type == SDL_FINGERUP   ? PointerPhase::Up
                                                    : PointerPhase::Move;
      // SDL finger coordinates run from 0 to 1 with y downwards: (0.25, 0.25) on an 800 by 600
      // screen becomes (200, 450).
      Vec2 screen{e.tfinger.x * float(Screen::width()), (1.0f - e.tfinger.y) * float(Screen::height())};
      InjectPointer(phase, screen, int(e.tfinger.fingerId));
      return;
    }
    case SDL_KEYDOWN:
      // Auto-repeat would make a held key read as freshly pressed again and again.
      if (e.key.repeat) return;
      if (auto key = KeyFromScancode(e.key.keysym.scancode)) InjectKey(*key);
      return;
    default: return;
  }
}

void Input::Dispatch() {
  // Handlers may inject more input; that waits for the next frame.
  std::vector<Queued> events = std::move(gInput.queue);
  gInput.queue.clear();
  for (const Queued& q : events) {
    if (q.kind == Queued::Kind::Key) {
      // Keys skip the router; the flag holds until EndFrame, however often the key came in.
      gInput.keyDown[std::size_t(q.key)] = true;
      continue;
    }
    // Must be read before ApplyPointer, because a release empties primary. With none held any
    // pointer counts as primary, such as a hovering mouse; with 1 as primary, a move of 2 does
    // not.
    bool wasPrimary = gInput.primary ? *gInput.primary == q.pointerId : true;
    if (auto phase = ApplyPointer(q.phase, q.screen, q.pointerId))
      PointerRouter::Route(*phase, q.screen, q.pointerId, wasPrimary || gInput.primary == q.pointerId);
  }
}

void Input::EndFrame() {
  gInput.downThisFrame = gInput.upThisFrame = false;
  gInput.keyDown.fill(false);
  PointerRouter::EndFrame();
}

void Input::Reset() {
  // Drops queued events and held pointers as well, so a later release of a pointer held now is
  // ignored as stray.
  gInput = InputState{};
  PointerRouter::Reset();
}

bool Input::GetPointerDown() { return gInput.downThisFrame; }
// The second test makes a tap that was pressed and released within one Dispatch still read as held
// for that frame.
bool Input::GetPointer() { return gInput.primary.has_value() || gInput.downThisFrame; }
bool Input::GetPointerUp() { return gInput.upThisFrame; }
Vec2 Input::pointerPosition() { return gInput.position; }
int  Input::pointerId() { return gInput.primary.value_or(gInput.lastPrimaryId); }
bool Input::pointerKnown() { return gInput.known; }

int Input::touchCount() { return int(gInput.held.size()); }
Touch Input::touch(int index) {
  // Indexes follow press order and shift down when an earlier finger lifts; out of range gives a
  // default Touch.
  return index >= 0 && index < touchCount() ? gInput.held[std::size_t(index)] : Touch{};
}

bool Input::GetKeyDown(Key key) {
  return key != Key::Count && gInput.keyDown[std::size_t(key)];
}

Event<PointerPhase, Vec2, int>& Input::injected() { return gInjected; }
Event<>& Input::backInjected() { return gBack; }

}  // namespace engine
