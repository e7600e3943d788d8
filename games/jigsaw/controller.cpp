/*
 * Takes the puzzle from the selection menu to the finish screen and back. SelectPuzzleSize sets
 * difficulty, which picks the template Play builds the board from; Play also clears the drag
 * state. A drag begins in StartDraggingPiece, is moved and ended by DragStep, and is judged in
 * EndDraggingPiece, which compares the piece's id with lastPieceOver. A right placement goes on to
 * CheckEndGame and, once no pieces remain, to the End routine, which empties the puzzle handle so
 * that Play can run again.
 */
#include "games/jigsaw/controller.h"

#include <cmath>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "frame/main.h"
#include "frame/manager_scenes.h"
#include "games/jigsaw/dragging_piece.h"
#include "games/jigsaw/image_menu_item.h"
#include "games/jigsaw/piece_detection.h"
#include "games/jigsaw/pieces_menu_item.h"
#include "games/jigsaw/puzzle.h"
#include "level/desplegable.h"
#include "sound/manager_sound.h"

namespace Puzzle {

namespace {

void SetActive(const engine::Handle<engine::GameObject>& object, bool active) {
  if (engine::GameObject* o = object.Get()) o->SetActive(active);
}

}  // namespace

// These handles are static, one per class, so the controller that wakes last is the one they hold.
void Controller::Awake() {
  engine::Handle<Controller> self(this);
  PieceDetection::controller = self;
  PiecesMenuItem::controller = self;
  Puzzle::controller         = self;
  ImageMenuItem::controller  = self;
  MenuActive(true);
}

void Controller::Start() {
  SetActive(finishScreen, false);
  SetActive(confetis, false);
  if (Desplegable* menu = Desplegable::Instance()) menu->OnStartLevel(nullptr);
  if (backgroundSound) ManagerSound::PlayBackground(backgroundSound);
  if (instructions) ManagerSound::PlayNarration(instructions);
  // Stops at the shorter list: with four frames and three pictures, the fourth frame keeps the
  // picture it had.
  for (std::size_t i = 0; i < imageMenuImages.size() && i < puzzleImages.size(); ++i) {
    engine::Image*      frame = imageMenuImages[i].Get();
    engine::GameObject* first = frame ? frame->gameObject().child(0) : nullptr;
    if (auto* picture = first ? first->GetComponent<engine::Image>() : nullptr) picture->sprite = puzzleImages[i];
  }
}

// After every Update, so the places have seen where the pointer is this frame.
void Controller::LateUpdate() {
  if (engine::Input::backPressed()) {
    if (Desplegable* menu = Desplegable::Instance()) menu->CallbackReturn();
    else engine::Log::Warning("Puzzle: the back key has no drop-down menu to leave through");
    return;
  }
  DragStep();
}

void Controller::DragStep() {
  if (!isDragging) return;
  if (DraggingPiece* layer = draggingPiece.Get()) layer->MoveTo(engine::Input::pointerPosition(), actualOffset);
  // EndDraggingPiece sets pieceDragging to -1, but it takes the id by value and so still knows the
  // piece.
  if (engine::Input::GetPointerUp()) EndDraggingPiece(pieceDragging);
}

// ---- The selection menu ----------------------------------------------------------------------

void Controller::MenuActive(bool shown) { SetActive(menuObject, shown); }

// A null image keeps the earlier puzzleImage, yet still turns the frames off and plays the sound.
void Controller::SelectPuzzleImage(engine::Image* image) {
  for (const auto& frame : imageMenuImages)
    if (engine::Image* f = frame.Get()) f->SetEnabled(false);
  if (image) {
    puzzleImage = image->sprite;
    engine::GameObject* item = image->gameObject().parent();
    engine::Log::Info("Puzzle: picture " + (item ? item->name() : image->gameObject().name()));
  }
  PlayEffect(uiSelectionAudio);
}

void Controller::SelectPuzzleSize(float value) {
  engine::Log::Info("Select puzzle size: " + std::to_string(value));
  // Rounds to the nearest index: 1.6 gives 2, and -0.4 gives 0, which passes the range check
  // below.
  int index = int(std::lround(value));
  if (index < 0 || index >= int(puzzleTemplates.size())) {
    engine::Log::Warning("Puzzle: there is no puzzle size " + std::to_string(index));
    return;
  }
  if (engine::Image* symbol = dificultyImage.Get(); symbol && index < int(outlineSprites.size()))
    symbol->sprite = outlineSprites[std::size_t(index)];
  difficulty = index;
  // Silent while the size stays the same: a slider going from 1.1 to 1.3 rounds to 1 both times.
  if (index != previousId) PlayEffect(uiSelectionAudio);
  previousId = index;
}

void Controller::Play() {
  if (puzzle) return;  // one puzzle at a time
  // Calling an empty std::function throws, so a size without a template is turned away here,
  // before the menu is hidden.
  if (difficulty < 0 || difficulty >= int(puzzleTemplates.size()) || !puzzleTemplates[std::size_t(difficulty)]) {
    engine::Log::Warning("Puzzle: no template for size " + std::to_string(difficulty));
    return;
  }
  PlayEffect(clickSound);
  MenuActive(false);
  ManagerSound::StopType(ManagerSound::TYPE_NARRATION, 0);
  Puzzle* made = puzzleTemplates[std::size_t(difficulty)]();
  puzzle       = made;
  draggingPiece.Reset();
  if (made && made->draggingImageHolder) {
    // Climbs from the holder itself through its parents and stops at the first DraggingPiece. If
    // there is none, StartDraggingPiece refuses every drag.
    for (engine::GameObject* o = made->draggingImageHolder.Get(); o && !draggingPiece; o = o->parent())
      draggingPiece = o->GetComponent<DraggingPiece>();
  }
  isDragging    = false;
  pieceDragging = -1;
  // A place remembered from the previous puzzle could otherwise match a piece of this one.
  lastPieceOver = -1;
  engine::Log::Info("Puzzle: playing size " + std::to_string(difficulty) +
                    (puzzleImage ? "" : " with no picture"));
}

void Controller::Exit() {
  PlayEffect(clickSound);
  if (ManagerScenes::activeScene) ManagerScenes::LoadScene(*ManagerScenes::activeScene);
}

// ---- Dragging --------------------------------------------------------------------------------

void Controller::StartDraggingPiece(int id) {
  Puzzle*        board = puzzle.Get();
  DraggingPiece* layer = draggingPiece.Get();
  if (isDragging || !board || !layer) return;  // one piece at a time
  engine::Log::Info("Controller: Start moving piece -- " + std::to_string(id));
  PlayEffect(uiSelectionAudio);
  layer->ActivatePiece(id);
  pieceDragging = id;
  actualOffset  = layer->GetOffset(id);
  isDragging    = true;
  board->ScrollEnabled(false);
  board->MenuItemActive(id, false);
  // Moves the piece to the pointer without waiting for LateUpdate. If the pointer is released in
  // this same frame, the drag ends right here, so this has to follow the two calls above, which
  // EndDraggingPiece may undo.
  DragStep();
}

void Controller::MouseOverPlace(int id) { lastPieceOver = id; }

void Controller::EndDraggingPiece(int id) {
  engine::Log::Info("Placing " + std::to_string(id) + " into " + std::to_string(lastPieceOver));
  isDragging    = false;
  pieceDragging = -1;
  if (DraggingPiece* layer = draggingPiece.Get()) layer->HidePieces();
  Puzzle* board = puzzle.Get();
  if (board) board->ScrollEnabled(true);
  Main* main = Main::Instance();
  // A piece and its place share one id: piece 3 is right if 3 was reported last, wrong with 5 or
  // -1.
  if (lastPieceOver == id) {
    engine::Log::Info("Controller: CORRECT placement -- " + std::to_string(id));
    if (main) PlayEffect(main->goodAnswer);
    if (board) board->ShowPiece(id);
    CheckEndGame();
  } else {
    engine::Log::Info("Controller: INCORRECT placement -- " + std::to_string(id));
    if (main) PlayEffect(main->wrongAnswer);
    if (board) board->MenuItemActive(id, true);
  }
}

// ---- The end ---------------------------------------------------------------------------------

void Controller::CheckEndGame() {
  Puzzle* board = puzzle.Get();
  if (!board || board->remainingPieces != 0) return;
  engine::Log::Info("WIN!");
  StartRoutine(End());
}

engine::Routine Controller::End() {
  if (Main* main = Main::Instance()) PlayEffect(main->crowd);
  if (doneNarration) ManagerSound::PlayNarration(doneNarration);
  SetActive(finishScreen, true);
  SetActive(confetis, true);
  co_await engine::Seconds(finishScreenTime);
  // Looked up again after the wait, since the board may have gone in the meantime.
  if (Puzzle* board = puzzle.Get()) engine::GameObject::Destroy(&board->gameObject());
  // Play does nothing while this handle is set, so it is emptied before the menu returns.
  puzzle.Reset();
  SetActive(finishScreen, false);
  SetActive(confetis, false);
  MenuActive(true);
  if (Desplegable* menu = Desplegable::Instance()) menu->OnStartLevel(nullptr);
}

void Controller::PlayEffect(const Clip& clip) const {
  if (clip) ManagerSound::PlayEffect(clip);
}

}  // namespace Puzzle
