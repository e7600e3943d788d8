#include "engine/render/renderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <map>
#include <set>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/platform/screen.h"
#include "engine/platform/window_fit.h"
#include "engine/render/camera.h"
#include "engine/render/draw_layer.h"
#include "engine/render/draw_list.h"
#include "engine/render/gpu_device.h"
#include "engine/render/render_context.h"
#include "engine/render/text_renderer.h"
#include "engine/render/world_pass.h"
#include "engine/render/texture.h"

namespace engine {
namespace {

struct Screenshot {
  std::string               path;
  std::function<void(bool)> done;
};
using Capture = std::function<void(std::shared_ptr<Texture>)>;

struct RendererState {
  bool                    headless       = true;
  SDL_Window*             window         = nullptr;
  SDL_Renderer*           renderer       = nullptr;
  SDL_Surface*            surface        = nullptr;  // headless target
  bool                    videoStarted   = false;
  bool                    drawEveryFrame = false;
  bool                    frameRequested = false;
  bool                    fullscreen     = false;
  bool                    software       = false;  // a window drawn by SDL's software renderer
  std::vector<Screenshot> screenshots;
  std::vector<Capture>    captures;
  std::vector<DrawLayer*> layers;  // in the order added

  // What the last drawn frame drew, to tell which rectangles the next one changes.
  detail::DrawList        frame, last;
  std::uint32_t           lastGeneration = 0;     // renderer generation last was drawn under
  bool                    wholeNext      = true;  // the screen lost its picture (new, resized, uncovered)
  bool                    changesOnly    = false; // headless: draw like a software window
  bool                    vsync          = false;
  struct Target {
    detail::DrawList list;
    std::uint32_t    generation = 0;
    bool             seen       = false;
  };
  std::map<std::uint64_t, Target> targets;  // by texture id: what each camera texture holds
  std::uint64_t                   presents = 0;
  std::vector<RectInt>            lastRects;
};
RendererState g;

void SetRenderer(SDL_Renderer* renderer) {
  // Textures made from now on scale and turn smoothly: figures squash and turn their parts, and
  // nearest-pixel sampling leaves jagged outlines.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  g.renderer = renderer;
  detail::SetSdlRenderer(renderer);
}

void DestroyTarget() {
  if (g.renderer) {
    SDL_Renderer* r = g.renderer;
    SetRenderer(nullptr);  // textures forget their GPU copies, which go with the renderer
    SDL_DestroyRenderer(r);
  }
  if (g.surface) SDL_FreeSurface(g.surface);
  g.surface = nullptr;
}

bool CreateHeadlessTarget(int width, int height) {
  width  = std::max(width, 1);
  height = std::max(height, 1);
  g.surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!g.surface) {
    Log::Warning(std::string("Headless screen not created: ") + SDL_GetError());
    return false;
  }
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(g.surface);
  if (!r) {
    Log::Warning(std::string("Software renderer not created: ") + SDL_GetError());
    SDL_FreeSurface(g.surface);
    g.surface = nullptr;
    return false;
  }
  SetRenderer(r);
  Screen::Set(width, height);
  return true;
}

SDL_Window* OpenWindow(int width, int height, const std::string& title) {
  SDL_Window* window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                        height, SDL_WINDOW_RESIZABLE);
  if (!window) {
    Log::Warning(std::string("Window not created: ") + SDL_GetError());
    return nullptr;
  }
  SDL_SetWindowMinimumSize(window, kMinimumWindow.width, kMinimumWindow.height);
  return window;
}

// GL_RENDERER of the current OpenGL context, "" when it cannot be read.
std::string GlRendererName() {
  using GetString = const unsigned char* (*)(unsigned);
  auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const unsigned char* name = get ? get(0x1F01 /* GL_RENDERER */) : nullptr;
  return name ? reinterpret_cast<const char*>(name) : "";
}

