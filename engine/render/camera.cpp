/*
 * Keeps the list of enabled cameras in depth order and converts between world units and screen
 * pixels. The conversions use the camera's position and a scale from orthographicSize; rotation
 * plays no part.
 */
#include "engine/render/camera.h"

#include <algorithm>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/platform/screen.h"
#include "engine/render/texture.h"

namespace engine {
namespace {
std::vector<Camera*> gCameras;  // enabled ones, sorted by depth (stable)
}

void Camera::OnEnable() {
  gCameras.push_back(this);
  // Cameras of equal depth keep the order they were enabled in. Depth is read only here, so
  // changing it later does not move a camera until one is enabled again.
  std::stable_sort(gCameras.begin(), gCameras.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
}

void Camera::OnDisable() { std::erase(gCameras, this); }

Camera* Camera::main() {
  for (Camera* c : gCameras)
    if (!c->targetTexture) return c;
  return nullptr;
}
const std::vector<Camera*>& Camera::all() { return gCameras; }

float Camera::pixelsPerUnit() const {
  // A 750-pixel screen with size 5 shows 10 units, so 75 pixels each. The fallback of 1 keeps
  // ScreenToWorldPoint from dividing by zero.
  return orthographicSize > 0 ? Screen::height() / (2.0f * orthographicSize) : 1.0f;
}

Vec2 Camera::WorldToScreenPoint(Vec3 world) const {
  Vec3  c   = transform().position();
  float ppu = pixelsPerUnit();
  return {(world.x - c.x) * ppu + Screen::width() * 0.5f, (world.y - c.y) * ppu + Screen::height() * 0.5f};
}

Vec3 Camera::ScreenToWorldPoint(Vec2 screen) const {
  Vec3  c   = transform().position();
  float ppu = pixelsPerUnit();
  return {(screen.x - Screen::width() * 0.5f) / ppu + c.x, (screen.y - Screen::height() * 0.5f) / ppu + c.y, c.z};
}

Rect Camera::worldBounds() const {
  Vec3  c  = transform().position();
  float hh = orthographicSize;
  float hw = hh * Screen::width() / float(Screen::height());
  return {c.x - hw, c.y - hh, 2 * hw, 2 * hh};
}

}  // namespace engine
