// The photo screen of the painting scene: the photo in its frame with the keep and trash
// buttons, and the error panel, on a canvas over the game.
#include <memory>
#include <string>

#include "engine/animation/animator.h"
#include "engine/animation/clip.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "games/painting/controller.h"
#include "games/painting/scene_parts.h"

namespace Paint::SceneParts {

namespace {

using engine::AnimatedProperty;
using engine::AnimationClip;
using engine::GameObject;
using engine::Image;
using engine::RectTransform;
using engine::Vec2;

// Used both by the layout in BuildPhoto and by the clips, as are the button places and the
// backdrop alpha below. Keep it that way: if the two differed, the frame would jump when a clip
// starts.
constexpr Vec2  kFrameAt{0, 36};
constexpr float kFrameScale  = 0.86f;              // of the 900 x 560 frame picture
constexpr Vec2  kKeepAt{150, -288};
constexpr Vec2  kTrashAt{-150, -288};
constexpr float kBackdropAlpha = 0.55f;
constexpr float kGone          = 0.01f;           // a button out of sight (never 0: it would take every touch)

// Paths from the object that carries the animator, PhotoCanvas, which is itself left out. Each
// part must match the name given in BuildPhoto, and the nesting too; a renamed or moved object
// needs its path changed here.
const char* const kFrame    = "Photo/PhotoFrame";
const char* const kPaper    = "Photo/PhotoFrame/PhotoPaper";
const char* const kPicture  = "Photo/PhotoFrame/PhotoImage";
const char* const kFrameArt = "Photo/PhotoFrame/FrameArt";
const char* const kBackdrop = "Photo/PhotoBackdrop";
const char* const kKeep     = "Photo/KeepButton";
const char* const kTrash    = "Photo/TrashButton";

// Everything the later states move, back where the photo first shows it.
void SetRestingPose(AnimationClip& clip) {
  // The Hidden state switches this object off, so the state that shows the photo has to switch it
  // on again.
  clip.SetActiveKeys("Photo", {{0, true}});
  clip.SetCurve(kFrame, AnimatedProperty::PositionX, Straight({{0, kFrameAt.x}}));
  clip.SetCurve(kFrame, AnimatedProperty::PositionY, Straight({{0, kFrameAt.y}}));
  // SaveClip and TrashClip both end with these three at alpha 0. Without the keys here, the next
  // photo would drop in unseen. Scale and rotation are not listed because ResetClip sets its own
  // curves for them.
  clip.SetCurve(kPicture, AnimatedProperty::ColorA, Straight({{0, 1}}));
  clip.SetCurve(kPaper, AnimatedProperty::ColorA, Straight({{0, 1}}));
  clip.SetCurve(kFrameArt, AnimatedProperty::ColorA, Straight({{0, 1}}));
}

// The photo drops into view with the flash, a little turned; then the two buttons pop up.
std::shared_ptr<AnimationClip> ResetClip(const std::string& name) {
  auto clip = std::make_shared<AnimationClip>(name);
  SetRestingPose(*clip);
  clip->SetCurve(kBackdrop, AnimatedProperty::ColorA, Straight({{0, 0}, {0.25f, kBackdropAlpha}}));
  SetScale(*clip, kFrame, Smooth({{0, 1.3f}, {0.22f, 0.96f}, {0.36f, 1}}));
  // Ends at -2 degrees, the tilt from which SaveClip and TrashClip start; change all three
  // together or the photo twitches when a button is pressed.
  clip->SetCurve(kFrame, AnimatedProperty::RotationZ, Smooth({{0, -8}, {0.36f, -2}}));
  // The second key at kGone delays the growth: the trash button waits until 0.25 s, and the keep
  // button below follows 0.05 s later. Both pass full size by 12 percent and settle back.
  SetScale(*clip, kTrash, Smooth({{0, kGone}, {0.25f, kGone}, {0.4f, 1.12f}, {0.5f, 1}}));
  SetScale(*clip, kKeep, Smooth({{0, kGone}, {0.3f, kGone}, {0.45f, 1.12f}, {0.55f, 1}}));
  return clip;
}

// Kept: the buttons go, the photo swells a little, then flies up and away, fading.
std::shared_ptr<AnimationClip> SaveClip(const std::string& name) {
  auto clip = std::make_shared<AnimationClip>(name);
  SetScale(*clip, kTrash, Smooth({{0, 1}, {0.15f, kGone}}));
  // The chosen button starts at 1.15, larger than its resting size, so it seems to jump at the
  // press, while the other simply shrinks from 1.
  SetScale(*clip, kKeep, Smooth({{0, 1.15f}, {0.2f, kGone}}));
  SetScale(*clip, kFrame, Smooth({{0, 1}, {0.2f, 1.06f}, {0.8f, 0.2f}}));
  // The flight begins at 0.2 s, when the swell above peaks at 1.06. Rotation, both positions and
  // the shrinking all end at 0.8 s, so they must be retimed as one.
  clip->SetCurve(kFrame, AnimatedProperty::RotationZ, Smooth({{0.2f, -2}, {0.8f, 6}}));
  clip->SetCurve(kFrame, AnimatedProperty::PositionX, Smooth({{0.2f, kFrameAt.x}, {0.8f, 480}}));
  clip->SetCurve(kFrame, AnimatedProperty::PositionY, Smooth({{0.2f, kFrameAt.y}, {0.8f, 330}}));
  // The frame object has no image of its own to fade, so picture, paper and border each get a
  // curve. The keys are the same for all three; otherwise the white paper or the empty border
  // would outlast the photo.
  clip->SetCurve(kPicture, AnimatedProperty::ColorA, Straight({{0.55f, 1}, {0.85f, 0}}));
  clip->SetCurve(kPaper, AnimatedProperty::ColorA, Straight({{0.55f, 1}, {0.85f, 0}}));
  clip->SetCurve(kFrameArt, AnimatedProperty::ColorA, Straight({{0.55f, 1}, {0.85f, 0}}));
  clip->SetCurve(kBackdrop, AnimatedProperty::ColorA, Straight({{0.4f, kBackdropAlpha}, {0.9f, 0}}));
  clip->SetLength(0.9f);
  // Raised at the clip's very end, when the backdrop has just reached alpha 0, so what it sets off
  // comes after the photo has left the screen. TrashClip raises the same event. The name is plain
  // text, so the compiler will not notice a mismatch.
  clip->AddEvent(0.9f, "SaveDrawingTrash");
  return clip;
}

// Thrown away: the photo tips over and falls into the bin, which shakes.
std::shared_ptr<AnimationClip> TrashClip(const std::string& name) {
  auto clip = std::make_shared<AnimationClip>(name);
  SetScale(*clip, kKeep, Smooth({{0, 1}, {0.15f, kGone}}));
  // The bin holds still until 0.5 s and is largest at 0.6 s, the moment the frame arrives at
  // kTrashAt with scale 0.08; the swelling looks like the catch.
  SetScale(*clip, kTrash, Smooth({{0, 1}, {0.5f, 1}, {0.6f, 1.25f}, {0.75f, 1}}));
  SetScale(*clip, kFrame, Smooth({{0, 1}, {0.6f, 0.08f}}));
  clip->SetCurve(kFrame, AnimatedProperty::RotationZ, Smooth({{0, -2}, {0.6f, 40}}));
  clip->SetCurve(kFrame, AnimatedProperty::PositionX, Smooth({{0, kFrameAt.x}, {0.6f, kTrashAt.x}}));
  // The photo is tossed up first: from y 36 to 66 by 0.15 s, then down to the bin at -288. Only
  // the vertical curve has the middle key, so the sideways travel goes on evenly and the path
  // bends into an arc.
  clip->SetCurve(kFrame, AnimatedProperty::PositionY, Smooth({{0, kFrameAt.y}, {0.15f, kFrameAt.y + 30}, {0.6f, kTrashAt.y}}));
  clip->SetCurve(kPicture, AnimatedProperty::ColorA, Straight({{0.45f, 1}, {0.6f, 0}}));
  clip->SetCurve(kPaper, AnimatedProperty::ColorA, Straight({{0.45f, 1}, {0.6f, 0}}));
  clip->SetCurve(kFrameArt, AnimatedProperty::ColorA, Straight({{0.45f, 1}, {0.6f, 0}}));
  clip->SetCurve(kBackdrop, AnimatedProperty::ColorA, Straight({{0.3f, kBackdropAlpha}, {0.8f, 0}}));
  // Leaves 0.05 s after the last key, the backdrop's at 0.8 s, before the event is raised.
  clip->SetLength(0.85f);
  clip->AddEvent(0.85f, "SaveDrawingTrash");
  return clip;
}

// The order of creation is the order of drawing: backdrop, frame, then the two buttons over them.
// The names given here are the ones the clips' paths look for.
void BuildPhoto(Controller& c, GameObject* root) {
  RectTransform* photo = RectTransform::Create("Photo", root);
  photo->StretchToParent();
  Backdrop("PhotoBackdrop", &photo->gameObject(), kBackdropAlpha);

  // 774 x 481.6 units. The paper and the picture below use the same factor and come to 705.2 x
  // 395.6, so the window in the border art and the photo behind it stay matched when kFrameScale
  // changes.
  RectTransform* frame = Place("PhotoFrame", &photo->gameObject(), {0.5f, 0.5f}, kFrameAt, Vec2{900, 560} * kFrameScale);
  frame->pivot         = {0.5f, 0.5f};
  // The photo first, on white where its shape leaves the window uncovered, the border over its edges.
  RectTransform* paper = Place("PhotoPaper", &frame->gameObject(), {0.5f, 0.5f}, {0, 0}, Vec2{820, 460} * kFrameScale);
  paper->pivot         = {0.5f, 0.5f};
  paper->gameObject().AddComponent<Image>()->raycastTarget = false;
  // Exactly the paper's size, but Picture keeps the sprite's proportions, so a photo of another
  // shape fills only one direction and the paper shows in the rest.
  Image* picture = Picture("PhotoImage", &frame->gameObject(), "", {0.5f, 0.5f}, {0, 0}, Vec2{820, 460} * kFrameScale);
  picture->color = {1, 1, 1, 1};
  Picture("FrameArt", &frame->gameObject(), kUi + "photo_frame", {0.5f, 0.5f}, {0, 0}, Vec2{900, 560} * kFrameScale);
  c.cameraFotoImage = picture;

  Image* trash = Picture("TrashButton", &photo->gameObject(), kUi + "button_trash", {0.5f, 0.5f}, kTrashAt, {116, 116});
  // Call adds no sound, so whatever is heard on this button has to come from the operation itself;
  // the keep button plays its click here first.
  Pressable(*trash, Call(c, &Controller::SaveDrawingShowFotoCallbackDecline));
  Image* keep = Picture("KeepButton", &photo->gameObject(), kUi + "button_keep", {0.5f, 0.5f}, kKeepAt, {116, 116});
  Pressable(*keep, [h = engine::Handle<Controller>(&c)] {
    if (!h) return;
    h->PlayEffect(h->clickSound);
    h->SaveDrawingShowFotoCallbackAccept();
  });
  c.cameraFotoObject = &photo->gameObject();
}

// The "oops" board with the gallery's own words on it, its button on the board's lower edge; the
// photo stays behind it.
void BuildErrorPanel(Controller& c, GameObject* root) {
  // Stands beside Photo and not inside it, so the clips that move, fade or switch off Photo leave
  // this panel alone. Being made after Photo, it is drawn over it.
  RectTransform* panel = RectTransform::Create("ErrorPanel", root);
  panel->StretchToParent();
  Backdrop("ErrorBackdrop", &panel->gameObject(), 0.5f);
  Image* board = Picture("ErrorBoard", &panel->gameObject(), kUi + "error_panel", {0.5f, 0.5f}, {0, 30}, {600, 360});

  RectTransform* box = Place("ErrorText", &board->gameObject(), {0.5f, 0.5f}, {0, -68}, {470, 120});
  box->pivot         = {0.5f, 0.5f};
  auto* text          = box->gameObject().AddComponent<engine::Text>();
  text->fontSize      = 26;
  text->bold          = true;
  text->alignment     = engine::Alignment::MiddleCenter;
  text->wrap          = true;
  // The words are set later through errorText. Wrapping, and shrinking from 26 down to 14, gives
  // longer messages a way to fit the 470 x 120 box.
  text->bestFit       = true;
  text->minFontSize   = 14;
  text->color         = kInk;
  text->raycastTarget = false;
  c.errorText         = text;

  // The board is centred at y 30 and is 360 high, so its lower edge lies at 30 - 180 = -150,
  // exactly where this button's centre is put. Move or resize the board and this number must
  // follow.
  Image* ok = Picture("ErrorCloseButton", &panel->gameObject(), "UI/button_check", {0.5f, 0.5f}, {0, -150}, {104, 104});
  Pressable(*ok, [h = engine::Handle<Controller>(&c)] {
    if (!h) return;
    h->PlayEffect(h->clickSound);
    h->CloseError();
  });
  panel->gameObject().SetActive(false);
  c.errorPanel = &panel->gameObject();
}

}  // namespace

// Sets up the animator, then the objects it moves. The state names are read from the controller
// here, so its animation name fields must have their final values before this call.
void BuildPhotoScreen(Controller& c) {
  GameObject* root = GameObject::Create("PhotoCanvas");
  root->AddComponent<engine::Canvas>()->sortingOrder = kPhotoOrder;
  // On the root and not on Photo: the Hidden state switches Photo off, and an animator sitting
  // there would be switched off with it and could not bring it back.
  auto* animator = root->AddComponent<engine::Animator>();
  auto  hidden   = std::make_shared<AnimationClip>("Hidden");
  hidden->SetActiveKeys("Photo", {{0, false}});
  animator->AddState("Hidden", hidden);
  // This and the next two play once. Looping would start the save or the trash again from the
  // beginning and raise its closing event once more.
  animator->AddState(c.cameraFotoResetAnimation, ResetClip(c.cameraFotoResetAnimation)).loop = false;
  animator->AddState(c.cameraFotoSaveAnimation, SaveClip(c.cameraFotoSaveAnimation)).loop   = false;
  animator->AddState(c.cameraFotoTrashAnimation, TrashClip(c.cameraFotoTrashAnimation)).loop = false;
  // The scene opens with no photo on the screen; one of the other states has to be played to show
  // it.
  animator->SetDefaultState("Hidden");
  c.cameraFotoAnimator = animator;

  BuildPhoto(c, root);
  BuildErrorPanel(c, root);
}

}  // namespace Paint::SceneParts
