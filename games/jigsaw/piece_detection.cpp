/*
 * Tests the pointer against a place's collider and tells the controller only when the answer
 * changes, with over_ holding the last answer.
 */
#include "games/jigsaw/piece_detection.h"

#include "engine/core/game_object.h"
#include "engine/input/collider2d.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "games/jigsaw/controller.h"

namespace Puzzle {

// Where the pointer is, against the collider, once a frame: the enter and leave of a mouse-over.
void PieceDetection::Update() {
  auto*           shape  = gameObject().GetComponent<engine::Collider2D>();
  engine::Camera* camera = engine::Camera::main();
  bool over = false;
  if (shape && shape->enabled() && camera && engine::Input::pointerKnown()) {
    const engine::Vec3 world = camera->ScreenToWorldPoint(engine::Input::pointerPosition());
    over = shape->OverlapPoint({world.x, world.y});
  }
  if (over == over_) return;
  if (over) {
    over_ = true;
    if (Controller* c = controller.Get()) c->MouseOverPlace(id);
  } else {
    Leave();
  }
}

// Update no longer runs on a disabled place, so a pointer still over it is reported as gone here.
void PieceDetection::OnDisable() {
  if (over_) Leave();
}

void PieceDetection::Leave() {
  over_ = false;
  Controller* c = controller.Get();
  // If place 5 has already reported itself when place 3 is left, lastPieceOver is not 3 and stays.
  if (c && c->lastPieceOver == id) c->MouseOverPlace(-1);
}

}  // namespace Puzzle
