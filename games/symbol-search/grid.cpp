/*
 * Changes what a cell shows and passes pointer events on while the cell accepts them. setImage
 * drives the fades: it stops the running one, then fades a first symbol straight in or runs
 * FadeOut, which swaps the sprite and awaits FadeIn. `disabled` ties the two halves together,
 * since setImage sets it and the pointer callbacks test it. Where the renderers are not set yet,
 * init has to come first, as it looks them up.
 */
#include "games/symbol-search/grid.h"

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/render/sprite_renderer.h"
#include "frame/manager_palette.h"
#include "games/symbol-search/controller.h"

namespace Crosswords {

void Grid::init(int row, int col) {
  if (!shadow.Get()) shadow = gameObject().GetComponentInParent<engine::SpriteRenderer>();
  if (!simbol.Get())
    if (engine::GameObject* child = gameObject().child(0)) simbol = child->GetComponent<engine::SpriteRenderer>();
  first = true;
  i     = row;
  j     = col;
}

float Grid::FadeTime() const { return Controller::TransDuration * engine::Random::Range(0.9f, 1.0f) * 0.5f; }

void Grid::SetSymbolColor(engine::Color c) {
  if (engine::SpriteRenderer* s = simbol.Get()) s->color = c;
}

void Grid::setImage(int symbolId, std::shared_ptr<engine::Sprite> image) {
  id       = symbolId;
  disabled = true;
  // Without this stop two routines would write the symbol's colour, and the old one could still
  // put its own sprite in.
  if (fade_) StopRoutine(fade_);
  fade_ = {};
  if (engine::SpriteRenderer* back = shadow.Get()) back->color = image ? engine::Color{1, 1, 1, 1} : BlankShade;
  if (!image) {
    SetSymbolColor(ManagerPalette::TransparentWhite);
    return;
  }
  if (!first) {
    fade_ = StartRoutine(FadeOut(std::move(image)));
    return;
  }
  first = false;
  if (engine::SpriteRenderer* s = simbol.Get()) s->sprite = std::move(image);
  disabled = false;
  // The wait inside FadeIn lasts about as long as another cell's fade-out, so first symbols and
  // replaced ones appear together.
  fade_    = StartRoutine(FadeIn(true, FadeTime()));
}

engine::Routine Grid::FadeOut(std::shared_ptr<engine::Sprite> image) {
  co_await engine::RealSeconds(Controller::TransStartWaitYield);
  const float time  = FadeTime();
  const engine::Color from = GridColor;
  for (float timer = 0; timer < time; timer += engine::Time::deltaTime()) {
    SetSymbolColor(engine::Color::Lerp(from, ManagerPalette::TransparentWhite, Controller::TransCurve.Evaluate(timer / time)));
    co_await engine::NextFrame();
  }
  // The loop can stop short of the curve's end, so the end colour is set outright before the
  // sprite changes.
  SetSymbolColor(ManagerPalette::TransparentWhite);
  if (engine::SpriteRenderer* s = simbol.Get()) s->sprite = std::move(image);
  disabled = false;
  co_await FadeIn(false, time);
}

engine::Routine Grid::FadeIn(bool wait, float time) {
  SetSymbolColor(ManagerPalette::TransparentWhite);
  if (wait) {
    co_await engine::RealSeconds(Controller::TransStartWaitYield);
    co_await engine::RealSeconds(time);
  }
  for (float timer = 0; timer < time; timer += engine::Time::deltaTime()) {
    SetSymbolColor(
        engine::Color::Lerp(GridColor, ManagerPalette::TransparentWhite, 1 - Controller::TransCurve.Evaluate(timer / time)));
    co_await engine::NextFrame();
  }
  SetSymbolColor({1, 1, 1, 1});
}

void Grid::Mark() {
  if (marked) return;
  marked = true;
  if (engine::SpriteRenderer* back = shadow.Get(); back && cc.Get()) back->sprite = cc->highlightedGridItem;
}

void Grid::Clear() {
  if (!marked) return;
  marked = false;
  if (engine::SpriteRenderer* back = shadow.Get(); back && cc.Get()) back->sprite = cc->normalGridItem;
}

void Grid::PointerDownCallback() {
  if (Controller* c = cc.Get(); c && !disabled) c->firstGrid(*this);
}

void Grid::PointerEnterCallback() {
  if (Controller* c = cc.Get(); c && !disabled) c->midGrid(*this);
}

void Grid::PointerUpCallback() {
  if (Controller* c = cc.Get(); c && !disabled) c->lastGrid();
}

}  // namespace Crosswords
