// Builds "Tracing": the camera and the classroom wall, the canvas with the board, Gandle beside
// it, the form area with its in and out animations, the switched-off form templates cut from
// their paths, the demonstration hand, the star overlay and the progress bar, the star wallet
// and the controller with the game's values.
#include "games/tracing/tracing_scene.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/animation/clip.h"
#include "engine/animation/curve.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/platform/resources.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "frame/manager_palette.h"
#include "games/tracing/controller.h"
#include "games/tracing/form.h"
#include "games/tracing/form_paths.h"
#include "games/tracing/segment.h"
#include "games/tracing/stroke_picture.h"
#include "level/hand_prefab.h"
#include "level/overlay_particles.h"
#include "level/progress_bar.h"
#include "level/progress_bar_prefab.h"
#include "player/star_emitter.h"
#include "player/wallet.h"

namespace Tracing {

namespace {

using engine::GameObject;
using engine::Vec2;

constexpr float kUnitsPerWorld = 100;         // canvas units in one world unit
constexpr Vec2  kBoardSize{660, 600};
constexpr float kBoardY      = -28;           // the board's centre below the screen's, canvas units
constexpr float kBoardX      = 95;            // and to the right, leaving Gandle room
constexpr Vec2  kAreaSize{560, 560};          // the form area inside the board's frame
constexpr float kStrokeRadius = 46;           // half a segment's width: a finger's breadth (92 units)
constexpr float kRimWidth     = 9;            // the dark rim round the strokes
constexpr float kSegmentLength = 64;          // canvas units of path a segment
constexpr Vec2  kStartMark{46, 46};
constexpr Vec2  kBarSize{480, 52};
constexpr float kBarFromTop  = 46;
constexpr float kHostWidth   = 300;
constexpr float kHostMargin  = 24;
const engine::Color kBarColor{0.36f, 0.62f, 0.93f, 1};  // Gandle's blue
const engine::Color kRim{0.169f, 0.129f, 0.251f, 1};    // the house outline, #2b2140
const engine::Color kWall{0.98f, 0.90f, 0.72f, 1};

// Game values.
constexpr int   kIterations        = 6;
constexpr float kHandSpeed         = 260;  // reference pixels a second, scaled to the screen
constexpr float kHandCycleDelay    = 1.2f;
constexpr float kDurationAnimation = 1;
constexpr float kAnswerWaitDuration = 1;

Vec2 CanvasSize() {
  const float w = float(engine::Screen::width()), h = float(engine::Screen::height());
  const float scale = std::min(w / float(engine::Screen::kReferenceWidth), h / float(engine::Screen::kReferenceHeight));
  return {w / scale, h / scale};
}

std::shared_ptr<engine::Sprite> Art(const std::string& name) {
  return engine::Resources::LoadSprite("games/tracing/" + name);
}

engine::Image* Picture(const std::string& name, GameObject* parent, std::shared_ptr<engine::Sprite> art,
                       Vec2 anchor, Vec2 position, Vec2 size) {
  engine::RectTransform* rt = engine::RectTransform::Create(name, parent);
  rt->PlaceAt(anchor, position, size);
  auto* image          = rt->gameObject().AddComponent<engine::Image>();
  image->sprite        = std::move(art);
  image->raycastTarget = false;
  return image;
}

void World(Vec2 canvas) {
  GameObject* eye = GameObject::Create("Main Camera");
  eye->transform().SetLocalPosition({0, 0, -10});
  auto* camera             = eye->AddComponent<engine::Camera>();
  camera->orthographicSize = canvas.y / kUnitsPerWorld / 2;
  camera->backgroundColor  = kWall;

  GameObject* wall = GameObject::Create("Classroom");
  wall->transform().SetLocalPosition({0, 0, 5});
  auto* renderer         = wall->AddComponent<engine::SpriteRenderer>();
  renderer->sprite       = engine::Resources::LoadSprite("games/tracing/backdrop");
  renderer->sortingOrder = -100;
  if (renderer->sprite) {
    const Vec2  art   = renderer->sprite->worldSize();
    const float scale = std::max(canvas.x / kUnitsPerWorld / art.x, canvas.y / kUnitsPerWorld / art.y);
    wall->transform().SetLocalScale({scale, scale, 1});
  }
}

// Gandle stands on the chalk ledge left of the board, as large as the room there allows.
void Host(GameObject* parent, Vec2 canvas) {
  std::shared_ptr<engine::Sprite> art = engine::Resources::LoadSprite("Trains/Stills/Gandle");
  if (!art) return;
  const float room  = canvas.x / 2 + kBoardX - kBoardSize.x / 2 - 2 * kHostMargin;
  const float width = std::min(kHostWidth, room);
  if (width < kHostWidth * 0.6f) return;
  const Vec2 size{width, width * art->worldSize().y / art->worldSize().x};
  engine::Image* host = Picture("Host", parent, art, {0, 0.5f}, {kHostMargin + width / 2, kBoardY - 90}, size);
  host->rectTransform().pivot = {0.5f, 0.5f};
  host->preserveAspect        = true;
}

engine::AnimationCurve Keys(std::initializer_list<std::pair<float, float>> keys) {
  std::vector<engine::Keyframe> frames;
  for (auto [t, v] : keys) frames.push_back(engine::Keyframe::Auto(t, v));
  return engine::AnimationCurve(std::move(frames));
}

// "in": the form grows onto the board with a little bounce; "out": it swells and spins away.
engine::Animator* AreaAnimations(GameObject& area) {
  auto in = std::make_shared<engine::AnimationClip>("in");
  in->SetLength(kDurationAnimation);
  const engine::AnimationCurve grow = Keys({{0, 0.05f}, {0.55f, 1.08f}, {0.8f, 0.97f}, {1, 1}});
  in->SetCurve("", engine::AnimatedProperty::ScaleX, grow);
  in->SetCurve("", engine::AnimatedProperty::ScaleY, grow);
  in->SetCurve("", engine::AnimatedProperty::RotationZ, Keys({{0, -25}, {0.55f, 3}, {1, 0}}));

  auto out = std::make_shared<engine::AnimationClip>("out");
  out->SetLength(kDurationAnimation);
  const engine::AnimationCurve shrink = Keys({{0, 1}, {0.3f, 1.1f}, {1, 0.02f}});
  out->SetCurve("", engine::AnimatedProperty::ScaleX, shrink);
  out->SetCurve("", engine::AnimatedProperty::ScaleY, shrink);
  out->SetCurve("", engine::AnimatedProperty::RotationZ, Keys({{0, 0}, {0.3f, -4}, {1, 40}}));

  auto* animator = area.AddComponent<engine::Animator>();
  animator->AddState("in", in).loop   = false;
  animator->AddState("out", out).loop = false;
  animator->SetDefaultState("in");
  return animator;
}

// Whether a stroke ends where it or an earlier stroke begins (a loop, or the star's second half
// closing on the first): its last piece is cut flat there, so its round end, drawn later, does
// not lie over that start and take its touches.
bool EndsOnAStart(const std::vector<Vec2>& stroke, const FormPath& path) {
  if (stroke.size() < 3) return false;
  for (const std::vector<Vec2>& other : path.strokes) {
    if (!other.empty() && Vec2::Distance(other.front(), stroke.back()) < kStrokeRadius) return true;
    if (&other == &stroke) break;
  }
  return false;
}

// Every step-th point of a path and its last: plenty for a picture of it.
std::vector<Vec2> Thinned(const std::vector<Vec2>& points, std::size_t step) {
  std::vector<Vec2> out;
  for (std::size_t i = 0; i < points.size(); i += step) out.push_back(points[i]);
  if (!points.empty() && (points.size() - 1) % step != 0) out.push_back(points.back());
  return out;
}

GameObject* FormTemplate(const FormPath& path, GameObject* holder) {
  engine::RectTransform* root = engine::RectTransform::Create(path.name, holder);
  root->PlaceAt({0.5f, 0.5f}, {0, 0}, kAreaSize);
  auto* rim   = root->gameObject().AddComponent<engine::Image>();
  rim->color  = kRim;
  rim->raycastTarget = false;
  rim->SetEnabled(false);
  auto* outline    = root->gameObject().AddComponent<StrokePicture>();
  for (const std::vector<Vec2>& stroke : path.strokes) outline->strokes.push_back(Thinned(stroke, 3));
  outline->radius  = kStrokeRadius + kRimWidth;
  auto* form  = root->gameObject().AddComponent<Form>();
  form->sound = engine::Resources::LoadClip("Narrations/br/" + path.clip);

  GameObject* marks = nullptr;  // the last child: where each stroke starts
  int         k     = 0;
  for (const std::vector<Vec2>& stroke : path.strokes) {
    const std::vector<Stretch> stretches = SegmentStretches(stroke, kSegmentLength);
    for (std::size_t i = 0; i < stretches.size(); ++i) {
      const Stretch&    s      = stretches[i];
      std::vector<Vec2> points = Thinned(s.points, 2);
      const Vec2        mid    = points[points.size() / 2];
      float x0 = mid.x, y0 = mid.y, x1 = mid.x, y1 = mid.y;
      for (Vec2& p : points) {
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
        p -= mid;
      }
      const float r = kStrokeRadius + 1;
      engine::RectTransform* rt = engine::RectTransform::Create("Segment" + std::to_string(k++), &root->gameObject());
      rt->PlaceAt({0.5f, 0.5f}, mid, {x1 - x0 + 2 * r, y1 - y0 + 2 * r});
      rt->pivot = {(mid.x - x0 + r) / (x1 - x0 + 2 * r), (mid.y - y0 + r) / (y1 - y0 + 2 * r)};
      auto* image                         = rt->gameObject().AddComponent<engine::Image>();
      image->alphaHitTestMinimumThreshold = 0.5f;
      image->SetEnabled(false);
      auto* picture      = rt->gameObject().AddComponent<StrokePicture>();
      picture->strokes   = {points};
      picture->radius    = kStrokeRadius;
      picture->flatStart = !s.first;
      picture->flatEnd   = i + 1 == stretches.size() && EndsOnAStart(stroke, path);
      rt->gameObject().AddComponent<Segment>()->HandJump = i + 1 == stretches.size() && &stroke != &path.strokes.back();
    }
    if (!marks) {
      engine::RectTransform* m = engine::RectTransform::Create("Starts", &root->gameObject());
      m->StretchToParent();
      marks = &m->gameObject();
    }
    if (!stroke.empty()) Picture("Start", marks, Art("start"), {0.5f, 0.5f}, stroke.front(), kStartMark);
  }
  if (marks) marks->SetSiblingIndex(int(root->gameObject().childCount()) - 1);
  return &root->gameObject();
}

}  // namespace

void BuildScene(engine::Scene&) {
  const Vec2 canvasSize = CanvasSize();
  GameObject* root = GameObject::Create("TracingController");
  root->SetActive(false);  // starts once everything is there
  auto* game = root->AddComponent<Controller>();

  World(canvasSize);
  GameObject* purse = GameObject::Create("Wallet");
  GameObject* stars = GameObject::Create("Stars", purse);
  stars->SetActive(false);
  ConfigureStarBurst(*stars->AddComponent<OverlayParticleSystem>());  // drawn over the board
  purse->AddComponent<Wallet>()->particlesTemplate = stars;

  auto*       canvas = GameObject::Create("TracingCanvas")->AddComponent<engine::Canvas>();
  GameObject* stage  = &canvas->rectTransform().gameObject();
  Picture("Board", stage, Art("board"), {0.5f, 0.5f}, {kBoardX, kBoardY}, kBoardSize);
  Host(stage, canvasSize);

  engine::RectTransform* area = engine::RectTransform::Create("FormArea", stage);
  area->PlaceAt({0.5f, 0.5f}, {kBoardX, kBoardY}, kAreaSize);
  game->areaAnimControl = AreaAnimations(area->gameObject());
  game->itemParent      = &area->gameObject();

  // The templates wait switched off where the area stands, so their segments' places on the
  // screen are known before any form is shown.
  engine::RectTransform* forms = engine::RectTransform::Create("Forms", stage);
  forms->PlaceAt({0.5f, 0.5f}, {kBoardX, kBoardY}, kAreaSize);
  forms->gameObject().SetActive(false);
  for (const FormPath& path : FormPaths()) game->items.emplace_back(FormTemplate(path, &forms->gameObject()));
  game->handTemplate = &HandPrefab::CreateScreen(*forms)->gameObject();

  engine::RectTransform* overlay = engine::RectTransform::Create("StarsOverlay", stage);
  overlay->StretchToParent();
  overlay->gameObject().AddComponent<ParticlesGraphic>()->source = purse;
  game->bar = ProgressBarPrefab::Create(canvas->rectTransform(), {0, -kBarFromTop}, kBarSize, kBarColor, {0.5f, 1});

  using engine::Resources;
  game->train              = Level::Train::Gandle;
  game->backgroundSound    = Resources::LoadClip("Music/tracing");
  game->instructionSound   = Resources::LoadClip("Narrations/br/instructionTracing");
  game->paintSound         = Resources::LoadClip("games/tracing/sounds/paint");
  game->doneSound          = Resources::LoadClip("games/tracing/sounds/done");
  game->inSound            = Resources::LoadClip("games/tracing/sounds/in");
  game->outSound           = Resources::LoadClip("games/tracing/sounds/out");
  game->iterations         = kIterations;
  game->unpaintedColor     = {1, 1, 1, 1};
  game->paintedColor       = ManagerPalette::Colors[0];
  game->handSpeed          = kHandSpeed * float(engine::Screen::height()) / float(engine::Screen::kReferenceHeight);
  game->handCycleDelay     = kHandCycleDelay;
  game->durationAnimation  = kDurationAnimation;
  game->answerWaitDuration = kAnswerWaitDuration;
  root->SetActive(true);
}

void RegisterScene() { engine::SceneManager::Register(kScene, BuildScene); }

}  // namespace Tracing
