/*
 * Resets the scale to 1 before measuring, so an earlier scale cannot distort the factors worked
 * out from the sprite's bounds.
 */
#include "layout/background.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"

void Background::Start() {
  transform().SetLocalScale({1, 1, 1});
  auto*           renderer = gameObject().GetComponent<engine::SpriteRenderer>();
  engine::Camera* camera   = engine::Camera::main();
  if (!renderer || !renderer->sprite) {
    engine::Log::Warning("Background " + gameObject().name() + " has no sprite to fit");
    return;
  }
  if (!camera) {
    engine::Log::Warning("Background " + gameObject().name() + ": no main camera to fit to");
    return;
  }
  engine::Rect bounds = renderer->worldBounds();  // at scale 1, under its parents
  if (bounds.w <= 0 || bounds.h <= 0 || engine::Screen::height() <= 0) return;
  float s = camera->orthographicSize;
  float w = float(engine::Screen::width()), h = float(engine::Screen::height());
  float a = 2 * s / bounds.h;
  float b = 2 * s * w / h / bounds.w;
  // With orthographicSize 5 on a 1334 x 750 screen, a 10 x 10 sprite gives a = 1 and b = 1.78.
  // Taking 1.78 fills the width and lets the height overflow; 1 would leave gaps at the sides.
  float m = b > a ? b : a;
  transform().SetLocalScale({m, m, 1});
}
