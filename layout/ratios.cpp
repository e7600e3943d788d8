/*
 * Measures the screen against the reference size.
 */
#include "layout/ratios.h"

#include "engine/core/transform.h"
#include "engine/platform/screen.h"

void Ratios::Initialize() {
  float w = float(engine::Screen::width()), h = float(engine::Screen::height());
  ratioY  = h / editorY;
  ratioX  = w / editorX;
  ratio   = w / h;
}

void Ratios::SetElementScale(engine::Transform& t) {
  engine::Vec3 s = t.localScale();
  // Builds on the current scale: with ratioY 2, calling it twice turns 1 into 4.
  t.SetLocalScale({s.x * ratioY, s.y * ratioY, s.z * ratioY});
}
