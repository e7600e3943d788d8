// Draws the world through its cameras, then the registered draw layers (UI canvases), into a
// window or, headless, into an in-memory surface with SDL's software renderer.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace engine {

// What a window draws with. Auto: the GPU's OpenGL when there is a real GPU, SDL's software
// renderer into the window surface when OpenGL is only a software rasterizer (llvmpipe, softpipe,
// swrast), which costs more than drawing in software ourselves. Headless always draws in software.
enum class RendererChoice { Auto, OpenGL, Software };
// "auto", "opengl" or "software"; false for anything else.
bool ParseRendererChoice(const std::string& name, RendererChoice& out);

class DrawLayer;
class Texture;

class Renderer {
 public:
  // Headless: an ARGB8888 surface of that size and no display. Window: resizable, accelerated
  // with vsync when it can be, software otherwise. False (and a warning) when nothing opens.
  // fitDisplay: a window takes its first size from the display (FitWindow) instead.
  static bool Init(bool headless, int width, int height, const std::string& title, bool fitDisplay = false,
                   RendererChoice choice = RendererChoice::Auto);
  static void Shutdown();  // pending screenshots fail, pending captures are dropped
  static bool headless();

  // Headless runs draw only when something needs the picture.
  static bool FrameWanted();
  static void RequestFrame();
  static void SetDrawEveryFrame(bool every);
  // Draws and presents only when the picture changed, and in software only the changed
  // rectangles; then serves screenshot and capture requests (read from the whole screen).
  // True when presenting waited for the display's refresh (vsync), so the frame needs no pacing.
  static bool DrawFrame();
  // The next frame draws and presents the whole screen (the window was uncovered).
  static void RedrawWhole();
  // Headless frames are drawn whole unless this is on: then they draw only what changed, as a
  // software window does (tests of the window's drawing).
  static void SetDrawChangesOnly(bool on);
  // Frames presented since Init (headless: frames drawn), and the screen rectangles the last one
  // updated (pixels, origin bottom-left).
  static std::uint64_t               presentCount();
  static const std::vector<RectInt>& lastPresentedRects();

  // Saves a PNG of the next drawn frame; done(ok) runs at the end of that frame.
  static void RequestScreenshot(std::string path, std::function<void(bool ok)> done = {});
  // Reads the next drawn frame back into a new opaque texture of the screen's size, handed over
  // at the end of that frame; null when the frame could not be read.
  static void RequestCapture(std::function<void(std::shared_ptr<Texture>)> done);

  // Layers drawn after the world; the renderer does not own them. Remove before destroying.
  static void AddLayer(DrawLayer* layer);
  static void RemoveLayer(DrawLayer* layer);

  // The window's new size (Screen follows it); headless, the in-memory screen is made again.
  static void OnWindowResized(int width, int height);

  // The window's icon from a PNG file; false (and a warning) when it cannot be read. Headless:
  // nothing to do, true.
  static bool SetWindowIcon(const std::string& pngPath);
  // Fullscreen on the desktop's own resolution, or back to the window. Headless: remembered only.
  static void SetFullscreen(bool on);
  static bool fullscreen();
};

}  // namespace engine
