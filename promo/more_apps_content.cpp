/*
 * Builds the more-apps interface in code and hands it to one MoreAppsButton component.
 * BuildMoreApps makes the canvas root and that component first, because the corner button, the
 * panel and the banner need a handle to it for their press handlers. The finished objects are then
 * stored in the component's fields, which is how it reaches them at run time. The corner button,
 * the panel and the banner all start inactive. The handlers set here ask the handle for the
 * component at the moment of the press, so a press after it is gone does nothing.
 */
#include "promo/more_apps_content.h"

#include "engine/core/game_object.h"
#include "engine/platform/resources.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "promo/cross_promotion_grid_layout_resize.h"
#include "promo/more_apps_button.h"
#include "promo/promo_widgets.h"

namespace {

using engine::GameObject;
using engine::Handle;
using engine::RectTransform;
using engine::Vec2;

constexpr int  kCanvasOrder = 200;  // over the menu; the parental gate goes over this
constexpr Vec2 kBoardSize{1020, 680};
// Three cells of 250 and two gaps of 24 take 798 of the board's 1020 units, which leaves 222 for
// the margins at the sides.
constexpr Vec2 kCellDesign{250, 290};
constexpr int  kColumns = 3;

// A rectangle between two anchor points of its parent, no margins.
RectTransform* Between(const std::string& name, GameObject* parent, Vec2 anchorMin, Vec2 anchorMax) {
  // With zero sizeDelta the anchors alone decide the size, so the rectangle scales with its
  // parent. In a 250 by 290 card the icon's anchors, 0.12 to 0.88 and 0.3 to 0.94, give about 190
  // by 186.
  RectTransform* rt = RectTransform::Create(name, parent);
  rt->anchorMin     = anchorMin;
  rt->anchorMax     = anchorMax;
  rt->sizeDelta     = {0, 0};
  return rt;
}

// The template of one entry: a card button; its first child holds the icon and the title.
GameObject* EntryTemplate(GameObject* grid) {
  RectTransform* card = RectTransform::Create("AppHolder", grid);
  // The template stays hidden in the grid; PanelApp::Inflate switches it on only while it copies
  // it.
  card->gameObject().SetActive(false);
  PromoWidgets::Picture(card->gameObject(), "promo/app_tile", {1, 1, 1, 1});
  card->gameObject().AddComponent<engine::Button>()->pressedScale = 0.95f;
  // Inflate finds these parts by position, not by name: Content has to be the card's first child,
  // and within it Icon the first and Title the second. Putting another child before them breaks
  // the filling of entries.
  GameObject* content = &Between("Content", &card->gameObject(), {0, 0}, {1, 1})->gameObject();
  auto*       icon    = Between("Icon", content, {0.12f, 0.3f}, {0.88f, 0.94f})->gameObject().AddComponent<engine::Image>();
  icon->preserveAspect = true;
  icon->raycastTarget  = false;
  auto* title = Between("Title", content, {0.07f, 0.03f}, {0.93f, 0.24f})->gameObject().AddComponent<engine::Text>();
  title->fontSize      = 30;
  title->bestFit       = true;
  title->minFontSize   = 16;
  title->bold          = true;
  title->alignment     = engine::Alignment::MiddleCenter;
  title->color         = PromoWidgets::Outline;
  title->raycastTarget = false;
  return &card->gameObject();
}

// Besides returning the panel, this fills in appHolderTemplate and grid of the component; the
// caller stores the returned object itself.
GameObject* Panel(GameObject* root, Handle<MoreAppsButton> owner, MoreAppsButton& apps) {
  RectTransform* panelRt = RectTransform::Create("MoreAppsPanel", root);
  GameObject*    panel   = &panelRt->gameObject();
  panel->SetActive(false);  // its grid sizes itself when it first opens, with the design set
  panelRt->StretchToParent();
  PromoWidgets::Backdrop(panel);

  GameObject* board = &PromoWidgets::Place("Board", panel, {0.5f, 0.5f}, {0, -12}, kBoardSize)->gameObject();
  PromoWidgets::Picture(*board, "UI/panel", PromoWidgets::Cream);
  GameObject* ribbon = &PromoWidgets::Place("Heading", board, {0.5f, 1}, {0, 30}, {340, 68})->gameObject();
  PromoWidgets::Picture(*ribbon, "UI/strip", PromoWidgets::Cream)->raycastTarget = false;
  auto* symbol = PromoWidgets::Place("Symbol", ribbon, {0.5f, 0.5f}, {0, 0}, {54, 54})->gameObject().AddComponent<engine::Image>();
  symbol->sprite        = engine::Resources::LoadSprite("promo/apps_icon");
  symbol->raycastTarget = false;

  RectTransform* viewport = PromoWidgets::Inset("Viewport", board, 84, 84, 86, 76);
  viewport->gameObject().AddComponent<engine::RectMask2D>();
  auto* clear          = viewport->gameObject().AddComponent<engine::Image>();  // takes drags between cards
  clear->color         = {1, 1, 1, 0};
  auto* scroll         = viewport->gameObject().AddComponent<engine::ScrollRect>();
  scroll->horizontal   = false;
  scroll->movementType = engine::ScrollRect::MovementType::Elastic;

  RectTransform* gridRt = RectTransform::Create("Grid", &viewport->gameObject());
  // Anchored along the viewport's top edge with its pivot there, the grid takes the viewport's
  // width and grows downwards. It starts one cell high, 290.
  gridRt->anchorMin     = {0, 1};
  gridRt->anchorMax     = {1, 1};
  gridRt->pivot         = {0.5f, 1};
  gridRt->sizeDelta     = {0, kCellDesign.y};
  auto* layout            = gridRt->gameObject().AddComponent<engine::GridLayoutGroup>();
  layout->spacing         = {24, 24};
  layout->padding         = {0, 0, 8, 8};
  layout->childAlignment  = engine::Alignment::UpperCenter;
  layout->constraint      = engine::GridLayoutGroup::Constraint::FixedColumnCount;
  layout->constraintCount = kColumns;
  // Layout and resize must agree on the column count, so both take kColumns. The ratio handed over
  // is width by height, 250 / 290, about 0.86.
  auto* resize                = gridRt->gameObject().AddComponent<CrossPromotionGridLayoutResize>();
  resize->cols                = kColumns;
  resize->resizeWidthChildren = true;
  resize->vertical            = true;
  resize->cellSize            = kCellDesign;
  resize->ra                  = kCellDesign.x / kCellDesign.y;
  scroll->content             = gridRt;

  // The template has to be a child of the grid, since Inflate puts its copies under the template's
  // parent.
  apps.appHolderTemplate = EntryTemplate(&gridRt->gameObject());
  apps.grid              = resize;

  PromoWidgets::PictureButton(board, "MoreAppsClose", "UI/button_close", {1, 1}, {14, 14}, {100, 100}, [owner] {
    if (MoreAppsButton* m = owner.Get()) m->ClosePanel();
  });
  return panel;
}

GameObject* Banner(GameObject* root, Handle<MoreAppsButton> owner) {
  RectTransform* bannerRt = RectTransform::Create("Banner", root);
  GameObject*    banner   = &bannerRt->gameObject();
  banner->SetActive(false);
  bannerRt->StretchToParent();
  auto* dim  = banner->AddComponent<engine::Image>();
  dim->color = {PromoWidgets::Dim.r, PromoWidgets::Dim.g, PromoWidgets::Dim.b, 0.8f};
  banner->AddComponent<engine::Button>();  // its press handler is set by ShowBanner

  GameObject* frame = &PromoWidgets::Place("BannerFrame", banner, {0.5f, 0.5f}, {0, 0}, {1040, 600})->gameObject();
  PromoWidgets::Picture(*frame, "promo/banner_frame", {1, 1, 1, 1});
  auto* picture           = PromoWidgets::Inset("BannerImage", frame, 22, 22, 22, 22)->gameObject().AddComponent<engine::Image>();
  picture->preserveAspect = true;
  RectTransform* rim = RectTransform::Create("BannerRim", frame);  // over the picture's corners
  rim->StretchToParent();
  PromoWidgets::Picture(rim->gameObject(), "promo/banner_rim", {1, 1, 1, 0})->raycastTarget = false;
  // Placed from the centre of the banner, not inside the frame: half of the 1040 by 600 frame is
  // 520 by 300, so 505, 285 lies 15 units inside its top-right corner.
  PromoWidgets::PictureButton(banner, "BannerClose", "UI/button_close", {0.5f, 0.5f}, {505, 285}, {100, 100}, [owner] {
    if (MoreAppsButton* m = owner.Get()) m->CloseBanner();
  });
  return banner;
}

}  // namespace

