/*
 * Builds a puzzle's objects from one SizeTemplate and wires them to its Puzzle component.
 * BuildPuzzle runs Board, List, Buttons and DraggingLayer in turn, and these store handles to what
 * they made in the Puzzle. Board, List and DraggingLayer walk size.pieces in the same order and
 * append to vectors that are later indexed by id, so the template's ids must run 0, 1, 2 and so on
 * in that order. The board's root and both canvases stay switched off until the wiring is done.
 */
#include "games/jigsaw/puzzle_builder.h"

#include <algorithm>
#include <string>

#include "engine/core/game_object.h"
#include "engine/input/polygon_collider2d.h"
#include "engine/particles/particle_system.h"
#include "engine/platform/resources.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "games/jigsaw/board_layout.h"
#include "games/jigsaw/controller.h"
#include "games/jigsaw/dragging_piece.h"
#include "games/jigsaw/piece_detection.h"
#include "games/jigsaw/pieces_menu_item.h"
#include "games/jigsaw/puzzle.h"
#include "games/jigsaw/puzzle_template.h"
#include "layout/grid_layout_resize.h"
#include "level/lifetime_link.h"
#include "player/star_emitter.h"

namespace Puzzle {

namespace {

using engine::GameObject;
using engine::RectTransform;
using engine::Vec2;

// Drawing orders in the world, and of the two canvases.
constexpr int kTrayOrder = -30, kLinesOrder = -20, kHintOrder = -10, kPieceOrder = 0, kBurstOrder = 20;
constexpr int kPanelCanvasOrder = 10, kDraggingCanvasOrder = 20;

constexpr float kCellWidth   = 232;  // canvas units: a list cell's width
constexpr float kCellSpacing = 14;
constexpr Vec2  kShadowOffset{5, -6};  // the piece's shadow in the list, canvas units
constexpr Vec2  kButtonSize{110, 110};
const engine::Color kShadow{0.169f, 0.129f, 0.251f, 0.3f};

const std::string kArt = "games/jigsaw/";

// Makes a new sprite over the same texture with a centred pivot and the board's units, so the tray
// and the lines match the scale of the pieces. A null sprite gives null.
std::shared_ptr<engine::Sprite> AtPictureUnits(const std::shared_ptr<engine::Sprite>& sprite) {
  return sprite ? engine::Sprite::Create(sprite->texture(), sprite->rect(), {0.5f, 0.5f}, BoardLayout::kPictureUnits)
                : nullptr;
}

// Picture pixels (y up, from the bottom-left) to world units from the picture's centre.
Vec2 World(const SizeTemplate& size, Vec2 pixels) { return (pixels - size.picture * 0.5f) * (1 / BoardLayout::kPictureUnits); }

// A rectangle at 100, 40 that is 60 wide and 80 high has its centre at 130, 80. The float half
// keeps the half pixel of an odd size.
Vec2 Centre(engine::RectInt r) { return {r.x + r.w * 0.5f, r.y + r.h * 0.5f}; }

// The art may be null: the hint and the board's pieces are made empty, and Puzzle::Start gives
// them their sprites.
engine::SpriteRenderer* Sprite(const std::string& name, GameObject* parent, std::shared_ptr<engine::Sprite> art,
                               Vec2 at, int order) {
  GameObject* object = GameObject::Create(name, parent);
  object->transform().SetLocalPosition({at.x, at.y, 0});
  auto* renderer         = object->AddComponent<engine::SpriteRenderer>();
  renderer->sprite       = std::move(art);
  renderer->sortingOrder = order;
  return renderer;
}

// The image fills its parent and takes no touches, so a press on it reaches the parent's own
// image.
engine::Image* Picture(const std::string& name, GameObject* parent, std::shared_ptr<engine::Sprite> art) {
  RectTransform* rt = RectTransform::Create(name, parent);
  rt->StretchToParent();
  auto* image          = rt->gameObject().AddComponent<engine::Image>();
  image->sprite        = std::move(art);
  image->raycastTarget = false;
  return image;
}

void Board(const SizeTemplate& size, GameObject* root, Puzzle& puzzle) {
  Sprite("Tray", root, AtPictureUnits(engine::Resources::LoadSprite(kArt + "tray")), {}, kTrayOrder);
  Sprite("Lines", root, AtPictureUnits(size.lines), {}, kLinesOrder);
  puzzle.hintImage = Sprite("Hint", root, nullptr, {}, kHintOrder);

  GameObject* board  = GameObject::Create("Board", root);
  GameObject* places = GameObject::Create("Places", root);
  for (const PieceTemplate& piece : size.pieces) {
    const std::string id = std::to_string(piece.id);
    // Shapes and pieces grow together, which lets Puzzle::Start pair them by index.
    puzzle.shapes.push_back({piece.rect, piece.mask});
    // The sprite sits at the centre of the piece's rectangle because its art is made with a
    // centred pivot; any other pivot would shift the piece.
    puzzle.pieces.emplace_back(Sprite("BoardPiece" + id, board, nullptr, World(size, Centre(piece.rect)), kPieceOrder));

    const Vec2  cell  = World(size, Centre(piece.cell));
    GameObject* place = GameObject::Create("Place" + id, places);
    place->transform().SetLocalPosition({cell.x, cell.y, 0});
    auto* shape = place->AddComponent<engine::PolygonCollider2D>();
    // The polygon is in picture pixels and the collider's points are local to the place, so the
    // place's own position is taken off. A corner 30 pixels right of the cell's centre ends up 30
    // / kPictureUnits to the right of the place.
    for (Vec2 p : piece.polygon) shape->points.push_back(World(size, p) - cell);
    place->AddComponent<PieceDetection>()->id = piece.id;
  }

  GameObject* burst = GameObject::Create("Burst", root);
  // Puzzle::ShowPiece moves the burst in x and y only, so this depth lasts.
  burst->transform().SetLocalPosition({0, 0, -1});
  auto* ps = burst->AddComponent<engine::ParticleSystem>();
  ConfigureStarBurst(*ps);
  // Set after the configuration, so this order stands whatever that call sets.
  ps->sortingOrder = kBurstOrder;
  puzzle.ps        = ps;
}

// The canvas is a root object, not a child of owner. Switching the owner off does not switch it
// off, so BuildPuzzle handles it separately, and LifetimeLink holds the owner it is tied to.
GameObject* Canvas(const std::string& name, int order, GameObject* owner) {
  GameObject* root = GameObject::Create(name);
  root->AddComponent<engine::Canvas>()->sortingOrder = order;
  root->AddComponent<LifetimeLink>()->owner = owner;
  return root;
}

engine::Button* Button(const std::string& name, GameObject* parent, const std::string& art, Vec2 at,
                       std::function<void()> action) {
  RectTransform* rt = RectTransform::Create(name, parent);
  // The position is measured from the parent's top-left corner, so a negative y goes down.
  rt->PlaceAt({0, 1}, at, kButtonSize);
  // The pivot in the middle makes the position that of the button's centre and lets a press shrink
  // it evenly towards that centre.
  rt->pivot   = {0.5f, 0.5f};
  auto* image = rt->gameObject().AddComponent<engine::Image>();
  image->sprite                       = engine::Resources::LoadSprite(art);
  image->preserveAspect               = true;
  // Nearly clear pixels, under a tenth of full alpha, do not take the touch.
  image->alphaHitTestMinimumThreshold = 0.1f;
  auto* button         = rt->gameObject().AddComponent<engine::Button>();
  button->pressedScale = 0.9f;
  button->onClick.Subscribe(std::move(action));
  return button;
}

// The list: a wooden panel down the right edge, a scrolling column of pieces inside it.
void List(const SizeTemplate& size, GameObject* canvas, Puzzle& puzzle) {
  RectTransform* panel = RectTransform::Create("ListPanel", canvas);
  panel->anchorMin = {1, 0};
  panel->anchorMax = {1, 1};
  panel->pivot     = {1, 0.5f};
  // The height is relative to the canvas because the anchors stretch it: on a canvas 1000 high, a
  // margin of 10 would give 1000 - 20 = 980.
  panel->sizeDelta = {BoardLayout::kListWidth, -2 * BoardLayout::kListMargin};
  panel->anchoredPosition = {-BoardLayout::kListMargin, 0};
  for (const char* part : {"list_top", "list_middle", "list_bottom"}) {
    auto* image   = RectTransform::Create(part, &panel->gameObject())->gameObject().AddComponent<engine::Image>();
    image->sprite = engine::Resources::LoadSprite(kArt + part);
    image->raycastTarget = std::string(part) == "list_middle";  // the panel takes the touches between pieces
  }
  // One number serves as both anchor and pivot: at 1 the cap hangs down from the panel's top edge,
  // at 0 it stands on the bottom edge. The caps are found by the names given in the loop above, so
  // the two must agree.
  auto placeCap = [&](const char* name, float anchorY) {
    RectTransform* cap = panel->gameObject().FindDescendant(name)->GetComponent<RectTransform>();
    cap->anchorMin = {0, anchorY};
    cap->anchorMax = {1, anchorY};
    cap->pivot     = {0.5f, anchorY};
    cap->sizeDelta = {0, 60};
  };
  placeCap("list_top", 1);
  placeCap("list_bottom", 0);
  RectTransform* middle = panel->gameObject().FindDescendant("list_middle")->GetComponent<RectTransform>();
  middle->anchorMin = {0, 0};
  middle->anchorMax = {1, 1};
  // The caps take 2 * 60 = 120 and the middle gives up 112, which leaves 8 units of overlap in
  // all.
  middle->sizeDelta = {0, -112};  // a little under both caps, so no seam shows between them

  RectTransform* view = RectTransform::Create("PieceList", &panel->gameObject());
  view->anchorMin = {0, 0};
  view->anchorMax = {1, 1};
  view->sizeDelta = {-40, -52};
  view->gameObject().AddComponent<engine::RectMask2D>();
  auto* hit          = view->gameObject().AddComponent<engine::Image>();
  hit->color         = {1, 1, 1, 0};  // a drag between pieces scrolls too
  auto* scroll       = view->gameObject().AddComponent<engine::ScrollRect>();
  scroll->horizontal = false;
  scroll->movementType = engine::ScrollRect::MovementType::Clamped;
  puzzle.scroll      = scroll;

  RectTransform* content = RectTransform::Create("Content", &view->gameObject());
  // Anchors and pivot at the top make the column grow downwards when its height changes, so the
  // first piece stays at the top of the view.
  content->anchorMin = {0, 1};
  content->anchorMax = {1, 1};
  content->pivot     = {0.5f, 1};
  content->sizeDelta = {0, 100};
  scroll->content    = content;

  // One scale for every piece, the largest filling a cell's width.
  float widest = 1, tallest = 1;
  for (const PieceTemplate& p : size.pieces) {
    widest  = std::max(widest, float(p.rect.w));
    tallest = std::max(tallest, float(p.rect.h));
  }
  // Widest and tallest start at 1, so a template without pieces does not divide by zero here. With
  // a widest piece of 290 and a tallest of 300, k is 232 / 290 = 0.8 and the cell is 232 by 240.
  const float k = kCellWidth / widest;
  const Vec2  cell{kCellWidth, tallest * k};
  auto* grid            = content->gameObject().AddComponent<engine::GridLayoutGroup>();
  grid->cellSize        = cell;
  grid->spacing         = {0, kCellSpacing};
  grid->constraint      = engine::GridLayoutGroup::Constraint::FixedColumnCount;
  grid->constraintCount = 1;
  grid->childAlignment  = engine::Alignment::UpperCenter;
  auto* resize                = content->gameObject().AddComponent<GridLayoutResize>();
  resize->cols                = 1;
  resize->resizeWidthChildren = true;
  resize->vertical            = true;
  puzzle.grid                 = resize;

  for (const PieceTemplate& piece : size.pieces) {
    RectTransform* rt = RectTransform::Create("Piece" + std::to_string(piece.id), &content->gameObject());
    rt->sizeDelta     = cell;
    // preserveAspect fits each shape to the cell; the scale brings it back to the one size.
    const float fit = std::min(cell.x / float(piece.rect.w), cell.y / float(piece.rect.h));
    // In that 232 by 240 cell, a piece of 145 by 150 is fitted at 1.6, so it is scaled by 0.8 /
    // 1.6 = 0.5 and ends up 116 wide, which is 145 * 0.8. The factor does not rise above 1, since
    // no piece is larger than the widest and tallest that set k.
    rt->gameObject().transform().SetLocalScale({k / fit, k / fit, 1});
    // This one image does three jobs: tinted, it is the shadow; it takes the touches; and its
    // sprite is the mask PiecesMenuItem::Start cuts the picture through.
    auto* shape                         = rt->gameObject().AddComponent<engine::Image>();
    shape->sprite                       = piece.mask;
    shape->color                        = kShadow;
    shape->preserveAspect               = true;
    shape->alphaHitTestMinimumThreshold = 0.1f;
    auto* item   = rt->gameObject().AddComponent<PiecesMenuItem>();
    item->left   = piece.rect.x;
    item->bottom = piece.rect.y;
    item->id     = piece.id;
    // The order matters: PiecesMenuItem::Start puts the cut picture on child 0, so Picture must be
    // made first, and Edge then lies over it.
    for (engine::Image* face : {Picture("Picture", &rt->gameObject(), nullptr), Picture("Edge", &rt->gameObject(), piece.edge)}) {
      face->preserveAspect = true;
      // The faces move by -5, 6 rather than the shape by 5, -6, because the grid places the shape
      // itself. The shadow then shows to the right and below.
      face->rectTransform().anchoredPosition = kShadowOffset * -1;
    }
    puzzle.menuItems.emplace_back(&rt->gameObject());
  }
}

void Buttons(GameObject* canvas, Puzzle& puzzle, Controller& controller) {
  // The button actions hold handles, not references, so a click after the puzzle or the controller
  // has gone does nothing.
  engine::Handle<Puzzle>     self(&puzzle);
  engine::Handle<Controller> owner(&controller);
  // Half the column's width centres both buttons in it. At 110 high, the exit button spans 150 to
  // 260 below the top and the hint button 280 to 390, which leaves a gap of 20.
  const float x = BoardLayout::kLeftColumn / 2;
  Button("ExitButton", canvas, kArt + "button_exit", {x, -205}, [self] {
    if (Puzzle* p = self.Get()) p->Exit();
  });
  engine::Button* hint = Button("HintButton", canvas, kArt + "button_hint", {x, -335}, [self, owner] {
    if (Controller* c = owner.Get()) c->PlayEffect(c->clickSound);
    if (Puzzle* p = self.Get()) p->ToggleHint();
  });
  engine::Image* mark = Picture("HintOn", &hint->gameObject(), engine::Resources::LoadSprite(kArt + "hint_on"));
  // The mark is stretched to its parent, so 24 is added to the button's size: 110 becomes 134, 12
  // more on each side.
  mark->rectTransform().sizeDelta = {24, 24};  // the ring reaches a little past the button
  puzzle.hintMark = &mark->gameObject();
}

// Copies of the pieces, as on the board, over everything but the finish screen.
void DraggingLayer(const SizeTemplate& size, GameObject* canvas, Puzzle& puzzle) {
  RectTransform* layer = RectTransform::Create("DraggingLayer", canvas);
  layer->PlaceAt({0.5f, 0.5f}, {}, {0, 0});
  auto* dragging         = layer->gameObject().AddComponent<DraggingPiece>();
  // This must be the board's own value, or the dragged copy would differ in size from the piece it
  // stands for.
  dragging->pictureUnits = BoardLayout::kPictureUnits;
  for (const PieceTemplate& piece : size.pieces) {
    RectTransform* rt = RectTransform::Create("Dragged" + std::to_string(piece.id), &layer->gameObject());
    // Positions stay in picture pixels from the picture's centre, unlike World's, because
    // DraggingPiece::Start scales the whole layer. In a picture of 800 by 600, a piece of 200 by
    // 150 in the bottom-left corner lies at -300, -225.
    rt->PlaceAt({0.5f, 0.5f}, Centre(piece.rect) - size.picture * 0.5f, {float(piece.rect.w), float(piece.rect.h)});
    rt->pivot = {0.5f, 0.5f};
    auto* image          = rt->gameObject().AddComponent<engine::Image>();
    image->raycastTarget = false;
    Picture("Edge", &rt->gameObject(), piece.edge);
    // Copies start hidden, and ActivatePiece later shows the dragged one together with its edge,
    // which is its child.
    rt->gameObject().SetActive(false);
    dragging->pieces.emplace_back(rt);
  }
  // Puzzle::Start looks for the DraggingPiece on this object to hand over the cut pictures.
  puzzle.draggingImageHolder = &layer->gameObject();
}

}  // namespace

Puzzle* BuildPuzzle(const SizeTemplate& size, Controller& controller) {
  // Built switched off: the components wake once every field is set.
  GameObject* root = GameObject::Create("Puzzle");
  root->SetActive(false);
  auto* puzzle         = root->AddComponent<Puzzle>();
  puzzle->pictureUnits = BoardLayout::kPictureUnits;
  Board(size, root, *puzzle);

  GameObject* panel = Canvas("PuzzleCanvas", kPanelCanvasOrder, root);
  // The canvas needs its own switch, as the inactive root is not its parent.
  panel->SetActive(false);
  List(size, panel, *puzzle);
  Buttons(panel, *puzzle, controller);
  GameObject* top = Canvas("DraggingCanvas", kDraggingCanvasOrder, root);
  top->SetActive(false);
  DraggingLayer(size, top, *puzzle);

  // By now the Puzzle's handles are filled, so its Start can reach the hint, the list items and
  // the dragging layer.
  root->SetActive(true);
  panel->SetActive(true);
  top->SetActive(true);
  return puzzle;
}

}  // namespace Puzzle
