// Draws the world through its cameras, then the registered draw layers (UI canvases), into a
// window or, headless, into an in-memory surface with SDL's software renderer.
#pragma once
#include <functional>
#include <string>

namespace engine {

class Renderer {
 public:
  static bool Init(bool headless, int width, int height, const std::string& title);
  static void Shutdown();

  // Headless runs draw only when something needs the picture.
  static bool FrameWanted();
  static void RequestFrame();
  static void SetDrawEveryFrame(bool every);
  static void DrawFrame();  // presents in a window; then serves screenshot and capture requests

  // Saves a PNG of the next drawn frame; done(ok) runs at the end of that frame.
  static void RequestScreenshot(std::string path, std::function<void(bool ok)> done = {});

  static void OnWindowResized(int width, int height);
};

}  // namespace engine
