/*
 * Dresses a built board with cuts of the chosen picture, then reveals pieces as they are placed.
 * Start makes one sprite for a piece and shares it between the board and the dragging layer, then
 * hides the board's pieces and sets the count. ShowPiece undoes that for one id: it shows the
 * board piece, destroys the list item and fires the burst. Work that depends on the list's final
 * children waits a frame in a routine.
 */
#include "games/jigsaw/puzzle.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/particles/particle_system.h"
#include "engine/render/masked_cut.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/scroll_rect.h"
#include "games/jigsaw/controller.h"
#include "games/jigsaw/dragging_piece.h"
#include "games/jigsaw/pieces_menu_item.h"
#include "layout/grid_layout_resize.h"

namespace Puzzle {

void Puzzle::Start() {
  Controller* c = controller.Get();
  std::shared_ptr<engine::Sprite> picture = c ? c->puzzleImage : nullptr;
  if (!picture) engine::Log::Warning("Puzzle: no picture chosen; the board stays empty");
  DraggingPiece* layer = draggingImageHolder ? draggingImageHolder->GetComponent<DraggingPiece>() : nullptr;
  // The loop ends with the shorter vector, because the same index reads both.
  for (std::size_t i = 0; i < pieces.size() && i < shapes.size(); ++i) {
    if (!picture || !shapes[i].mask) continue;
    std::shared_ptr<engine::Texture> cut = engine::MaskedCut(*picture, shapes[i].rect.x, shapes[i].rect.y, *shapes[i].mask);
    // At 100 picture pixels a unit, a texture 200 pixels wide is drawn 2 units wide.
    std::shared_ptr<engine::Sprite>  art = cut ? engine::Sprite::CreateWhole(cut, {0.5f, 0.5f}, pictureUnits) : nullptr;
    if (engine::SpriteRenderer* board = pieces[i].Get()) board->sprite = art;
    if (layer) layer->SetPicture(int(i), art);
  }
  // The hint gets a new sprite over the same texture, so that it takes the board's units and a
  // centred pivot whatever the picture's own are.
  if (engine::SpriteRenderer* hint = hintImage.Get(); hint && picture)
    hint->sprite = engine::Sprite::Create(picture->texture(), picture->rect(), {0.5f, 0.5f}, pictureUnits);
  SetHint(false);
  HidePieces();
  remainingPieces = int(menuItems.size());
  StartRoutine(LogListOrder());
}

// The list items take their random places in their own first frame: read the order after it.
engine::Routine Puzzle::LogListOrder() {
  co_await engine::NextFrame();
  engine::GameObject* list = nullptr;
  // The items share one parent, so any live item leads to the list.
  for (const auto& item : menuItems)
    if (item) list = item->parent();
  if (!list) co_return;
  std::string order;
  for (std::size_t i = 0; i < list->childCount(); ++i)
    if (auto* item = list->child(i)->GetComponent<PiecesMenuItem>()) order += " " + std::to_string(item->id);
  engine::Log::Info("Puzzle: list order" + order);
}

void Puzzle::HidePieces() {
  for (const auto& piece : pieces)
    if (engine::SpriteRenderer* p = piece.Get()) p->gameObject().SetActive(false);
}

// Call it once for a placed piece, as a call with a list id lowers remainingPieces by one.
void Puzzle::ShowPiece(int id) {
  if (id < 0 || id >= int(pieces.size())) return;
  engine::SpriteRenderer* piece = pieces[std::size_t(id)].Get();
  if (piece) piece->gameObject().SetActive(true);
  if (id < int(menuItems.size())) {
    if (engine::GameObject* item = menuItems[std::size_t(id)].Get()) engine::GameObject::Destroy(item);
    --remainingPieces;
    engine::Log::Info("Remaining pieces: " + std::to_string(remainingPieces));
    StartRoutine(ResizeList());
  }
  engine::ParticleSystem* burst = ps.Get();
  if (burst && piece) {
    const engine::Vec3 at = piece->transform().position();
    // The burst takes the piece's x and y but keeps its own depth.
    burst->transform().SetPosition({at.x, at.y, burst->transform().position().z});
    burst->Emit(kBurstCount);
  }
}

// A destroyed item leaves its list at the end of the frame: size the list after that.
engine::Routine Puzzle::ResizeList() {
  co_await engine::NextFrame();
  if (GridLayoutResize* g = grid.Get()) g->UpdateSize();
}

void Puzzle::MenuItemActive(int id, bool shown) {
  if (id < 0 || id >= int(menuItems.size())) return;
  engine::GameObject* item = menuItems[std::size_t(id)].Get();
  if (!item) return;
  auto* look  = item->GetComponent<engine::CanvasGroup>();
  if (!look) look = item->AddComponent<engine::CanvasGroup>();
  look->alpha = shown ? 1 : 0;  // it keeps its place in the list
}

void Puzzle::ScrollEnabled(bool enabled) {
  engine::ScrollRect* list = scroll.Get();
  if (!list) return;
  list->vertical = enabled;
  // Switching off vertical scrolling is followed by a stop, so that no movement already under way
  // carries on.
  if (!enabled) list->StopMovement();
}

void Puzzle::ToggleHint() { SetHint(!hintEnabled); }

void Puzzle::SetHint(bool on) {
  hintEnabled = on;
  // Only the alpha changes, so the hint's renderer stays active and its tint is kept.
  if (engine::SpriteRenderer* hint = hintImage.Get()) hint->color.a = on ? kHintAlpha : 0;
  if (engine::GameObject* mark = hintMark.Get()) mark->SetActive(on);
}

void Puzzle::Exit() {
  if (Controller* c = controller.Get()) c->Exit();
}

}  // namespace Puzzle
