/*
 * Cuts a list item's picture and tells a drag of the piece from a scroll of the list. Start stores
 * the cut in tex and spr and puts it on the first child. OnPointerDown records the press, and
 * Update then counts frames in dragStep until it can hand the piece to the controller or let the
 * gesture go.
 */
#include "games/jigsaw/pieces_menu_item.h"

#include <cmath>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/input/input.h"
#include "engine/render/masked_cut.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/ui/image.h"
#include "games/jigsaw/controller.h"

namespace Puzzle {

void PiecesMenuItem::Start() {
  img = gameObject().GetComponent<engine::Image>();
  engine::Image* shape = img.Get();
  // An item without a shape stops here, before the shuffle below, and keeps its place in the list.
  if (!shape || !shape->sprite) {
    engine::Log::Warning("Puzzle: list piece " + std::to_string(id) + " has no shape");
    return;
  }
  width  = shape->sprite->rect().w;
  height = shape->sprite->rect().h;
  Controller* c = controller.Get();
  if (c && c->puzzleImage) {
    tex = engine::MaskedCut(*c->puzzleImage, left, bottom, *shape->sprite);
    spr = tex ? engine::Sprite::CreateWhole(tex, {0.5f, 0.5f}) : nullptr;
    engine::GameObject* first = gameObject().child(0);
    if (auto* picture = first ? first->GetComponent<engine::Image>() : nullptr) picture->sprite = spr;
  } else {
    engine::Log::Warning("Puzzle: no picture to cut list piece " + std::to_string(id) + " from");
  }
  if (engine::GameObject* list = gameObject().parent())
    gameObject().SetSiblingIndex(engine::Random::Range(0, int(list->childCount())));
}

void PiecesMenuItem::OnPointerDown(const engine::PointerEvent& e) {
  dragStep       = 0;
  pointerDownPos = e.position;
  draging        = true;
}

void PiecesMenuItem::Update() {
  if (!draging) return;
  // From 0, the first three updates after a press give 1, 2 and 3 and return; the fourth decides.
  if (++dragStep < kDecisionFrame) return;
  if (!engine::Input::GetPointer()) {
    // Let go before the decision: a tap, which leaves the piece in the list.
    draging  = false;
    dragStep = -1;
    return;
  }
  const engine::Vec2 at = engine::Input::pointerPosition();
  const float dx = std::abs(at.x - pointerDownPos.x), dy = std::abs(at.y - pointerDownPos.y);
  engine::Log::Info("X: " + std::to_string(dx) + ", Y: " + std::to_string(dy));
  draging  = false;
  dragStep = -1;
  // A tie counts as sideways: 12 across and 9 up starts a drag, and so does a finger held still,
  // with 0 and 0.
  if (dx >= dy) {
    if (Controller* c = controller.Get()) c->StartDraggingPiece(id);
  } else {
    engine::Log::Info("up");
  }
}

}  // namespace Puzzle
