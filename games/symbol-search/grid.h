// One cell of the symbol grid, a world object with a collider: its background (`shadow`, normal
// or highlighted while part of a selection) and its symbol. A new symbol fades in; a cell that already shows one fades it
// out first and ignores the pointer until the new sprite is set. A blank cell (id -1) shows no
// symbol, is dimmed and never takes the pointer.
//
// The pointer reaches the controller through the cell: press starts a selection, a pressed
// pointer entering the cell extends it, the release of a press that began here ends it.
#pragma once
#include <memory>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/routine.h"
#include "engine/input/pointer_handlers.h"

namespace engine {
class Sprite;
class SpriteRenderer;
}  // namespace engine

namespace Crosswords {

class Controller;

class Grid : public engine::Component,
             public engine::PointerDownHandler,
             public engine::PointerEnterHandler,
             public engine::PointerUpHandler {
  ENGINE_COMPONENT(Grid)
 public:
  int                           id = -1;  // symbol shown; -1 blank
  int                           i = 0, j = 0;  // row and column
  engine::Handle<engine::SpriteRenderer> shadow;  // the background; found on the object or above if unset
  engine::Handle<engine::SpriteRenderer> simbol;  // the symbol; the first child's renderer if unset
  bool first    = true;   // has never shown a symbol
  bool disabled = false;  // ignores the pointer
  bool marked   = false;  // part of the current selection

  static inline engine::Handle<Controller> cc;  // set when the level starts
  // One end of the fades (the other is transparent white). Opaque, so symbols really fade.
  static inline engine::Color GridColor{1, 1, 1, 1};
  static inline engine::Color BlankShade{1, 1, 1, 0.3f};  // a blank cell's background

  void init(int row, int col);
  // Shows symbol id with image, fading; no image: a blank cell.
  void setImage(int symbolId, std::shared_ptr<engine::Sprite> image);
  void Mark();
  void Clear();

  engine::Routine FadeOut(std::shared_ptr<engine::Sprite> image);
  engine::Routine FadeIn(bool wait, float time);

  void PointerDownCallback();
  void PointerEnterCallback();
  void PointerUpCallback();

  void OnPointerDown(const engine::PointerEvent&) override { PointerDownCallback(); }
  void OnPointerEnter(const engine::PointerEvent&) override { PointerEnterCallback(); }
  void OnPointerUp(const engine::PointerEvent&) override { PointerUpCallback(); }

 private:
  void  SetSymbolColor(engine::Color c);
  float FadeTime() const;

  engine::RoutineHandle fade_;  // the fade running now; a new symbol stops it
};

}  // namespace Crosswords
