// "Menu": the game buttons over the calm town, the tickets, the hosts' album buttons on the
// track, the more-apps button, and on an overlay canvas the card award and the album.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "ads/manager_ads.h"
#include "engine/animation/animator.h"
#include "engine/animation/clip.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/platform/resources.h"
#include "engine/render/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "frame/main.h"
#include "level/cheer_parts.h"
#include "menu/activities.h"
#include "menu/ads_placement.h"
#include "menu/album_count.h"
#include "menu/card_menu.h"
#include "menu/controller.h"
#include "menu/game_button.h"
#include "menu/menu_content.h"
#include "menu/menu_parts.h"
#include "menu/menu_widgets.h"
#include "menu/parents_corner.h"
#include "menu/scene_builders.h"
#include "promo/more_apps_button.h"
#include "promo/more_apps_content.h"
#include "sound/manager_sound.h"

namespace MenuScenes {
namespace {

using engine::AnimatedProperty;
using engine::GameObject;
using engine::RectTransform;
using engine::Vec2;
using namespace MenuWidgets;

constexpr int   kOverlayOrder = 500;     // over the more-apps button, under the language panel
constexpr float kRail         = 0.182f;  // the track's height in the menu picture, from its bottom
constexpr float kTopBar       = 118;     // the drop-down menu's and the tickets' row
constexpr float kCell         = 164;
constexpr float kGap          = 14;
constexpr float kSideMargin   = 34;

// Where things go on this screen: the canvas, and the backdrop that covers it.
struct Layout {
  Vec2  canvas;
  float backdropHeight;
  float railY;  // the track, from the canvas centre
  float grow;   // backdrop size / reference size
};

Layout Measure(const engine::Canvas& canvas) {
  Layout l;
  l.canvas         = canvas.size();
  l.grow           = std::max(l.canvas.x / 1334.0f, l.canvas.y / 750.0f);
  l.backdropHeight = 750 * l.grow;
  l.railY          = l.backdropHeight * (kRail - 0.5f);
  return l;
}

struct AlbumButton {
  Level::Train host;
  float        x;
  float        width;
};
constexpr AlbumButton kAlbums[] = {{Level::Train::Varrow, -330, 186}, {Level::Train::Pimsy, 0, 170},
                                   {Level::Train::Gandle, 330, 192}};
constexpr float kAlbumTop = 128;  // the pictures' height above the track, their steam left out

constexpr float kIdleLength = 2.2f;
constexpr int   kIdleSteps  = Menu::GameButton::kIdleSteps;  // twenty a second

// The smooth curve held in steps. Each step moves the art by less than a pixel, so it looks as
// smooth as sixty a second, and the bob, breath and tilt change the screen on the same frames.
engine::AnimationCurve Stepped(const engine::AnimationCurve& smooth) {
  std::vector<std::pair<float, float>> steps;
  for (int i = 0; i <= kIdleSteps; ++i) {
    float t = kIdleLength * float(i) / kIdleSteps;
    steps.push_back({t, smooth.Evaluate(t)});
  }
  return engine::AnimationCurve::Steps(steps);
}

// The bob every game button does, out of step with the others.
std::shared_ptr<engine::AnimationClip> IdleClip() {
  const float half = kIdleLength / 2;
  auto        clip = std::make_shared<engine::AnimationClip>(Menu::GameButton::kIdleState);
  clip->loop       = true;
  clip->SetCurve("Art", AnimatedProperty::PositionY, Stepped(Cheer::Smooth({{0, 0}, {half, 7}, {kIdleLength, 0}})));
  auto breath = Stepped(Cheer::Smooth({{0, 1}, {half, 1.035f}, {kIdleLength, 1}}));
  clip->SetCurve("Art", AnimatedProperty::ScaleX, breath);
  clip->SetCurve("Art", AnimatedProperty::ScaleY, breath);
  clip->SetCurve("Art", AnimatedProperty::RotationZ,
                 Stepped(Cheer::Smooth({{0, -1.5f}, {half, 1.5f}, {kIdleLength, -1.5f}})));
  return clip;
}

void GameTile(GameObject* grid, const Menu::Activity& game, Menu::Controller& controller,
              const std::shared_ptr<engine::AnimationClip>& idle) {
  RectTransform* rt   = RectTransform::Create(game.ButtonName(), grid);
  rt->sizeDelta       = {kCell, kCell};
  GameObject* tile    = &rt->gameObject();
  auto*       art     = Picture(Stretched("Art", tile), game.ButtonPicture());
  art->raycastTarget  = true;
  art->alphaHitTestMinimumThreshold = art->sprite ? 0.1f : 0;

  auto* button          = tile->AddComponent<Menu::GameButton>();
  button->level         = std::string(game.scene);
  auto* animator        = tile->AddComponent<engine::Animator>();
  animator->AddState(Menu::GameButton::kIdleState, idle).loop = true;
  auto* press           = tile->AddComponent<engine::Button>();
  press->targetGraphic  = art;
  press->pressedScale   = 0.92f;

  engine::Handle<Menu::GameButton> self(button);
  engine::Handle<Menu::Controller> menu(&controller);
  if (game.scene == "Paint") {
    press->onClick.Subscribe([menu] {
      if (Menu::Controller* c = menu.Get()) c->PaintCallback();
    });
  } else if (game.scene == "Puzzle") {
    press->onClick.Subscribe([menu] {
      if (Menu::Controller* c = menu.Get()) c->PuzzleCallback();
    });
  } else {
    press->onClick.Subscribe([self] {
      if (Menu::GameButton* b = self.Get()) b->Callback();
    });
  }
}

// The buttons of the games that exist, in a grid that scrolls sideways when it is wider than
// the screen.
void GameGrid(GameObject* root, const Layout& l, Menu::Controller& controller) {
  std::vector<const Menu::Activity*> games;
  for (const Menu::Activity& a : Menu::Activities::All())
    if (engine::SceneManager::Exists(std::string(a.scene))) games.push_back(&a);
  if (games.empty()) return;

  const float top    = l.canvas.y * 0.5f - kTopBar;
  const float bottom = l.railY + kAlbumTop + 4;
  const float height = top - bottom;
  const int   count  = int(games.size());
  const float viewW  = l.canvas.x - 2 * kSideMargin;
  // As few rows as the width allows (a few games stand in one row), no more than fit the height.
  const int   rowsFit = std::clamp(int((height + kGap) / (kCell + kGap)), 1, count);
  const int   colsFit = std::max(1, int((viewW + kGap) / (kCell + kGap)));
  const int   rows    = std::clamp((count + colsFit - 1) / colsFit, 1, rowsFit);
  const int   cols    = (count + rows - 1) / rows;
  const Vec2  content{cols * kCell + (cols - 1) * kGap, rows * kCell + (rows - 1) * kGap};
  const bool  scrolls = content.x > viewW;

  RectTransform* view = Centred("Games", root, {0, (top + bottom) * 0.5f}, {scrolls ? viewW : content.x, content.y + 24});
  RectTransform* grid = RectTransform::Create("Grid", &view->gameObject());
  grid->anchorMin = grid->anchorMax = grid->pivot = {scrolls ? 0.0f : 0.5f, 0.5f};
  grid->sizeDelta                                 = content;
  auto* layout          = grid->gameObject().AddComponent<engine::GridLayoutGroup>();
  layout->cellSize      = {kCell, kCell};
  layout->spacing       = {kGap, kGap};
  layout->constraint    = engine::GridLayoutGroup::Constraint::FixedColumnCount;
  layout->constraintCount = cols;
  layout->childAlignment  = engine::Alignment::MiddleCenter;
  if (scrolls) {
    view->gameObject().AddComponent<engine::RectMask2D>();
    auto* scroll         = view->gameObject().AddComponent<engine::ScrollRect>();
    scroll->content      = grid;
    scroll->vertical     = false;
    scroll->movementType = engine::ScrollRect::MovementType::Elastic;
    auto* catcher        = view->gameObject().AddComponent<engine::Image>();  // drags between buttons scroll too
    catcher->color       = engine::Color::Clear();
  }
  auto idle = IdleClip();
  for (const Menu::Activity* game : games) GameTile(&grid->gameObject(), *game, controller, idle);
}

// The ticket count in the top-right corner, on the drop-down menu's wooden strip.
engine::Text* Tickets(GameObject* root) {
  RectTransform* board = Place("Tickets", root, {1, 1}, {-26, -20}, {262, 92});
  Picture(board, "UI/strip", false);
  Picture(Centred("Ticket", &board->gameObject(), {-56, 0}, {118, 74}), "UI/ticket");
  engine::Text* money = Label(Centred("Money", &board->gameObject(), {62, 0}, {104, 72}), "0", 54, kInk);
  return money;
}

// The hosts' pictures standing on the track: each opens its page of the album.
std::array<Vec2, 3> AlbumButtons(GameObject* root, const Layout& l, Menu::CardMenu& album) {
  std::array<Vec2, 3> centres{};
  engine::Handle<Menu::CardMenu> self(&album);
  for (const AlbumButton& b : kAlbums) {
    const std::string host(Menu::Activities::HostName(b.host));
    auto              still  = engine::Resources::LoadSprite("Trains/Stills/" + host);
    float             aspect = still ? still->worldSize().y / still->worldSize().x : 0.75f;
    Vec2              size{b.width, b.width * aspect};
    RectTransform*    rt = Centred("Album_" + host, root, {b.x, l.railY - 4 + size.y * 0.5f}, size);
    auto*             picture = rt->gameObject().AddComponent<engine::Image>();
    picture->sprite           = still;
    picture->preserveAspect   = true;
    const int page            = int(b.host);
    Pressable(picture, [self, page] {
      if (Menu::CardMenu* m = self.Get()) m->OpenMenu(page);
    });
    centres[std::size_t(page)] = rt->anchoredPosition;

    // The badge: how many of the page's cards are collected.
    RectTransform* badge = Centred("Badge", &rt->gameObject(), {-size.x * 0.36f, size.y * 0.18f}, {84, 44});
    Picture(badge, "UI/strip", false);
    engine::Text* count = Label(Stretched("Count", &badge->gameObject()), "", 28, kInk);
    count->gameObject().AddComponent<AlbumCount>()->host = b.host;
  }
  return centres;
}

}  // namespace

void BuildMenu(engine::Scene&) {
  MainCamera(kSky);
  ManagerAds* ads = AdsPlacement::Ensure();

  engine::Canvas* canvas = Canvas("Menu", 0);
  GameObject*     root   = &canvas->gameObject();
  Backdrop(root, "Town/menu");
  const Layout l = Measure(*canvas);

  auto* controller           = GameObject::Create("MenuController")->AddComponent<Menu::Controller>();
  controller->BackgroundClip = engine::Resources::LoadClip("Music/menu");
  controller->LocutionClip   = engine::Resources::LoadClip("Narrations/br/welcomeMenu");
  controller->rewardCards    = MenuContent::RewardCards();
  controller->moneyText      = Tickets(root);
  GameGrid(root, l, *controller);

  engine::Canvas* overlayCanvas = Canvas("MenuOverlay", kOverlayOrder);
  GameObject*     overlay       = &overlayCanvas->gameObject();
  Menu::CardMenu* album         = MenuParts::BuildAlbum(overlay);
  controller->album             = album;
  std::array<Vec2, 3> hosts     = AlbumButtons(root, l, *album);
  MenuParts::BuildAward(overlay, l.canvas, *controller, hosts);
  StarWallet(overlay);

  // The grown-ups' corner: small, low in the corner, away from the game buttons.
  engine::Image* parents = Picture(Place("ParentsButton", root, {1, 0}, {-18, 14}, {90, 90}), "UI/button_parents");
  Pressable(parents, [] {
    if (Main* main = Main::Instance()) ManagerSound::PlayEffect(main->clickButtonMenu);
    Menu::ParentsCorner::Open();
  });

  MoreAppsButton* more = BuildMoreApps();
  if (ads) ads->moreApps = more;
  controller->moreApps = more;
}

}  // namespace MenuScenes
