/*
 * Keeps one pointer's press as a held state and shows it as a tint on the target graphic and a
 * scale on the object. Press and release change the state, then call LateUpdate themselves so the
 * tint follows at once; the per-frame LateUpdate picks up changes of interactability.
 */
#include "engine/ui/selectable.h"

#include "engine/core/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"

namespace engine {

bool Selectable::IsInteractable() const { return interactable && CanvasGroup::AllowsInteraction(gameObject()); }

Graphic* Selectable::Target() const {
  if (Graphic* g = targetGraphic.Get()) return g;
  return gameObject().GetComponent<Graphic>();
}

void Selectable::OnPointerDown(const PointerEvent& e) {
  // Ignored while a pointer already holds it: pointer_ must keep naming the one whose release ends
  // the press.
  if (!IsInteractable() || pressed_.value) return;
  pressed_.value = true;
  pointer_.value = e.pointerId;
  SetScaleLook(true);
  LateUpdate();
}

void Selectable::OnPointerUp(const PointerEvent& e) {
  if (!pressed_.value || e.pointerId != pointer_.value) return;
  pressed_.value = false;
  SetScaleLook(false);
  LateUpdate();
}

void Selectable::SetScaleLook(bool on) {
  Transform& t = transform();
  if (scaleApplied_.value != 0) {
    // Divided out rather than restored: an animation may have scaled it meanwhile.
    float f = scaleApplied_.value;
    Vec3  s = t.localScale();
    t.SetLocalScale({s.x / f, s.y / f, s.z});
    scaleApplied_.value = 0;
  }
  if (on && pressedScale != 1 && pressedScale > 0) {
    Vec3 s = t.localScale();
    t.SetLocalScale({s.x * pressedScale, s.y * pressedScale, s.z});
    // Stored so that a pressedScale changed during the press still undoes the right amount: 2 *
    // 0.9 gives 1.8, and 1.8 / 0.9 gives 2.
    scaleApplied_.value = pressedScale;
  }
}

void Selectable::LateUpdate() {
  if (pressed_.value && !IsInteractable()) {
    pressed_.value = false;
    SetScaleLook(false);
  }
  Graphic* g = Target();
  if (!g || !tintTransition) return;
  g->SetTransitionTint(!IsInteractable() ? disabledColor : pressed_.value ? pressedColor : normalColor);
}

void Selectable::OnDisable() {
  pressed_.value = false;
  SetScaleLook(false);
  if (Graphic* g = Target(); g && tintTransition) g->SetTransitionTint(normalColor);
}

}  // namespace engine