bool IsSoftwareRasterizer(const std::string& glName) {
  for (const char* soft : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"})
    if (glName.find(soft) != std::string::npos) return true;
  return false;
}

// Linux shows its graphics devices under /dev; elsewhere (a browser's WebGL) ask OpenGL itself.
bool GpuMayBeThere() {
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
  return HasGpuDevice();
#else
  return true;
#endif
}

SDL_Renderer* CreateSoftwareWindowRenderer() {
  // The window surface as X11's own framebuffer: SDL would otherwise back it with OpenGL.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  g.software = true;
  return SDL_CreateRenderer(g.window, -1, SDL_RENDERER_SOFTWARE);
}

bool CreateWindowTarget(int width, int height, const std::string& title, bool fitDisplay, RendererChoice choice) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    Log::Warning(std::string("Video could not start: ") + SDL_GetError());
    return false;
  }
  g.videoStarted = true;
  SDL_Rect usable{};
  if (fitDisplay && SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
    WindowSize fit = FitWindow(usable.w, usable.h);
    width          = fit.width;
    height         = fit.height;
  }
  if (!(g.window = OpenWindow(width, height, title))) return false;
  Log::Info("Window: " + std::to_string(width) + "x" + std::to_string(height));
  SDL_Renderer* r = nullptr;
  if (choice == RendererChoice::Software) {
    r = CreateSoftwareWindowRenderer();
    Log::Info("Renderer: software (asked for)");
  } else if (choice == RendererChoice::Auto && !GpuMayBeThere()) {
    r = CreateSoftwareWindowRenderer();
    Log::Info("Renderer: software (auto: no graphics device in /dev/dri)");
  } else {
    if (choice == RendererChoice::OpenGL) SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
    r = SDL_CreateRenderer(g.window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    SDL_RendererInfo info{};
    std::string      gl = r && SDL_GetRendererInfo(r, &info) == 0 && std::string(info.name).starts_with("opengl")
                              ? GlRendererName()
                              : "";
    if (choice == RendererChoice::Auto && IsSoftwareRasterizer(gl)) {
      // A fresh window without OpenGL, so the GL driver and its copies of every texture go.
      SDL_DestroyRenderer(r);
      SDL_DestroyWindow(g.window);
      if (!(g.window = OpenWindow(width, height, title))) return false;
      r = CreateSoftwareWindowRenderer();
      Log::Info("Renderer: software (auto: OpenGL here is " + gl + ", a software rasterizer)");
    } else if (r) {
      Log::Info(std::string("Renderer: ") + info.name + (gl.empty() ? "" : " (" + gl + ")"));
    } else {
      Log::Info(std::string("No accelerated renderer (") + SDL_GetError() + "); drawing in software");
      r = CreateSoftwareWindowRenderer();
    }
  }
  if (!r) {
    Log::Warning(std::string("Renderer not created: ") + SDL_GetError());
    return false;
  }
  SetRenderer(r);
  SDL_RendererInfo info{};
  g.vsync = SDL_GetRendererInfo(r, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC);
  int w = width, h = height;
  SDL_GetRendererOutputSize(r, &w, &h);
  Screen::Set(w, h);
  return true;
}

// The drawn picture, before it is presented, as an opaque texture.
std::shared_ptr<Texture> ReadFrame() {
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(g.renderer, &w, &h) != 0) return nullptr;
  std::shared_ptr<Texture> frame = Texture::Create(w, h);
  if (!frame) return nullptr;
  PixelSpan px = frame->pixels();
  if (SDL_RenderReadPixels(g.renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, px.row(h - 1),
                           int(-px.stride * 4)) != 0) {
    Log::Warning(std::string("Frame not read back: ") + SDL_GetError());
    return nullptr;
  }
  for (int y = 0; y < h; ++y)
    for (std::uint32_t *p = px.row(y), *end = p + w; p != end; ++p) *p |= 0xFF000000u;
  return frame;
}

void Clear(std::uint32_t argb, int width, int height) {
  detail::DrawCommand c;
  c.kind   = detail::DrawCommand::Kind::Clear;
  c.argb   = argb;
  c.bounds = {0, 0, width, height};
  detail::Submit(c);
}

void ClearScreen(Color c) {
  // Opaque: a frame is a picture, whatever the alpha of a camera's background.
  Clear(Texture::ToArgb(c) | 0xFF000000u, Screen::width(), Screen::height());
}

// A camera with a target texture: its world into the texture, cleared with its background's
// own alpha, so a transparent background leaves the texture see-through.
void DrawIntoTexture(Camera& camera) {
  if (!camera.targetTexture->renderTarget()) {
    static std::set<const Texture*> warned;  // once each, not every frame
    if (warned.insert(camera.targetTexture.get()).second)
      Log::Warning("Camera " + camera.gameObject().name() +
                   " has a target texture that is not a render target (Texture::CreateRenderTarget)");
    return;
  }
  const Texture&           texture = *camera.targetTexture;
  static detail::DrawList list;
  list.clear();
  detail::RecordInto(&list);
  if (camera.clearFlags == Camera::Clear::SolidColor)
    Clear(Texture::ToArgb(camera.backgroundColor), texture.width(), texture.height());
  detail::DrawWorld(camera);
  detail::RecordInto(&g.frame);

  RendererState::Target& kept = g.targets[texture.id()];
  kept.seen                   = true;
  // The same drawing as last time: the texture still holds it.
  if (kept.generation == detail::RendererGeneration() && kept.list == list) return;
  SDL_Texture* target = texture.PrepareGpu({1, 1, 1, 1}, BlendMode::Normal);
  if (!target || SDL_SetRenderTarget(g.renderer, target) != 0) {
    if (target) Log::Warning(std::string("Camera not drawn into its texture: ") + SDL_GetError());
    return;
  }
  detail::Execute(list);
  SDL_SetRenderTarget(g.renderer, nullptr);
  texture.NoteDrawnInto();
  kept.list       = list;
  kept.generation = detail::RendererGeneration();
}