MoreAppsButton* BuildMoreApps() {
  GameObject* root = GameObject::Create("MoreApps");
  root->AddComponent<engine::Canvas>()->sortingOrder = kCanvasOrder;
  auto*                  apps = root->AddComponent<MoreAppsButton>();
  Handle<MoreAppsButton> owner(apps);

  engine::Button* button = PromoWidgets::PictureButton(root, "MoreAppsButton", "promo/apps_button", {1, 0}, {-28, 28},
                                                       {150, 150}, [owner] {
                                                         if (MoreAppsButton* m = owner.Get()) m->OpenPanel();
                                                       });
  apps->showObject = &button->gameObject();
  auto* picture    = PromoWidgets::Inset("Picture", &button->gameObject(), 26, 26, 26, 30)->gameObject().AddComponent<engine::Image>();
  picture->sprite         = engine::Resources::LoadSprite("promo/apps_icon");
  picture->preserveAspect = true;
  picture->raycastTarget  = false;
  apps->showImage         = picture;
  button->gameObject().SetActive(false);  // the ad manager shows it

  // Created after the corner button, the panel and then the banner are later children of the
  // canvas and so cover it when they open.
  apps->moreAppsPanel = Panel(root, owner, *apps);
  apps->bannerObject  = Banner(root, owner);
  return apps;
}
