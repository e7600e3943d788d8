// The tools interface of the painting scene.
#include <array>
#include <cmath>
#include <memory>
#include <string>

#include "engine/animation/animator.h"
#include "engine/animation/clip.h"
#include "engine/core/game_object.h"
#include "engine/platform/resources.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "frame/manager_palette.h"
#include "games/painting/choice_buttons.h"
#include "games/painting/controller.h"
#include "games/painting/scene_parts.h"
#include "games/painting/tool_buttons.h"

namespace Paint::SceneParts {

namespace {

using engine::AnimatedProperty;
using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::RectTransform;
using engine::Vec2;

// Reference units. The side panels stand on the screen's bottom corners, clear of the
// drop-down menu's return button in the top-left corner; the tray runs between them.
// Every button takes touches over at least kTouch x kTouch, and no two of those areas overlap.
constexpr Vec2  kLeftPanel{112, 610};
constexpr Vec2  kRightPanel{196, 650};
constexpr Vec2  kTray{1000, 120};
constexpr float kMargin       = 8;
// The right panel is 84 wider than the left, 196 against 112, and both have the same margin, so
// the middle of the gap between them lies about half of that, 42, left of the screen's centre.
constexpr float kTrayX        = -43;  // the tray's centre from the screen's, between the panels
constexpr Vec2  kTouch{90, 90};
constexpr float kTool         = 80;
// With touch areas 90 high, this leaves 4 units between one tool and the next. The pots' pitch of
// 90 leaves none, so their areas just meet; neither pitch can go below kTouch without overlaps.
constexpr float kToolPitch    = 94;
constexpr float kPot          = 66;
constexpr float kPotPitch     = 90;
constexpr float kTab          = 76;
constexpr float kTabPitch     = 94;
// The tabs' centres are at 54, 148 and 242, and the last one's touch area ends at 287, which
// leaves 9 units before the row.
constexpr float kChoicesX     = 296;  // where the tray's scrolling row starts, right of the tabs
constexpr float kRing         = 1.3f;  // a selected look's size, times its button's
// Each hidden offset is larger than its panel's size in that direction, 130 against 112, 214
// against 196 and 140 against 120, so the panel leaves the screen completely. Widen a panel and
// its offset has to grow too.
constexpr float kLeftHidden   = -130;  // panel positions once slid away
constexpr float kRightHidden  = 214;
constexpr float kTrayHidden   = -140;

// The twelve paints: the palette's shared colours first, then the bright ones children expect.
const std::array<Color, 12> kPaints{
    ManagerPalette::Colors[0], ManagerPalette::Colors[1], ManagerPalette::Colors[2], ManagerPalette::Colors[3],
    Color{1, 0.353f, 0.373f, 1},      // red #ff5a5f
    Color{1, 0.624f, 0.110f, 1},      // orange #ff9f1c
    Color{1, 0.824f, 0.247f, 1},      // sun #ffd23f
    Color{0.561f, 0.827f, 1, 1},      // sky #8fd3ff
    Color{0.239f, 0.482f, 0.878f, 1}, // blue #3d7be0
    Color{1, 0.561f, 0.780f, 1},      // pink #ff8fc7
    Color{0.788f, 0.545f, 0.310f, 1}, // wood #c98b4f
    kInk,                             // outline #2b2140
};
// An index into kPaints. It must stay within the array, or no pot is stored as the controller's
// starting colour.
constexpr int kStartingColor = 4;  // red

// What sets one brush apart. The shape function makes the weights of the imprint for a size in
// screen pixels, so it is given the scaled size and not the reference size kept here.
struct BrushKind {
  const char* picture;
  int         size;  // reference pixels
  bool        growOnMove;
  std::vector<ArrayFloats> (*shape)(int);
};
// The position in this list decides the object's name, Brush0 to Brush3, and its slot from the top
// of the panel. The first entry is also the brush the controller starts with.
const std::array<BrushKind, 4> kBrushes{{
    {"brush_round_hard", 16, false, &Shapes::RoundHard},
    {"brush_round_soft", 34, true, &Shapes::RoundSoft},
    {"brush_spray", 40, false, &Shapes::Spray},
    {"brush_marker", 48, false, &Shapes::Marker},
}};

// A selected look: the ring around a button, off until chosen.
GameObject* Ring(const std::string& name, GameObject* button, float side) {
  // A tool of 80 gets a ring of 104, wider than the pitch of 94, so it reaches into the
  // neighbouring slots. Picture leaves it deaf to touches, so it does not steal theirs or its own
  // button's.
  Image* ring = Picture(name, button, kUi + "color_ring", {0.5f, 0.5f}, {0, 0}, {side * kRing, side * kRing});
  ring->gameObject().SetActive(false);
  return &ring->gameObject();
}

// A button's pop when chosen and its settling back.
void AddPopStates(engine::Animator& animator, const std::string& on, const std::string& off) {
  // Holds the scale at 1 until a choice is made, so the button rests at its normal size when the
  // scene opens.
  auto idle = std::make_shared<engine::AnimationClip>("Idle");
  SetScale(*idle, "", Straight({{0, 1}}));
  animator.AddState("Idle", idle);
  auto pop = std::make_shared<engine::AnimationClip>(on);
  // Swells to 1.2 and stays at 1.1 while chosen. The settling clip below starts from that same
  // 1.1; if the two values differed, the button would jump when another one is chosen.
  SetScale(*pop, "", Smooth({{0, 1}, {0.12f, 1.2f}, {0.25f, 1.1f}}));
  animator.AddState(on, pop).loop = false;
  auto back = std::make_shared<engine::AnimationClip>(off);
  SetScale(*back, "", Smooth({{0, 1.1f}, {0.15f, 1}}));
  animator.AddState(off, back).loop = false;
  animator.SetDefaultState("Idle");
}

// Slots count downwards from the top of the left panel, though positions are measured from its
// lower left corner: slot 0 lies at y 610 - 56 = 554, slot 1 at 460, and slot 5, the last one
// used, at 84.
Image* ToolButton(const std::string& name, GameObject* panel, const std::string& picture, int slot) {
  Image* tool = Picture(name, panel, kUi + picture, {0, 0},
                        {kLeftPanel.x / 2, kLeftPanel.y - 56 - float(slot) * kToolPitch}, {kTool, kTool});
  tool->hitSize = kTouch;
  return tool;
}

// Brushes take slots 0 to 3, the eraser 4 and the erase-all key 5. The brush scale is the factor
// from reference units to screen pixels; it changes the paint imprints, not the size of the
// buttons.
void BuildLeftPanel(Controller& c, GameObject* tools, float brushScale) {
  RectTransform* panel = Place("LeftPanel", tools, {0, 0}, {kMargin, kMargin}, kLeftPanel);
  auto*          board = panel->gameObject().AddComponent<Image>();
  board->sprite        = engine::Resources::LoadSprite(kUi + "panel_side");  // takes touches: no painting under it
  GameObject* p        = &panel->gameObject();

  for (int i = 0; i < int(kBrushes.size()); ++i) {
    const BrushKind& kind  = kBrushes[std::size_t(i)];
    Image*           image = ToolButton("Brush" + std::to_string(i), p, kind.picture, i);
    image->raycastTarget   = true;
    // The same limit that Pressable sets, written out here because a brush carries a BrushButton
    // and does not go through Pressable.
    image->alphaHitTestMinimumThreshold = 0.1f;
    GameObject& object    = image->gameObject();
    auto*       animator  = object.AddComponent<engine::Animator>();
    AddPopStates(*animator, "Select", "Unselect");
    auto* button          = object.AddComponent<BrushButton>();
    // Scaled and rounded to whole screen pixels: size 34 at scale 1.5 gives 51. Size 16 at scale
    // 0.1 would round to 2, the smallest size allowed.
    button->brush.size    = std::max(2, int(std::lround(float(kind.size) * brushScale)));
    button->brush.growOnMove = kind.growOnMove;
    // Must come after the size is set, because the weights are computed from it.
    button->brush.original   = kind.shape(button->brush.size);
    button->animator      = animator;
    button->outline       = Ring("Outline", &object, kTool);
    // Only remembered here; choosing it is left to the controller.
    if (i == 0) c.startingBrush = button;
  }

  Image* eraser = ToolButton("Eraser", p, "eraser", 4);
  Pressable(*eraser, Call(c, &Controller::SetEraser));
  // A second listener on the same button: the first one, made by Call, switches to the eraser, and
  // this one adds the click.
  eraser->gameObject().GetComponent<engine::Button>()->onClick.Subscribe(
      [h = engine::Handle<Controller>(&c)] {
        if (h) h->PlayEffect(h->clickSound);
      });
  auto* eraserLook = eraser->gameObject().AddComponent<engine::Animator>();
  // The eraser has state names of its own, unlike the brushes' Select and Unselect. They are plain
  // strings, so code that plays them must spell them the same way.
  AddPopStates(*eraserLook, "EraserSelect", "EraserUnselect");
  c.eraserAnimator = eraserLook;
  c.eraserOutline  = Ring("EraserOutline", &eraser->gameObject(), kTool);

  Image* eraseAll = ToolButton("EraseAll", p, "erase_all", 5);
  Pressable(*eraseAll, [h = engine::Handle<Controller>(&c)] {
    if (!h) return;
    h->PlayEffect(h->eraseSound);
    h->EraseAll();
  });
}

// Twelve pots in two columns and six rows, with the camera below them. Positions are measured from
// the panel's lower left corner.
void BuildRightPanel(Controller& c, GameObject* tools) {
  RectTransform* panel = Place("RightPanel", tools, {1, 0}, {-kMargin, kMargin}, kRightPanel);
  panel->gameObject().AddComponent<Image>()->sprite = engine::Resources::LoadSprite(kUi + "panel_side");
  GameObject* p = &panel->gameObject();

  for (int i = 0; i < int(kPaints.size()); ++i) {
    // Even numbers go to the left column at x 98 - 45 = 53, odd ones to the right at 143. Rows
    // fill downwards from y 596: pot 5 is in row 5 / 2 = 2, so it lies at x 143, y 416.
    float x = kRightPanel.x / 2 + (i % 2 == 0 ? -1 : 1) * kPotPitch / 2;
    float y = kRightPanel.y - 54 - float(i / 2) * kPotPitch;
    Image* pot = Picture("Color" + std::to_string(i), p, kUi + "color_pot", {0, 0}, {x, y}, {kPot, kPot});
    pot->color         = kPaints[std::size_t(i)];  // the button's tint is its paint
    pot->raycastTarget = true;
    pot->hitSize       = kTouch;
    GameObject* ring   = Ring("Selected", &pot->gameObject(), kPot);
    // Ring hands back a switched-off object, but here the choice is shown by enabling the image.
    // The object must therefore be active with its image disabled, or enabling the image later
    // would show nothing.
    ring->SetActive(true);
    auto* mark         = ring->GetComponent<Image>();
    mark->SetEnabled(false);
    auto* button      = pot->gameObject().AddComponent<ColorButton>();
    button->selection = mark;
    if (i == kStartingColor) c.startingColor = button;
  }

  // The lowest pots are centred at y 146 and their touch areas end at 101. This button is centred
  // at 52 and its area reaches up to 97, so 4 units stay free between them.
  Image* camera = Picture("CameraButton", p, kUi + "camera", {0, 0}, {kRightPanel.x / 2, 52}, {96, 96});
  camera->hitSize = kTouch;  // the round button's clear corners take touches too
  Pressable(*camera, [h = engine::Handle<Controller>(&c)] {
    if (!h) return;
    h->PlayEffect(h->clickSound);
    h->SaveDrawing();
  });
}

// A scrolling row of choices inside the tray, the panel the tabs switch to.
GameObject* ChoicePanel(const std::string& name, GameObject* tray, float contentWidth) {
  // The window is 1000 - 296 - 10 = 694 units wide and clips the row. What comes back is the row,
  // where the items go; the window is its parent.
  RectTransform* view = Place(name, tray, {0, 0}, {kChoicesX, 10}, {kTray.x - kChoicesX - 10, 100});
  view->gameObject().AddComponent<engine::RectMask2D>();
  // An invisible board under the row: a drag between two buttons still scrolls.
  auto* catcher  = view->gameObject().AddComponent<Image>();
  catcher->color = {1, 1, 1, 0};
  // Made at least as wide as the window, so a few items do not leave a row narrower than the area
  // it scrolls in. Its anchor is on the left, so the first items show at the start.
  RectTransform* row = Place("Row", &view->gameObject(), {0, 0.5f}, {0, 0},
                             {std::max(contentWidth, kTray.x - kChoicesX - 10), 100});
  auto* scroll         = view->gameObject().AddComponent<engine::ScrollRect>();
  scroll->content      = row;
  scroll->vertical     = false;
  // Stops dead at both ends and does not spring back as the gallery's strip does.
  scroll->movementType = engine::ScrollRect::MovementType::Clamped;
  return &row->gameObject();
}

// Makes a choice panel and calls make once for each index with the row, the index and the item's
// centre. The item's width and the gap must add up to at least kTouch, or neighbouring touch areas
// overlap.
template <typename MakeItem>
GameObject* FillPanel(const std::string& name, GameObject* tray, int count, float itemWidth, float gap, MakeItem make) {
  float       pad = 10;
  // The last item has no gap after it, so one is taken off: ten items of 84 with gaps of 10 need
  // 20 + 940 - 10 = 950. The first centre is at 10 + 42 = 52, the next at 146.
  GameObject* row = ChoicePanel(name, tray, pad * 2 + float(count) * (itemWidth + gap) - gap);
  for (int i = 0; i < count; ++i) make(row, i, Vec2{pad + itemWidth / 2 + float(i) * (itemWidth + gap), 0});
  // Returns the window and not the row, so switching a panel off also removes its mask and the
  // invisible board that catches drags.
  return row->parent();
}

void BuildTray(Controller& c, GameObject* tools) {
  RectTransform* tray = Place("BottomTray", tools, {0.5f, 0}, {kTrayX, 6}, kTray);
  tray->gameObject().AddComponent<Image>()->sprite = engine::Resources::LoadSprite(kUi + "panel_bottom");
  GameObject* t = &tray->gameObject();

  // These three arrays are read with the same index, so a new or moved tab must change at the same
  // place in each, and the loop's count with them.
  const char* tabs[]     = {"StampsTab", "StickersTab", "BackgroundsTab"};
  const char* pictures[] = {"stamps_tab", "stickers_tab", "backgrounds_tab"};
  void (Controller::*show[])() = {&Controller::ShowStamps, &Controller::ShowStickers, &Controller::ShowBackgrounds};
  for (int i = 0; i < 3; ++i) {
    Image* tab = Picture(tabs[i], t, kUi + pictures[i], {0, 0}, {54 + kTabPitch * float(i), kTray.y / 2}, {kTab, kTab});
    tab->hitSize = kTouch;
    // The operation is copied into the callback, because the array it comes from is gone by the
    // time a tab is pressed.
    Pressable(*tab, [h = engine::Handle<Controller>(&c), op = show[i]] {
      if (!h) return;
      h->PlayEffect(h->clickSound);
      (h.Get()->*op)();
    });
    // Added in the order of the tabs: stamps, stickers, backgrounds. The order is the only link
    // between a mark and its tab.
    c.tabMarks.push_back(Ring("Mark", &tab->gameObject(), kTab));
  }

  c.panelStamps = FillPanel("StampsPanel", t, kStampCount, 84, 10, [](GameObject* row, int i, Vec2 at) {
    Image* back = Picture("Stamp" + std::to_string(i), row, kUi + "color_pot", {0, 0.5f}, at, {84, 84});
    back->color         = {0.557f, 0.424f, 0.937f, 1};  // purple #8e6cef, so the white shapes read
    back->raycastTarget = true;
    back->hitSize       = kTouch;
    Image* shape = Picture("Shape", &back->gameObject(), "games/painting/stamps/stamp_" + std::to_string(i),
                           {0.5f, 0.5f}, {0, 0}, {54, 54});
    // The button is given the white shape, not the purple disc behind it; the disc is only there
    // to take touches and give contrast.
    back->gameObject().AddComponent<StampButton>()->image = shape;
  });
  c.panelStickers = FillPanel("StickersPanel", t, kStickerCount, 88, 8, [](GameObject* row, int i, Vec2 at) {
    Image* sticker = Picture("Sticker" + std::to_string(i), row, "games/painting/stickers/sticker_" + std::to_string(i),
                             {0, 0.5f}, at, {88, 88});
    sticker->raycastTarget = true;
    sticker->hitSize       = kTouch;
    sticker->gameObject().AddComponent<StickerButton>();
  });
  c.panelBackgrounds = FillPanel("BackgroundsPanel", t, kBackgroundCount, 140, 12, [](GameObject* row, int i, Vec2 at) {
    // The frame is an ink board 140 x 82 and the picture on it 132 x 74, so a rim of 4 shows on
    // each side. The picture takes the touches and carries the button.
    RectTransform* frame = Place("Frame" + std::to_string(i), row, {0, 0.5f}, at, {140, 82});
    frame->pivot         = {0.5f, 0.5f};
    frame->gameObject().AddComponent<Image>()->color = kInk;
    Image* picture = Picture("Background" + std::to_string(i), &frame->gameObject(),
                             "games/painting/backgrounds/background_" + std::to_string(i), {0.5f, 0.5f}, {0, 0},
                             {132, 74});
    // The picture fills its window exactly; keeping proportions could leave ink bars wider than
    // the rim where a background has another shape.
    picture->preserveAspect = false;
    picture->raycastTarget  = true;
    picture->hitSize        = kTouch;
    picture->gameObject().AddComponent<BackgroundButton>();
  });
}

// Show slides the panels in from the screen's edges (also when the scene opens); Hide slides
// them out. The corner button shows what it will do: close the tools, or bring them back.
void AddPanelStates(engine::Animator& animator) {
  // One recipe makes both directions: 0 stands for hidden and 1 for shown, and the clip runs from
  // one to the other. For the left panel, showing goes from -130 to 8 and hiding from 8 to -130.
  auto slide = [](const std::string& name, bool in, float length) {
    auto  clip = std::make_shared<engine::AnimationClip>(name);
    float from = in ? 0 : 1, to = in ? 1 : 0;
    auto  at   = [&](float shown, float hidden) {
      return Smooth({{0, hidden + (shown - hidden) * from}, {length, hidden + (shown - hidden) * to}});
    };
    // The names and the shown positions must match what the three panel builders pass to Place.
    // The tray's 6 is written out both here and in BuildTray, so change it in both.
    clip->SetCurve("LeftPanel", AnimatedProperty::PositionX, at(kMargin, kLeftHidden));
    clip->SetCurve("RightPanel", AnimatedProperty::PositionX, at(-kMargin, kRightHidden));
    clip->SetCurve("BottomTray", AnimatedProperty::PositionY, at(6, kTrayHidden));
    // The single key at time 0 swaps the picture as the slide begins, not when it ends.
    clip->SetSpriteKeys("ShowHideButton", {{0, engine::Resources::LoadSprite(kUi + (in ? "tools_hide" : "tools_show"))}});
    return clip;
  };
  animator.AddState("Show", slide("Show", true, 0.35f)).loop = false;
  animator.AddState("Hide", slide("Hide", false, 0.3f)).loop = false;
  animator.SetDefaultState("Show");
}

}  // namespace

// Builds the tools canvas with its two side panels, the tray and the two corner buttons. The
// animator sits on the canvas object, since its clips move the panels by their names below it.
void BuildTools(Controller& c, float brushScale) {
  GameObject* tools  = GameObject::Create("ToolsCanvas");
  auto*       canvas = tools->AddComponent<engine::Canvas>();
  canvas->sortingOrder = kToolsOrder;
  auto* animator     = tools->AddComponent<engine::Animator>();
  AddPanelStates(*animator);
  c.canvas   = canvas;
  c.animator = animator;

  BuildLeftPanel(c, tools, brushScale);
  BuildRightPanel(c, tools);
  BuildTray(c, tools);
  // Must follow BuildTray, which hands the controller its three panels and the tab marks. After it
  // the tray opens on the stamps.
  c.ShowStamps();

  // A child of the canvas and of no panel, so it stays in its corner when the panels slide out and
  // can bring them back.
  Image* toggle = Picture("ShowHideButton", tools, kUi + "tools_hide", {1, 1}, {-52, -50}, {80, 80});
  toggle->hitSize = kTouch;
  Pressable(*toggle, [h = engine::Handle<Controller>(&c)] {
    if (!h) return;
    h->PlayEffect(h->clickSound);
    h->ShowHide();
  });
  // The child's kept paintings, beside it.
  Image* gallery   = Picture("GalleryButton", tools, kUi + "gallery", {1, 1}, {-160, -50}, {90, 90});
  // The centres of the two corner buttons are 160 - 52 = 108 apart, so their touch areas of 90
  // leave 18 between them.
  gallery->hitSize = kTouch;
  Pressable(*gallery, [h = engine::Handle<Controller>(&c)] {
    if (h) h->OpenGallery();
  });
}

}  // namespace Paint::SceneParts