void DrawCameras() {
  static std::vector<Camera*> cameras;
  cameras = Camera::all();
  // Depths may have changed since the cameras were enabled.
  std::stable_sort(cameras.begin(), cameras.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
  // Textures first, so the screen shows what they hold this frame.
  for (auto& [id, target] : g.targets) target.seen = false;
  for (Camera* camera : cameras)
    if (camera->targetTexture) DrawIntoTexture(*camera);
  std::erase_if(g.targets, [](const auto& entry) { return !entry.second.seen; });
  for (Camera* camera : cameras) {
    if (camera->targetTexture) continue;
    if (camera->clearFlags == Camera::Clear::SolidColor) ClearScreen(camera->backgroundColor);
    detail::DrawWorld(*camera);
  }
}

void DrawLayers() {
  static std::vector<DrawLayer*> layers;
  layers = g.layers;
  std::stable_sort(layers.begin(), layers.end(),
                   [](DrawLayer* a, DrawLayer* b) { return a->drawOrder() < b->drawOrder(); });
  for (DrawLayer* layer : layers) {
    // A layer drawn earlier may have removed this one.
    if (std::find(g.layers.begin(), g.layers.end(), layer) == g.layers.end()) continue;
    layer->Draw();
    if (int open = detail::ResetScreenClips())
      Log::Warning("A draw layer left " + std::to_string(open) + " clip rectangle(s) pushed");
  }
}

void FailPending(const std::string& why) {
  auto shots = std::move(g.screenshots);
  g.screenshots.clear();
  for (auto& s : shots) {
    Log::Warning("Screenshot not taken: " + s.path + " (" + why + ")");
    if (s.done) s.done(false);
  }
  if (!g.captures.empty()) Log::Warning("Screen capture not taken (" + why + ")");
  g.captures.clear();
}

}  // namespace

bool ParseRendererChoice(const std::string& name, RendererChoice& out) {
  if (name == "auto") out = RendererChoice::Auto;
  else if (name == "opengl") out = RendererChoice::OpenGL;
  else if (name == "software") out = RendererChoice::Software;
  else return false;
  return true;
}

bool Renderer::Init(bool headless, int width, int height, const std::string& title, bool fitDisplay,
                    RendererChoice choice) {
  if (g.renderer || g.videoStarted) Shutdown();
  g          = RendererState{};
  g.headless = headless;
  bool ok = headless ? CreateHeadlessTarget(width, height)
                     : CreateWindowTarget(width, height, title, fitDisplay, choice);
  if (!ok) {
    Shutdown();
    return false;
  }
  if (headless) Log::Info("Drawing headless at " + std::to_string(width) + "x" + std::to_string(height));
  return true;
}

