// The jigsaw puzzle's controller. On the selection menu the child picks a picture and a size;
// play makes that size's puzzle with that picture. A piece dragged out of the list and let go
// with the finger over its own place shows there with a burst of stars; let go anywhere else
// it goes back to its place in the list. When the list is empty a finish screen with confetti
// and a cheering crowd shows for finishScreenTime, then the selection menu comes back.
//
// A plain component, not a level: no level events, no ticket. It puts the drop-down menu in its
// game layout and handles the back key itself, which leaves for the main menu.
#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/routine.h"

namespace engine {
class AudioClip;
class GameObject;
class Image;
class Sprite;
}  // namespace engine

namespace Puzzle {

class DraggingPiece;
class Puzzle;

class Controller : public engine::Component {
  ENGINE_COMPONENT(Controller)
 public:
  using Clip = std::shared_ptr<engine::AudioClip>;
  // Makes the puzzle of one size: its template, instantiated.
  using PuzzleTemplate = std::function<Puzzle*()>;

  engine::Handle<Puzzle>                       puzzle;
  engine::Handle<engine::GameObject>           menuObject;
  std::vector<std::shared_ptr<engine::Sprite>> puzzleImages;    // one per image menu item
  std::shared_ptr<engine::Sprite>              puzzleImage;     // chosen; the scene's is the default
  std::vector<std::shared_ptr<engine::Sprite>> outlineSprites;  // one size symbol per size
  engine::Handle<engine::Image>                dificultyImage;  // shows the chosen size's symbol
  std::vector<PuzzleTemplate>                  puzzleTemplates; // by size index
  std::vector<engine::Handle<engine::Image>>   imageMenuImages; // the items' frames; first child: picture
  Clip                                         uiSelectionAudio;
  engine::Handle<engine::GameObject>           finishScreen, confetis;
  float                                        finishScreenTime = 5;
  Clip                                         instructions;
  Clip                                         doneNarration;    // spoken with the crowd at the end
  Clip                                         backgroundSound;  // the puzzle's music
  Clip                                         clickSound;       // play, hint and exit
  engine::Handle<DraggingPiece>                draggingPiece;
  bool                                         isDragging    = false;
  int                                          pieceDragging = -1;
  int                                          lastPieceOver = -1;
  engine::Vec2                                 actualOffset;
  int                                          difficulty = 0;
  int                                          previousId = 0;

  void MenuActive(bool shown);
  void Play();  // the play button
  void Exit();
  void SelectPuzzleSize(float value);  // the size slider and the size symbols
  void SelectPuzzleImage(engine::Image* image);
  void StartDraggingPiece(int id);
  void MouseOverPlace(int id);
  void EndDraggingPiece(int id);
  void CheckEndGame();
  engine::Routine End();

  void PlayEffect(const Clip& clip) const;  // when there is one

 protected:
  void Awake() override;
  void Start() override;
  void LateUpdate() override;

 private:
  void DragStep();
};

}  // namespace Puzzle
