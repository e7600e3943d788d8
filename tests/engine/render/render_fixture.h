// A headless engine with a camera showing 100 screen pixels per world unit (1334 x 750),
// helpers to place plain-coloured sprites, and a way to read the drawn frame back.
#pragma once
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "tests/engine/engine_fixture.h"

namespace render_test {

using engine::Color;

inline constexpr Color kBackground{0.2f, 0.3f, 0.4f, 1};
inline constexpr Color kRed{1, 0, 0, 1};
inline constexpr Color kGreen{0, 1, 0, 1};
inline constexpr Color kBlue{0, 0, 1, 1};

// Screen pixel of the world origin for the fixture's camera.
inline constexpr int kCenterX = 667, kCenterY = 375;

inline std::string Describe(Color c) {
  char s[64];
  std::snprintf(s, sizeof s, "(%.3f %.3f %.3f %.3f)", c.r, c.g, c.b, c.a);
  return s;
}

inline ::testing::AssertionResult PixelIs(const engine::Texture& t, int x, int y, Color want,
                                          float tolerance = 2.5f / 255) {
  Color got = t.GetPixel(x, y);
  bool  ok  = std::fabs(got.r - want.r) <= tolerance && std::fabs(got.g - want.g) <= tolerance &&
            std::fabs(got.b - want.b) <= tolerance && std::fabs(got.a - want.a) <= tolerance;
  if (ok) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "pixel " << x << "," << y << " is " << Describe(got) << ", wanted "
                                       << Describe(want);
}

// Pixels of row y, from x0 up to x1 (excluded), that have this colour.
inline int CountInRow(const engine::Texture& t, int y, int x0, int x1, Color c) {
  int n = 0;
  for (int x = x0; x < x1; ++x) n += PixelIs(t, x, y, c) ? 1 : 0;
  return n;
}

// Pixels that differ between two pictures of the same size.
inline int DifferingPixels(const engine::Texture& a, const engine::Texture& b) {
  int n = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) n += a.GetPixelRaw(x, y) != b.GetPixelRaw(x, y);
  return n;
}

inline std::shared_ptr<engine::Sprite> SolidSprite(int w, int h, Color c, engine::Vec2 pivot = {0.5f, 0.5f}) {
  auto t = engine::Texture::Create(w, h);
  t->Fill(c);
  return engine::Sprite::CreateWhole(t, pivot);
}

// Left half one colour, right half another: shows mirrors and turns.
inline std::shared_ptr<engine::Sprite> SplitSprite(int w, int h, Color left, Color right,
                                                   engine::Vec2 pivot = {0.5f, 0.5f}) {
  auto t = engine::Texture::Create(w, h);
  t->FillRect({0, 0, w / 2, h}, left);
  t->FillRect({w / 2, 0, w - w / 2, h}, right);
  return engine::Sprite::CreateWhole(t, pivot);
}

class RenderFixture : public EngineFixture {
 protected:
  engine::Camera* MakeCamera(Color background = kBackground, int depth = 0, const char* name = "Camera") {
    auto* o = engine::GameObject::Create(name);
    o->transform().SetLocalPosition({0, 0, -10});
    auto* cam             = o->AddComponent<engine::Camera>();
    cam->orthographicSize = 3.75f;  // 750 pixels show 7.5 units
    cam->backgroundColor  = background;
    cam->depth            = depth;
    return cam;
  }

  engine::SpriteRenderer* Place(std::shared_ptr<engine::Sprite> sprite, engine::Vec3 position, int order = 0,
                                const char* name = "Sprite") {
    auto* o = engine::GameObject::Create(name);
    o->transform().SetLocalPosition(position);
    auto* r         = o->AddComponent<engine::SpriteRenderer>();
    r->sprite       = std::move(sprite);
    r->sortingOrder = order;
    return r;
  }

  // Steps one frame and returns what it drew.
  std::shared_ptr<engine::Texture> CaptureFrame() {
    std::shared_ptr<engine::Texture> frame;
    engine::Renderer::RequestCapture([&](std::shared_ptr<engine::Texture> t) { frame = std::move(t); });
    Frames(1);
    EXPECT_TRUE(frame) << "no frame was captured";
    return frame;
  }
};

}  // namespace render_test
