// The canvas of "Racing": the wooden platform along the bottom with the face to match and the
// three answer cards, the race at a glance along the top, the stars, the tutorial hand and the
// lose screen.
#include <string>

#include "engine/core/game_object.h"
#include "engine/platform/resources.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/render/sprite.h"
#include "games/racing/controller.h"
#include "games/racing/race_progress.h"
#include "games/racing/racing_scene.h"
#include "games/racing/scene_parts.h"
#include "level/hand.h"
#include "level/hand_prefab.h"
#include "level/overlay_particles.h"

namespace Racing {

namespace {

using engine::GameObject;
using engine::Vec2;

// Canvas units, from the bottom middle of the screen.
constexpr float kBoardHeight = 250;
constexpr Vec2  kFaceFrame{196, 196};
constexpr Vec2  kFace{150, 150};
constexpr float kFaceX = -452;
constexpr Vec2  kCard{236, 174};
constexpr Vec2  kBody{186, 127};
// The cards' middles fall at -162, 100 and 362; at 236 wide that leaves 26 units between
// neighbours.
constexpr float kFirstCardX = -162;
constexpr float kCardsGap   = 262;   // between the cards' middles
// Keeps the row on the board, which is 250 high: the face frame, the tallest piece, spans 22 to
// 218.
constexpr float kRowY       = 120;   // the row's middle above the bottom edge
constexpr Vec2  kStripSize{560, 120};
constexpr float kStripFromTop = 70;   // the strip's middle below the top edge
constexpr float kStripStart   = -192; // the start mark and the finish on the strip, from its middle
constexpr float kStripFinish  = 220;
constexpr float kRivalLane    = 8;    // the lanes' rails above the strip's middle
constexpr float kVarrowLane   = -40;
constexpr float kMarkerWidth  = 72;
constexpr Vec2  kLosePanel{620, 420};
constexpr Vec2  kLosePicture{430, 318};
constexpr float kDimAlpha = 0.55f;

// The pivot is set to the middle, so position means the picture's centre relative to the anchor.
// Touches are off by default so that decoration can't block a button; a caller that wants presses
// turns raycastTarget on afterwards. The sprite may be null for a picture that is filled in later.
engine::Image* Picture(const std::string& name, GameObject* parent, std::shared_ptr<engine::Sprite> sprite, Vec2 anchor,
                       Vec2 position, Vec2 size) {
  engine::RectTransform* rt = engine::RectTransform::Create(name, parent);
  rt->PlaceAt(anchor, position, size);
  rt->pivot             = {0.5f, 0.5f};
  auto* image           = rt->gameObject().AddComponent<engine::Image>();
  image->sprite         = std::move(sprite);
  image->preserveAspect = true;
  image->raycastTarget  = false;
  return image;
}

// The anchors span the parent's whole bottom edge, so a sizeDelta x of 0 means exactly as wide as
// the stage, whatever the screen's shape, while y is the plain height.
void Board(GameObject* stage) {
  engine::RectTransform* rt = engine::RectTransform::Create("Platform", stage);
  rt->anchorMin        = {0, 0};
  rt->anchorMax        = {1, 0};
  rt->pivot            = {0.5f, 0};
  rt->anchoredPosition = {0, 0};
  rt->sizeDelta        = {0, kBoardHeight};
  auto* board          = rt->gameObject().AddComponent<engine::Image>();
  board->sprite        = Art("board");
  board->raycastTarget = false;
}

// Bodies are appended to answerImages in card order, so the index a card hands to NewAnswer is
// also the index of its picture there. Changing the order of one without the other would make
// presses count for the wrong body.
void AnswerCards(GameObject* stage, Controller& game) {
  std::shared_ptr<engine::Sprite> plate = Art("answer_card");
  // The press callbacks hold a handle rather than the reference, so a press after the controller
  // is gone does nothing.
  engine::Handle<Controller>      owner(&game);
  for (int i = 0; i < kAnswerCount; ++i) {
    engine::Image* card = Picture("Answer" + std::to_string(i), stage, plate, {0.5f, 0},
                                  {kFirstCardX + kCardsGap * float(i), kRowY}, kCard);
    // Only the card takes touches; the body picture on top of it leaves them off, so a press on
    // the body still reaches the button.
    card->raycastTarget  = true;
    auto* press          = card->gameObject().AddComponent<engine::Button>();
    press->pressedScale  = 0.9f;
    press->onClick.Subscribe([owner, i] {
      if (Controller* c = owner.Get()) c->NewAnswer(i);
    });
    game.answerImages.emplace_back(Picture("Body", &card->gameObject(), nullptr, {0.5f, 0.5f}, {0, 4}, kBody));
  }
}

// A train's marker on the strip: its picture with the nose (the pivot) where the train is.
engine::RectTransform* Marker(const std::string& name, GameObject* strip, std::shared_ptr<engine::Sprite> art,
                              float lane) {
  // The height follows the sprite's proportions, so a sprite twice as wide as high gives 72 by 36;
  // without a sprite the marker is square. This has to be worked out before art is moved into
  // Picture below.
  const Vec2 size = art ? Vec2{kMarkerWidth, kMarkerWidth * art->worldSize().y / art->worldSize().x}
                        : Vec2{kMarkerWidth, kMarkerWidth};
  engine::Image* marker = Picture(name, strip, std::move(art), {0.5f, 0.5f}, {kStripStart, lane}, size);
  auto*          rt     = marker->gameObject().GetComponent<engine::RectTransform>();
  // Replaces Picture's centred pivot with the bottom right corner, so the x that RaceProgress
  // writes is the nose and the lane is the height of the wheels' foot.
  rt->pivot             = {1, 0};
  return rt;
}

// Copies the train handles out of the controller, so BuildWorld must have filled game.player and
// game.enemy before this runs.
void ProgressStrip(GameObject* stage, Controller& game) {
  engine::Image* strip = Picture("RaceProgress", stage, Art("race_strip"), {0.5f, 1}, {0, -kStripFromTop}, kStripSize);
  strip->gameObject().GetComponent<engine::RectTransform>()->pivot = {0.5f, 0.5f};
  GameObject* track    = &strip->gameObject();
  auto*       progress = track->AddComponent<RaceProgress>();
  progress->player       = game.player;
  progress->enemy        = game.enemy;
  progress->enemyMarker  = Marker("RivalMarker", track, Art("rival", {1, 0}), kRivalLane);
  progress->playerMarker = Marker("VarrowMarker", track, engine::Resources::LoadSprite("Trains/Stills/Varrow"), kVarrowLane);
  // The world range and the strip range belong together: a train at kStartX puts its marker at
  // kStripStart, one at kFinishX at kStripFinish.
  progress->startX       = kStartX;
  progress->finishX      = kFinishX;
  progress->stripFrom    = kStripStart;
  progress->stripTo      = kStripFinish;
}

// The root stretches over the whole stage so that its dimming covers everything, while the panel
// keeps a fixed size in the middle. Returns the root, so switching that one object shows or hides
// all of it.
GameObject* LoseScreen(GameObject* stage) {
  engine::RectTransform* root = engine::RectTransform::Create("LoseScreen", stage);
  root->StretchToParent();
  auto* dim  = root->gameObject().AddComponent<engine::Image>();  // takes the touches meanwhile
  dim->color = {0.11f, 0.08f, 0.2f, kDimAlpha};

  engine::RectTransform* panel = engine::RectTransform::Create("LosePanel", &root->gameObject());
  panel->PlaceAt({0.5f, 0.5f}, {0, 0}, kLosePanel);
  auto* board          = panel->gameObject().AddComponent<engine::Image>();
  board->sprite        = engine::Resources::LoadSprite("UI/panel");
  board->raycastTarget = false;
  Picture("RainCloud", &panel->gameObject(), Art("lose"), {0.5f, 0.5f}, {0, 0}, kLosePicture);
  return &root->gameObject();
}

}  // namespace

// Pieces are created from back to front: the face after its frame, the stars' overlay after the
// cards, then the hand, and the lose screen last so that it lies over all the others. Keep that
// order when adding a piece.
void BuildPanel(Controller& game, engine::Canvas& canvas, GameObject& purse) {
  GameObject* stage = &canvas.rectTransform().gameObject();
  Board(stage);
  Picture("FaceFrame", stage, Art("face_frame"), {0.5f, 0}, {kFaceX, kRowY}, kFaceFrame);
  // Starts without a sprite. It shares the frame's middle and is 150 wide inside 196, which leaves
  // a 23 unit border.
  game.answerHolder = Picture("Face", stage, nullptr, {0.5f, 0}, {kFaceX, kRowY}, kFace);
  AnswerCards(stage, game);
  ProgressStrip(stage, game);
  engine::RectTransform* overlay = engine::RectTransform::Create("StarsOverlay", stage);
  overlay->StretchToParent();
  // The purse stands outside the canvas, so the overlay is pointed at it to show its stars among
  // the canvas pieces.
  overlay->gameObject().AddComponent<ParticlesGraphic>()->source = &purse;
  game.hand       = HandPrefab::CreateScreen(canvas.rectTransform());
  game.loseScreen = LoseScreen(stage);
}

}  // namespace Racing
