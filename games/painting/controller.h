// The painting scene's controller: the tools (brushes, colours, stamps, the eraser), stickers,
// backgrounds, the tool panels and the photo of the picture, kept or thrown away. A plain
// component, not a level: no score and no end. It puts the drop-down menu in its game layout
// and handles the back key itself, which leaves for the menu.
//
// Taking the photo: the tools and the drop-down menu hide for one drawn frame, which is captured
// (painting, background and stickers only); then a white flash, the camera's click and the photo
// in its frame. Keeping it hands it to the gallery as "Railbury" + the day's date + ".jpg" in the
// "Railbury" album; an error the gallery reports shows in the error panel, and the photo stays.
#pragma once
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/routine.h"

namespace engine {
class Animator;
class AudioClip;
class Camera;
class Canvas;
class GameObject;
class Image;
class RectTransform;
class Sprite;
class SpriteRenderer;
class Text;
class Texture;
}  // namespace engine

namespace Paint {

struct Brush;
class BrushButton;
class ColorButton;
class Drawable;
class PaintingGallery;
class Sticker;

class Controller : public engine::Component {
  ENGINE_COMPONENT(Controller)
 public:
  using Clip   = std::shared_ptr<engine::AudioClip>;
  using Object = engine::Handle<engine::GameObject>;

  static constexpr const char* kAlbum = "Railbury";

  // Tools.
  Clip                              backgroundSound;
  Clip                              instructionSound;
  engine::Handle<ColorButton>       startingColor;
  engine::Handle<BrushButton>       startingBrush;
  int                               eraserSize = 20;
  engine::Handle<engine::Animator>  animator;        // the screen's states: the panels
  engine::Handle<engine::Animator>  eraserAnimator;  // the eraser's look; none: animator
  std::string                       eraserSelect   = "EraserSelect";
  std::string                       eraserUnselect = "EraserUnselect";
  engine::Handle<Drawable>          paper;
  Object                            eraserOutline;
  engine::Handle<engine::Camera>    cam;

  // Stickers, backgrounds, panels and the photo.
  engine::Handle<engine::RectTransform> stickersParent;
  Object                                stickerTemplate;
  std::vector<Object>                   stickerList;  // oldest first
  std::string                           cameraFotoResetAnimation = "Reset";
  std::string                           cameraFotoSaveAnimation  = "Save";
  std::string                           cameraFotoTrashAnimation = "Trash";
  Clip                                  cameraFlashSound;
  Object                                cameraFotoObject;
  engine::Handle<engine::Image>         cameraFotoImage;
  engine::Handle<engine::Animator>      cameraFotoAnimator;  // plays the photo's states
  engine::Handle<engine::Canvas>        canvas;              // the tools interface
  Object                                errorPanel;
  engine::Handle<engine::Text>          errorText;
  std::string                           showAnimation = "Show";
  std::string                           hideAnimation = "Hide";
  engine::Handle<engine::SpriteRenderer> background;
  Object                                panelStickers, panelBackgrounds, panelStamps;
  std::vector<Object>                   tabMarks;  // selected looks of the stamps, stickers, backgrounds tabs
  std::shared_ptr<engine::Sprite>       camSprite;
  std::shared_ptr<engine::Texture>      camText;
  bool                                  shown = true;
  engine::Handle<PaintingGallery>       gallery;  // the child's kept paintings

  // Effects of the buttons.
  Clip clickSound, stickerSound, eraseSound, savedSound, trashSound, errorSound;

  // Tool operations.
  void SetBrush(const Brush& brush);
  void SetBrushColor(engine::Color colour);
  void SetStamp(const std::shared_ptr<engine::Texture>& texture);
  void SetEraser();
  void UnselectEraser();

  // Panels.
  void ShowStickers();
  void ShowBackgrounds();
  void ShowStamps();
  void ShowHide();

  // The picture.
  void EraseAll();
  void CreateSticker(std::shared_ptr<engine::Sprite> sprite);
  void DeleteSticker(Sticker* sticker);
  void StartResizeSticker();
  void EndResizeSticker();
  void ChangeBackground(std::shared_ptr<engine::Sprite> sprite, engine::Color colour);

  // The photo.
  void SaveDrawing();
  void SaveDrawingShowFotoCallbackAccept();
  void SaveDrawingShowFotoCallbackDecline();
  void SaveDrawingTrash();
  void SaveDrawingCallback(const std::string& error);
  void SaveDrawingErrorHandling(const std::string& error);
  void CloseError();  // the error panel's button
  bool photoBusy() const { return photoBusy_; }  // a photo is being taken, shown or saved

  // The gallery of kept paintings (not while a photo is under way).
  void OpenGallery();

  // "Railbury" + the text of the day's date (midnight) with '/' as '-', blanks and ':' as '_' + ".jpg".
  static std::string PhotoFileName(const std::string& dateTimeText);
  static std::string PhotoFileName(std::time_t now);  // with the device's text of that day

  void PlayEffect(const Clip& clip) const;  // when there is one

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  engine::Routine SaveDrawingRoutine();
  void            ShowFoto();
  void            ShowOnly(const Object& panel);
  void            FitBackground();

  int  resizes_   = 0;      // sticker resizes under way
  bool photoBusy_ = false;
  bool saving_    = false;  // the gallery has the photo
  int  stickerSerial_ = 0;  // names placed stickers
};

}  // namespace Paint