void Renderer::Shutdown() {
  if (g.window) Log::Info("Frames presented: " + std::to_string(g.presents));
  FailPending("the renderer shut down");
  g.layers.clear();
  detail::ResetScreenClips();
  DestroyTarget();
  if (g.window) SDL_DestroyWindow(g.window);
  g.window = nullptr;
  if (g.videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  g.videoStarted = false;
  TextRenderer::Shutdown();
}

bool Renderer::headless() { return g.headless; }

bool Renderer::SetWindowIcon(const std::string& pngPath) {
  if (!g.window) return true;
  SDL_Surface* icon = IMG_Load(pngPath.c_str());
  if (!icon) {
    Log::Warning("Window icon not read: " + pngPath + " (" + IMG_GetError() + ")");
    return false;
  }
  SDL_SetWindowIcon(g.window, icon);
  SDL_FreeSurface(icon);
  return true;
}

void Renderer::SetFullscreen(bool on) {
  if (g.window && SDL_SetWindowFullscreen(g.window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    Log::Warning(std::string("Fullscreen not switched: ") + SDL_GetError());
    return;
  }
  g.fullscreen = on;
  g.wholeNext  = true;
  Log::Info(on ? "Fullscreen" : "Windowed");
}

bool Renderer::fullscreen() { return g.fullscreen; }

bool Renderer::FrameWanted() {
  if (!g.headless) return true;
  return g.drawEveryFrame || g.frameRequested || !g.screenshots.empty() || !g.captures.empty();
}

void Renderer::RequestFrame() { g.frameRequested = true; }
void Renderer::SetDrawEveryFrame(bool every) { g.drawEveryFrame = every; }

bool Renderer::DrawFrame() {
  g.frameRequested = false;
  if (!g.renderer) {
    FailPending("nothing to draw with");
    return false;
  }
  // Requests made while this frame is served wait for the next one.
  auto shots    = std::move(g.screenshots);
  auto captures = std::move(g.captures);
  g.screenshots.clear();
  g.captures.clear();

  detail::ResetScreenClips();
  g.frame.clear();
  detail::RecordInto(&g.frame);
  ClearScreen(Color::Black());
  DrawCameras();
  DrawLayers();
  detail::RecordInto(nullptr);

  RectInt screen{0, 0, Screen::width(), Screen::height()};
  SDL_GetRendererOutputSize(g.renderer, &screen.w, &screen.h);
  // A software screen keeps its pixels between frames, so only what changed is drawn again; a
  // GPU's back buffer does not, and the whole frame is drawn when anything changed.
  bool keepsPixels = g.software || (g.headless && g.changesOnly);
  // A screenshot reads the screen, which then must hold the whole picture.
  bool readsBack = !shots.empty() || !captures.empty();
  bool whole     = g.wholeNext || g.lastGeneration != detail::RendererGeneration() || (readsBack && !keepsPixels) ||
               (g.headless && !g.changesOnly);
  std::vector<RectInt> rects = whole ? std::vector<RectInt>{screen} : detail::Changes(g.last, g.frame, screen);
  if (!keepsPixels && !rects.empty()) rects = {screen};
  bool wholeScreen = rects.size() == 1 && rects[0] == screen;
  if (wholeScreen) {
    detail::Execute(g.frame);
  } else {
    for (const RectInt& r : rects) detail::Execute(g.frame, r);
  }
  std::swap(g.last, g.frame);
  g.lastGeneration = detail::RendererGeneration();
  g.wholeNext      = false;

  std::shared_ptr<Texture> frame;
  if (readsBack) frame = ReadFrame();
  bool waited = false;
  if (!rects.empty()) {
    ++g.presents;
    g.lastRects.clear();
    for (const RectInt& r : rects) g.lastRects.push_back({r.x, screen.h - (r.y + r.h), r.w, r.h});
    if (g.window && g.software && !wholeScreen) {
      std::vector<SDL_Rect> sdl;
      for (const RectInt& r : rects) sdl.push_back({r.x, r.y, r.w, r.h});
      SDL_RenderFlush(g.renderer);
      SDL_UpdateWindowSurfaceRects(g.window, sdl.data(), int(sdl.size()));
    } else if (g.window) {
      SDL_RenderPresent(g.renderer);
      waited = g.vsync;
    }
  }

  for (auto& s : shots) {
    bool ok = frame && frame->SavePng(s.path);  // SavePng names the path when it fails
    if (!frame) Log::Warning("Screenshot not taken: " + s.path + " (the frame could not be read)");
    if (s.done) s.done(ok);
  }
  for (std::size_t i = 0; i < captures.size(); ++i) {
    // Each taker gets its own pixels: a photo may be painted on.
    std::shared_ptr<Texture> picture = (i + 1 == captures.size() || !frame) ? frame : frame->Copy();
    if (captures[i]) captures[i](std::move(picture));
  }
  return waited;
}

void Renderer::RedrawWhole() { g.wholeNext = true; }
void Renderer::SetDrawChangesOnly(bool on) { g.changesOnly = on; }
std::uint64_t Renderer::presentCount() { return g.presents; }
const std::vector<RectInt>& Renderer::lastPresentedRects() { return g.lastRects; }

void Renderer::RequestScreenshot(std::string path, std::function<void(bool ok)> done) {
  g.screenshots.push_back({std::move(path), std::move(done)});
}

void Renderer::RequestCapture(std::function<void(std::shared_ptr<Texture>)> done) {
  g.captures.push_back(std::move(done));
}

void Renderer::AddLayer(DrawLayer* layer) {
  if (layer && std::find(g.layers.begin(), g.layers.end(), layer) == g.layers.end()) g.layers.push_back(layer);
}

void Renderer::RemoveLayer(DrawLayer* layer) { std::erase(g.layers, layer); }

void Renderer::OnWindowResized(int width, int height) {
  g.wholeNext = true;
  if (g.window && g.renderer) {
    int w = width, h = height;
    SDL_GetRendererOutputSize(g.renderer, &w, &h);
    Screen::Set(w, h);
  } else if (g.headless && g.renderer) {
    // The in-memory screen is made again at the new size; textures upload themselves again.
    DestroyTarget();
    if (CreateHeadlessTarget(width, height))
      Log::Info("Headless screen resized to " + std::to_string(width) + "x" + std::to_string(height));
  } else {
    Screen::Set(width, height);
  }
}

}  // namespace engine
