/*
 * Runs the painting scene by turning button calls into changes to the Drawable canvas, the
 * stickers, the background and the photo. Brush, stamp and eraser exclude one another through
 * flags on the paper, which Drawable reads when it handles the pointer. A photo is a chain:
 * SaveDrawing starts a routine that hides the interface and captures the screen, ShowFoto presents
 * the result, the child accepts or declines, and SaveDrawingTrash ends it. photoBusy_ stays set
 * along that chain and keeps a second photo and the gallery out.
 */
#include "games/painting/controller.h"

#include <algorithm>
#include <cctype>

#include "engine/animation/animation_event.h"
#include "engine/animation/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/platform/gallery.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "frame/fade.h"
#include "games/painting/choice_buttons.h"
#include "games/painting/drawable.h"
#include "games/painting/painting_gallery.h"
#include "games/painting/sticker.h"
#include "games/painting/tool_buttons.h"
#include "level/desplegable.h"
#include "sound/manager_sound.h"

namespace Paint {

namespace {

void SetActive(const Controller::Object& object, bool active) {
  if (engine::GameObject* o = object.Get()) o->SetActive(active);
}

void Play(const engine::Handle<engine::Animator>& animator, const std::string& state) {
  if (engine::Animator* a = animator.Get()) a->Play(state);
}

}  // namespace

// The handles are static, one per class, so one controller at a time serves all these buttons and
// stickers; a controller that wakes later takes them over.
void Controller::Awake() {
  engine::Handle<Controller> self(this);
  ColorButton::controller      = self;
  BrushButton::controller      = self;
  StampButton::controller      = self;
  StickerButton::controller    = self;
  BackgroundButton::controller = self;
  Sticker::controller          = self;
}

void Controller::Start() {
  engine::Log::Info("Controller");
  if (Desplegable* menu = Desplegable::Instance()) menu->OnStartLevel(nullptr);
  if (ColorButton* colour = startingColor.Get()) {
    colour->Select();
    SetBrushColor(colour->color);
  }
  if (BrushButton* brush = startingBrush.Get()) {
    brush->Select();
    SetBrush(brush->brush);
  }
  // The paper erases with its own copy of the size, so a later change to this component's
  // eraserSize does not reach it.
  if (paper) paper->eraserSize = eraserSize;
  shown = true;
  cam   = engine::Camera::main();
  stickerList.clear();
  if (backgroundSound) ManagerSound::PlayBackground(backgroundSound);
  if (instructionSound) ManagerSound::PlayNarration(instructionSound);
  SetActive(cameraFotoObject, false);

  engine::Handle<Controller> self(this);
  if (engine::Animator* photo = cameraFotoAnimator.Get())
    photo->animationEvent.Subscribe([self](const engine::AnimationEvent& e) {
      if (e.name == "SaveDrawingTrash" && self) self->SaveDrawingTrash();
    });
}

void Controller::Update() {
  // One press goes back one step: from the large picture to the gallery, from the gallery to the
  // painting, and from the painting out through the menu.
  if (engine::Input::backPressed()) {
    if (PaintingGallery* g = gallery.Get(); g && g->isOpen()) {
      if (g->showingLarge()) g->CloseLarge();
      else g->Close();
    } else if (Desplegable* menu = Desplegable::Instance()) menu->CallbackReturn();
    else engine::Log::Warning("Paint: the back key has no drop-down menu to leave through");
  }
  engine::Gallery::Current().Pump();
}

void Controller::OpenGallery() {
  if (photoBusy_) return;
  PlayEffect(clickSound);
  if (PaintingGallery* g = gallery.Get()) g->Open();
}

// ---- Tools -----------------------------------------------------------------------------------

void Controller::SetBrush(const Brush& brush) {
  UnselectEraser();
  StampButton::Unselect();
  if (!paper) return;
  paper->UsingBrush  = true;
  paper->UsingStamp  = false;
  // The source is resampled once, here, so changing a brush's size later shows only after another
  // SetBrush. ActualBrush carries growOnMove to the paper, where it halves the strength of the
  // segments but not of a stroke's first imprint.
  paper->drawPattern = brush.GetMatrix(brush.size);
  paper->brush       = brush;
  paper->ActualBrush = brush.growOnMove;
}

void Controller::SetBrushColor(engine::Color colour) {
  if (!paper) return;
  // Picking a colour while erasing means going back to painting, and it does so with the starting
  // brush, not the one used before the eraser. UsingEraser is cleared first, so the UnselectEraser
  // inside SetBrush finds nothing to do and the animation is not started twice.
  if (paper->UsingEraser) {
    paper->UsingEraser = false;
    Play(eraserAnimator ? eraserAnimator : animator, "EraserUnselect");
    SetActive(eraserOutline, false);
    StampButton::Unselect();
    paper->UsingBrush = true;
    paper->UsingStamp = false;
    if (BrushButton* brush = startingBrush.Get()) {
      brush->Select();
      SetBrush(brush->brush);
    }
  }
  paper->brushColor = colour;
}

void Controller::SetStamp(const std::shared_ptr<engine::Texture>& texture) {
  UnselectEraser();
  BrushButton::Unselect();
  if (!paper) return;
  paper->UsingBrush = false;
  paper->UsingStamp = true;
  if (texture) paper->drawPattern = Pattern::FromAlpha(*texture);
  else engine::Log::Warning("Paint: a stamp without a picture prints nothing");
}

// The stamp's look goes too: while erasing, no stamp may look chosen.
void Controller::SetEraser() {
  if (!paper) return;
  // Erasing is a kind of stroke: Drawable follows a drag only under UsingBrush, and UsingEraser
  // then decides that the stroke clears pixels instead of colouring them.
  paper->UsingBrush  = true;
  paper->UsingStamp  = false;
  paper->UsingEraser = true;
  Play(eraserAnimator ? eraserAnimator : animator, "EraserSelect");
  BrushButton::Unselect();
  StampButton::Unselect();
  SetActive(eraserOutline, true);
}

void Controller::UnselectEraser() {
  // Brushes and stamps call this whenever they are chosen; the early return keeps the unselect
  // animation from playing when the eraser was not in use.
  if (!paper || !paper->UsingEraser) return;
  paper->UsingEraser = false;
  Play(eraserAnimator ? eraserAnimator : animator, "EraserUnselect");
  SetActive(eraserOutline, false);
}

// ---- Panels ----------------------------------------------------------------------------------

void Controller::ShowOnly(const Object& panel) {
  // The order must match tabMarks: stamps, stickers, backgrounds. Fewer marks than panels is
  // allowed, and the panels without one still switch.
  const Object* panels[] = {&panelStamps, &panelStickers, &panelBackgrounds};
  for (std::size_t i = 0; i < 3; ++i) {
    bool on = panels[i]->id() == panel.id();
    SetActive(*panels[i], on);
    if (i < tabMarks.size()) SetActive(tabMarks[i], on);
  }
}

void Controller::ShowStickers() { ShowOnly(panelStickers); }
void Controller::ShowBackgrounds() { ShowOnly(panelBackgrounds); }
void Controller::ShowStamps() { ShowOnly(panelStamps); }

void Controller::ShowHide() {
  Play(animator, shown ? hideAnimation : showAnimation);
  shown = !shown;
}

// ---- The picture -----------------------------------------------------------------------------

void Controller::EraseAll() {
  if (background) {
    background->sprite = nullptr;
    background->color  = engine::Color::White();
  }
  if (paper) paper->ResetCanvas();
  // A sticker already destroyed gives a null handle and is passed over; the list is emptied
  // afterwards, so no dead entries remain for the next photo to visit.
  for (Object& sticker : stickerList)
    if (engine::GameObject* o = sticker.Get()) engine::GameObject::Destroy(o);
  stickerList.clear();
}

void Controller::CreateSticker(std::shared_ptr<engine::Sprite> sprite) {
  if (!stickerTemplate || !stickersParent) {
    engine::Log::Warning("Paint: no sticker template or sticker layer; no sticker placed");
    return;
  }
  engine::GameObject* copy = engine::GameObject::Instantiate(*stickerTemplate, &stickersParent->gameObject());
  Sticker*            sticker = copy->GetComponent<Sticker>();
  if (!sticker) {
    engine::Log::Warning("Paint: the sticker template has no Sticker; no sticker placed");
    engine::GameObject::Destroy(copy);
    return;
  }
  // The serial only grows, so a name is not used again after its sticker is deleted. The first
  // sticker becomes PlacedSticker0, with StickerResize0 and StickerClose0 as its parts, which
  // keeps the handles of several stickers apart by name.
  int n = stickerSerial_++;
  copy->SetName("PlacedSticker" + std::to_string(n));
  if (engine::GameObject* grip = copy->FindDescendant("StickerResize")) grip->SetName("StickerResize" + std::to_string(n));
  if (engine::GameObject* close = copy->FindDescendant("StickerClose")) {
    close->SetName("StickerClose" + std::to_string(n));
    // The click handler keeps handles, not pointers, since the sticker or the controller may be
    // destroyed before the button calls it.
    engine::Handle<Sticker>    placed(sticker);
    engine::Handle<Controller> self(this);
    if (auto* button = close->GetComponent<engine::Button>())
      button->onClick.Subscribe([placed, self] {
        if (self) self->PlayEffect(self->clickSound);
        if (Sticker* s = placed.Get()) s->CloseCallback();
      });
  }
  copy->SetActive(true);
  // Screen pixels, left of the middle and above it if y counts from the bottom: on a 1000 x 500
  // screen the sticker lands at (400, 300).
  sticker->SetScreenPosition({0.4f * float(engine::Screen::width()), 0.6f * float(engine::Screen::height())});
  sticker->SetImage(std::move(sprite));
  stickerList.push_back(copy);
}

void Controller::DeleteSticker(Sticker* sticker) {
  if (!sticker) return;
  engine::GameObject* object = &sticker->gameObject();
  // Only the list entry goes; the object itself is not destroyed here. Entries whose object no
  // longer exists are swept out in the same pass.
  std::erase_if(stickerList, [object](const Object& o) { return o.Get() == object || !o; });
}

// Counted, so two stickers resized at once by two fingers both have to end.
void Controller::StartResizeSticker() {
  ++resizes_;
  // With the paper disabled, the finger that drags the resize handle does not paint as well.
  if (paper) paper->SetEnabled(false);
}

void Controller::EndResizeSticker() {
  // Two starts and one end leave 1, so the paper stays off until the second finger ends. The floor
  // at 0 matters for an end without a start: a count of -1 would return to -1 after the next
  // resize, and the paper would stay disabled.
  resizes_ = std::max(resizes_ - 1, 0);
  if (paper && resizes_ == 0) paper->SetEnabled(true);
}

void Controller::ChangeBackground(std::shared_ptr<engine::Sprite> sprite, engine::Color colour) {
  if (!background) return;
  background->sprite = std::move(sprite);
  background->color  = colour;
  FitBackground();
}

// The picture covers the whole view in its own shape, whatever the screen's.
void Controller::FitBackground() {
  engine::Camera* view = cam ? cam.Get() : engine::Camera::main();
  if (!background || !background->sprite || !view) return;
  engine::Vec2 size = background->sprite->worldSize();
  engine::Rect seen = view->worldBounds();
  if (size.x <= 0 || size.y <= 0) return;
  // The larger ratio covers the view and lets the other side overhang. A 4 x 3 picture in a 16 x 9
  // view gives max(4, 3) = 4, so it becomes 16 x 12 and 3 units of its height fall outside.
  float scale                = std::max(seen.w / size.x, seen.h / size.y);
  engine::Transform& t       = background->transform();
  engine::Vec2       centre  = seen.Center();
  t.SetLocalScale({scale, scale, 1});
  // Depth is kept, so the picture stays at the same distance behind the canvas. The view's world
  // centre is written as a local position, which requires a parent at the origin without scale or
  // rotation.
  t.SetLocalPosition({centre.x, centre.y, t.localPosition().z});
}

// ---- The photo -------------------------------------------------------------------------------

void Controller::SaveDrawing() {
  if (photoBusy_) return;
  photoBusy_ = true;
  StartRoutine(SaveDrawingRoutine());
}

engine::Routine Controller::SaveDrawingRoutine() {
  if (canvas) canvas->SetEnabled(false);
  // A sticker placed just now is still selected: its close and resize handles are no part of
  // the picture.
  for (Object& placed : stickerList)
    if (engine::GameObject* o = placed.Get())
      if (Sticker* sticker = o->GetComponent<Sticker>()) sticker->Unselect();
  if (Desplegable* menu = Desplegable::Instance()) menu->Hide();
  // Waiting out the current frame puts the request after all the hiding above, so the frame that
  // gets captured is drawn without the tools, handles and menu.
  co_await engine::EndOfFrame();

  // The capture lands at the end of the next drawn frame; the state outlives this routine.
  struct Shot {
    std::shared_ptr<engine::Texture> picture;
    bool                             done = false;
  };
  auto shot = std::make_shared<Shot>();
  engine::Renderer::RequestCapture([shot](std::shared_ptr<engine::Texture> picture) {
    shot->picture = std::move(picture);
    shot->done    = true;
  });
  auto captured = engine::Until([shot] { return shot->done; });
  co_await captured;

  // The interface comes back before the result is checked, so a failed capture does not leave the
  // child without tools.
  if (canvas) canvas->SetEnabled(true);
  if (Desplegable* menu = Desplegable::Instance()) menu->Show();
  if (!shot->picture) {
    engine::Log::Warning("Paint: the photo could not be taken (no picture of the screen)");
    // No photo will be shown, so SaveDrawingTrash will not follow; the flag has to be released
    // here or no further photo could be taken.
    photoBusy_ = false;
    co_return;
  }
  camText   = shot->picture;
  camSprite = engine::Sprite::CreateWhole(camText, {0.5f, 0.5f});
  engine::Handle<Controller> self(this);
  // The photo appears from the fade's callback, under cover of the white; without a fade it is
  // shown directly.
  if (Fade* fade = Fade::Instance())
    fade->FadeToWhite(Fade::Option::Additive, 0.1f, 0.1f, [self] {
      if (self) self->ShowFoto();
    });
  else
    ShowFoto();
}

void Controller::ShowFoto() {
  PlayEffect(cameraFlashSound);
  if (cameraFotoImage) cameraFotoImage->sprite = camSprite;
  SetActive(cameraFotoObject, true);
  Play(cameraFotoAnimator, cameraFotoResetAnimation);
}

void Controller::SaveDrawingShowFotoCallbackAccept() {
  // saving_ shuts out a second accept, and a decline too, while the gallery has the picture. It is
  // set before the call, so that a callback made from inside SaveImage would still clear it last.
  if (!camText || saving_) return;
  saving_ = true;
  engine::Handle<Controller> self(this);
  engine::Gallery::Current().SaveImage(*camText, kAlbum, PhotoFileName(std::time(nullptr)),
                                       [self](const std::string& error) {
                                         if (self) self->SaveDrawingCallback(error);
                                       });
}

void Controller::SaveDrawingCallback(const std::string& error) {
  saving_ = false;
  // An empty text means success. On an error the photo and its frame stay as they are, and since
  // saving_ is already cleared the child can accept again or decline.
  if (error.empty()) {
    PlayEffect(savedSound);
    Play(cameraFotoAnimator, cameraFotoSaveAnimation);
  } else {
    SaveDrawingErrorHandling(error);
  }
}

void Controller::SaveDrawingErrorHandling(const std::string& error) {
  engine::Log::Warning("Paint: the photo was not saved: " + error);
  PlayEffect(errorSound);
  if (errorText) errorText->text = error;
  SetActive(errorPanel, true);
}

void Controller::CloseError() { SetActive(errorPanel, false); }

void Controller::SaveDrawingShowFotoCallbackDecline() {
  if (!camText || saving_) return;
  PlayEffect(trashSound);
  Play(cameraFotoAnimator, cameraFotoTrashAnimation);
}

void Controller::SaveDrawingTrash() {
  // The image, camSprite and camText are all let go, so that none of them keeps the screen-sized
  // picture in memory. Only then may another photo start.
  if (cameraFotoImage) cameraFotoImage->sprite = nullptr;
  camSprite.reset();
  camText.reset();
  SetActive(cameraFotoObject, false);
  photoBusy_ = false;
}

std::string Controller::PhotoFileName(const std::string& dateTimeText) {
  std::string date = dateTimeText;
  // The replaced characters would split a path or are awkward in a file name: "a/b c:d" gives
  // "Railburya-b_c_d.jpg".
  for (char& c : date) {
    if (c == '/') c = '-';
    else if (c == ':' || std::isspace(static_cast<unsigned char>(c))) c = '_';
  }
  return "Railbury" + date + ".jpg";
}

std::string Controller::PhotoFileName(std::time_t now) {
  std::tm day{};
  localtime_r(&now, &day);
  // Clearing the clock gives photos of the same local day the same name. With tm_isdst at -1,
  // mktime works out for itself whether midnight had summer time, which can differ from now on the
  // day the clocks change.
  day.tm_hour  = 0;
  day.tm_min   = 0;
  day.tm_sec   = 0;
  day.tm_isdst = -1;
  return PhotoFileName(engine::Gallery::DateTimeText(std::mktime(&day)));
}

void Controller::PlayEffect(const Clip& clip) const {
  if (clip) ManagerSound::PlayEffect(clip);
}

}  // namespace Paint
