/*
 * Lays out the gate's panel in code and registers the builder under the name that
 * ParentalControl::Open loads. BuildGate keeps the root inactive while it adds the ParentalControl
 * component, the display and the keys, and activates it last, because Awake writes the question
 * into the display. The keys only forward presses to the component through a handle, which gives
 * null once the gate is gone.
 */
#include "promo/parental_control_scene.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "promo/parental_control.h"
#include "promo/promo_widgets.h"

namespace {

using engine::GameObject;
using engine::Handle;
using engine::Vec2;

constexpr int   kGateCanvasOrder = 26000;  // over every panel, the corner menu and house adverts; under the fade
constexpr Vec2  kPanelSize{900, 600};    // UI/panel at its own size
constexpr float kKey = 104, kKeyGap = 18, kKeysTop = 254, kRowGap = 18;

// The top-left corner of key column i, row r, in the panel (y down from its top).
Vec2 KeyCorner(int column, int row) {
  // Six keys of 104 and five gaps of 18 make 714, the width of the display, and leave 93 on either
  // side of the 900 wide panel.
  float rowWidth = 6 * kKey + 5 * kKeyGap;
  float left     = (kPanelSize.x - rowWidth) / 2;
  // Going down is negative, as the keys are anchored to the panel's top-left corner. Column 5, row
  // 1 gives 93 + 5 * 122 = 703 and -(254 + 122) = -376.
  return {left + float(column) * (kKey + kKeyGap), -(kKeysTop + float(row) * (kKey + kRowGap))};
}

void DigitKey(GameObject* panel, Handle<ParentalControl> gate, int digit, int column, int row) {
  engine::Button* key = PromoWidgets::PictureButton(panel, "Key" + std::to_string(digit), "promo/key", {0, 1},
                                                    KeyCorner(column, row), {kKey, kKey}, [gate, digit] {
                                                      if (ParentalControl* g = gate.Get()) g->CallbackNumber(digit);
                                                    });
  engine::Text* label = PromoWidgets::Label(&key->gameObject(), "Digit", 62, PromoWidgets::Outline);
  label->text         = std::to_string(digit);
  label->bold         = true;
  label->rectTransform().anchoredPosition = {0, 3};  // the key's face sits a little above its rim
}

void BuildGate(engine::Scene&) {
  GameObject* root = GameObject::Create(ParentalControl::SceneName);
  root->SetActive(false);  // the gate wakes once its display is set
  root->AddComponent<engine::Canvas>()->sortingOrder = kGateCanvasOrder;
  auto*                   gate = root->AddComponent<ParentalControl>();
  Handle<ParentalControl> handle(gate);
  PromoWidgets::Backdrop(root);

  GameObject* panel = &PromoWidgets::Place("Panel", root, {0.5f, 0.5f}, {0, 0}, kPanelSize)->gameObject();
  PromoWidgets::Picture(*panel, "UI/panel", PromoWidgets::Cream);

  GameObject* box = &PromoWidgets::Place("Display", panel, {0.5f, 1}, {0, -110}, {714, 116})->gameObject();
  PromoWidgets::Picture(*box, "promo/display", {1, 1, 1, 1})->raycastTarget = false;
  engine::Text* display = PromoWidgets::Label(box, "DisplayText", 76, PromoWidgets::Outline);
  display->bold         = true;
  display->rectTransform().anchoredPosition = {0, 4};
  // Has to be set before the root is activated: with a null display the gate skips the drawing and
  // the question is not seen.
  gate->display = display;

  // Row 0 holds 1 to 5 and row 1 holds 6 to 9 with 0 after them; column 5 is left to the erase and
  // confirm keys.
  for (int digit = 1; digit <= 5; ++digit) DigitKey(panel, handle, digit, digit - 1, 0);
  for (int digit = 6; digit <= 9; ++digit) DigitKey(panel, handle, digit, digit - 6, 1);
  DigitKey(panel, handle, 0, 4, 1);
  PromoWidgets::PictureButton(panel, "KeyUndo", "UI/button_erase", {0, 1}, KeyCorner(5, 0), {kKey, kKey}, [handle] {
    if (ParentalControl* g = handle.Get()) g->CallbackUndo();
  });
  PromoWidgets::PictureButton(panel, "KeyCheck", "UI/button_check", {0, 1}, KeyCorner(5, 1), {kKey, kKey}, [handle] {
    if (ParentalControl* g = handle.Get()) g->CallbackCheck();
  });
  PromoWidgets::PictureButton(panel, "KeyClose", "UI/button_close", {1, 1}, {14, 14}, {100, 100}, [handle] {
    if (ParentalControl* g = handle.Get()) g->CallbackClose();
  });
  root->SetActive(true);
}

}  // namespace

void RegisterParentalControlScene() { engine::SceneManager::Register(ParentalControl::SceneName, BuildGate); }
