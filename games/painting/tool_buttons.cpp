/*
 * Tells the painting's controller which brush, colour or stamp is chosen, and moves the selected
 * look from the old button to the new one. A press or tap plays the click, then runs Unselect and
 * Select in that order. Unselect is static and works on the button held in lastSelected, not on
 * the one touched, so it must run before Select overwrites that handle. Choosing the selected
 * button again clears it and selects it anew.
 */
#include "games/painting/tool_buttons.h"

#include "engine/animation/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/render/texture.h"
#include "engine/ui/image.h"
#include "frame/utils.h"
#include "games/painting/controller.h"

namespace Paint {

namespace {

void SetActive(const engine::Handle<engine::GameObject>& object, bool active) {
  if (engine::GameObject* o = object.Get()) o->SetActive(active);
}

// Plays nothing while no controller is set; the handle is looked up at every click.
void Click(const engine::Handle<Controller>& controller) {
  if (Controller* c = controller.Get()) c->PlayEffect(c->clickSound);
}

}  // namespace

// ---- Brushes ---------------------------------------------------------------------------------

void BrushButton::Awake() {
  if (!animator) animator = gameObject().GetComponent<engine::Animator>();
}

void BrushButton::OnPointerDown(const engine::PointerEvent&) {
  Click(controller);
  if (Controller* c = controller.Get()) c->SetBrush(brush);
  Unselect();
  Select();
}

void BrushButton::Select() {
  lastSelected = this;
  if (Controller* c = controller.Get()) c->SetBrush(brush);
  if (engine::Animator* a = animator.Get()) a->Play("Select");
  SetActive(outline, true);
}

void BrushButton::Unselect() {
  // Null before the first choice, and then there is nothing to clear.
  BrushButton* last = lastSelected.Get();
  if (!last) return;
  if (engine::Animator* a = last->animator.Get()) a->Play("Unselect");
  SetActive(last->outline, false);
  lastSelected.Reset();
}

// ---- Colours ---------------------------------------------------------------------------------

void ColorButton::Awake() {
  if (!image) image = gameObject().GetComponent<engine::Image>();
  // The image's own tint is the paint colour, so a new colour needs only a differently tinted
  // image. Without an image the colour stays as it was set.
  if (engine::Image* own = image.Get()) color = own->color;
  engine::Log::Info("ColorButton");
}

void ColorButton::OnTap() {
  Click(controller);
  if (Controller* c = controller.Get()) c->SetBrushColor(color);
  Unselect();
  Select();
}

void ColorButton::Select() {
  lastSelected = this;
  if (engine::Image* mark = selection.Get()) mark->SetEnabled(true);
}

void ColorButton::Unselect() {
  ColorButton* last = lastSelected.Get();
  if (!last) return;
  if (engine::Image* mark = last->selection.Get()) mark->SetEnabled(false);
  lastSelected.Reset();
}

// ---- Stamps ----------------------------------------------------------------------------------

void StampButton::Awake() {
  if (!image) image = gameObject().GetComponent<engine::Image>();
}

void StampButton::Start() {
  // Select hands subText to the controller, so it is cut here once and not at every tap.
  if (engine::Image* own = image.Get(); own && own->sprite) subText = Quillory::Utils::GetSubtexture(own->sprite);
  else engine::Log::Warning("Paint: stamp button " + gameObject().name() + " has no picture");
}

void StampButton::OnTap() {
  Click(controller);
  Unselect();
  Select();
}

void StampButton::Select() {
  if (Controller* c = controller.Get()) c->SetStamp(subText);
  if (engine::Image* own = image.Get()) own->color = kSelectedColor;
  lastSelected = this;
}

void StampButton::Unselect() {
  StampButton* last = lastSelected.Get();
  if (!last) return;
  // White is put back whatever tint the image had before it was selected.
  if (engine::Image* own = last->image.Get()) own->color = engine::Color::White();
  lastSelected.Reset();
}

}  // namespace Paint
