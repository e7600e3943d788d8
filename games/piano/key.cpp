/*
 * Turns pointer presses into a lit highlight, a dip and a report to the shared controller, and
 * measures where the key stands in the world. Pointer events go through KeyDown and KeyUp, while
 * the reward playback uses KeyPlayback, which moves the key without reporting a press.
 */
#include "games/piano/key.h"

#include <cstdio>
#include <string>

#include "engine/animation/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "games/piano/controller.h"

namespace Piano {

// Handles that are already set are kept; only empty ones are looked up on the key or its first
// child.
void Key::Awake() {
  if (!highlight)
    if (engine::GameObject* first = gameObject().child(0)) highlight = first->GetComponent<engine::Image>();
  if (!keyImage) keyImage = gameObject().GetComponent<engine::Image>();
  if (!anim) anim = gameObject().GetComponent<engine::Animator>();
}

void Key::Start() {
  if (engine::Image* h = highlight.Get()) initialAlpha = h->color.a;
  StartRoutine(RecordPosition());
}

engine::Routine Key::RecordPosition() {
  co_await engine::EndOfFrame();
  Controller*     owner  = controller.Get();
  engine::Camera* camera = engine::Camera::main();
  auto*           rect   = gameObject().GetComponent<engine::RectTransform>();
  // The id is checked against keyPositions because the controller's start must have sized the list
  // and numbered the key; otherwise the key's entry is not written.
  if (!owner || !camera || !rect || id < 0 || id >= int(owner->keyPositions.size())) {
    engine::Log::Warning("Piano: " + gameObject().name() + " cannot record its place (no controller, camera or id)");
    co_return;
  }
  engine::Vec3 at = camera->ScreenToWorldPoint(rect->LocalToScreenPoint({0, 0}));
  at.z            = 0;
  owner->keyPositions[std::size_t(id)] = at;
  char text[64];
  std::snprintf(text, sizeof text, ": (%.2f, %.2f, %.2f)", double(at.x), double(at.y), double(at.z));
  engine::Log::Info(gameObject().name() + text);
}

void Key::Initialize(int newId, engine::Color colour) {
  id = newId;
  if (engine::Image* image = keyImage.Get()) image->color = colour;
}

void Key::KeyDown() {
  if (locked) return;
  if (engine::Animator* a = anim.Get()) a->Play(kAnimState);
  if (engine::Image* h = highlight.Get()) h->color.a = 1;
  engine::Log::Info("Key pressed: " + std::to_string(id));
  if (Controller* c = controller.Get()) c->KeyPressed(id);
}

// Has no lock check, so a key held when the piano locks still returns to the alpha saved in Start.
void Key::KeyUp() {
  if (engine::Image* h = highlight.Get()) h->color.a = initialAlpha;
}

void Key::KeyPlayback() {
  if (engine::Animator* a = anim.Get()) a->Play(kAnimState);
}

void Key::OnPointerDown(const engine::PointerEvent&) { KeyDown(); }
void Key::OnPointerUp(const engine::PointerEvent&) { KeyUp(); }

}  // namespace Piano
