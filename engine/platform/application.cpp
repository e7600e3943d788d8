#include "engine/platform/application.h"

#include <SDL.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <algorithm>
#include <filesystem>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "engine/audio/audio.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/routine.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/platform/analytics.h"
#include "engine/platform/asset_folder.h"
#include "engine/platform/device.h"
#include "engine/platform/folders.h"
#include "engine/platform/http_client.h"
#include "engine/platform/preferences.h"
#include "engine/platform/resources.h"
#include "engine/platform/screen.h"
#include "engine/platform/script_player.h"
#include "engine/platform/session_recorder.h"
#include "engine/platform/settings.h"
#include "engine/render/renderer.h"

namespace engine {
namespace {

struct AppState {
  AppInfo       info;
  Options       options;
  bool          started = false;
  bool          quit    = false;
  int           exitCode = 0;
  std::uint64_t lastCounter = 0;
  ScriptPlayer  script;
  bool          scripted = false;
  SessionRecorder recorder;
  bool          recording = false;
  bool          quitNotified = false;
  std::uint64_t startCounter = 0;
  bool          firstFrameLogged = false;
};
AppState gApp;

// Outside AppState: Start resets that, and listeners outlive runs.
struct RunEvents {
  Event<> started, quitting;
};
RunEvents& Events() {
  static RunEvents events;
  return events;
}

// Real seconds since the previous frame in a window; a long stall counts as one slow frame.
double FrameDelta() {
  if (gApp.options.headless) return Time::kFixedStep;
#ifdef __EMSCRIPTEN__
  // A script in the page steps the clock as the headless player does: a seed plays the same run.
  if (gApp.scripted) return Time::kFixedStep;
#endif
  std::uint64_t now = SDL_GetPerformanceCounter();
  double dt = gApp.lastCounter ? double(now - gApp.lastCounter) / double(SDL_GetPerformanceFrequency())
                               : Time::kFixedStep;
  gApp.lastCounter = now;
  return std::clamp(dt, 0.0, 0.1);
}

// A window's frame that presented nothing, or presented without vsync, sleeps out the rest of
// its 60th of a second: an unchanged screen costs no more than its updates.
void PaceFrame() {
  double spent = double(SDL_GetPerformanceCounter() - gApp.lastCounter) / double(SDL_GetPerformanceFrequency());
  double left  = Time::kFixedStep - spent;
  if (left > 0.001) SDL_Delay(static_cast<std::uint32_t>(left * 1000));
}

constexpr const char* kFullscreenPreference = "fullscreen";

void ToggleFullscreen() {
  Renderer::SetFullscreen(!Renderer::fullscreen());
  Preferences::SetBool(kFullscreenPreference, Renderer::fullscreen());
}

void PumpWindowEvents() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (e.type == SDL_QUIT) {
      Application::Quit(0);
    } else if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
      Renderer::OnWindowResized(e.window.data1, e.window.data2);
    } else if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_EXPOSED) {
      Renderer::RedrawWhole();
    } else if (e.type == SDL_KEYDOWN && e.key.keysym.scancode == SDL_SCANCODE_F11 && !e.key.repeat) {
      ToggleFullscreen();
    } else {
      Input::HandleSdlEvent(e);
    }
  }
}

// The --settings file must be there; the assets' own one may be absent (a program with no
// settings of its own, a test tree), and every setting then has its default.
void LoadSettings(const std::string& flagFile) {
  if (!flagFile.empty()) {
    Settings::Load(flagFile);
    return;
  }
  std::string shipped = Resources::root() + "/settings.json";
  std::error_code ec;
  if (std::filesystem::exists(shipped, ec)) {
    Settings::Load(shipped);
  } else {
    Settings::Clear();
    Log::Info("No settings file in the assets (" + shipped + "); every setting has its default");
  }
}

constexpr const char* kRendererSetting = "renderer";

// --renderer, else the setting; a window only, so headless runs read no setting of their own.
RendererChoice ChosenRenderer(const std::string& flag) {
  std::string    name   = flag.empty() ? Settings::GetText(kRendererSetting) : flag;
  RendererChoice choice = RendererChoice::Auto;
  if (!ParseRendererChoice(name, choice))
    Log::Warning("Setting renderer is '" + name + "', not auto, opengl or software; using auto");
  return choice;
}

}  // namespace

bool Application::Start(const AppInfo& info, const Options& options) {
#if defined(__GLIBC__)
  // Pictures and sounds come and go scene by scene. glibc would raise its mmap threshold after
  // the first large free and keep later large buffers in a heap it never gives back; a fixed
  // threshold maps each one and returns it when it goes (a session peaks ~45 MiB lower). Under
  // 512 KiB stays on the heap: the menu's turned bakes come and go twenty times a second.
  mallopt(M_MMAP_THRESHOLD, 512 * 1024);
#endif
  gApp              = AppState{};
  gApp.startCounter = SDL_GetPerformanceCounter();
  gApp.info         = info;
  gApp.options = options;
  if (!options.logFile.empty()) Log::OpenFile(options.logFile);
  if (options.seed) Random::Seed(*options.seed);
  Time::Reset();
  Log::SetTimes(options.logTimes);

  std::string assets = info.assetsDir;
  if (assets.empty()) {
    AssetFolderSearch search = FindAssetFolder(executableDir(), info.id);
    if (search.found.empty()) {
      std::string looked;
      for (const std::string& folder : search.looked) looked += (looked.empty() ? "" : " and ") + folder;
      Log::Warning("No assets found: looked in " + looked);
      gApp.exitCode = 1;
      return false;
    }
    assets = search.found;
  }
  Folders::Init(info.id, options.dataDir, options.cacheDir, options.picturesDir);
  Device::Init(info.id, options.lang, options.headless);
  Screen::Set(options.width, options.height);
  Resources::SetRoot(assets);
  if (!Settings::IsRegistered(kRendererSetting)) Settings::RegisterText(kRendererSetting, "auto");
  LoadSettings(options.settingsFile);
  RendererChoice choice = options.headless ? RendererChoice::Auto : ChosenRenderer(options.renderer);
  if (!Renderer::Init(options.headless, options.width, options.height, info.title, !options.sizeGiven, choice))
    return false;
  if (!options.headless) {
    if (!info.icon.empty()) {
      std::string icon = (std::filesystem::path(assets) / (info.icon + ".png")).string();
      Renderer::SetWindowIcon(icon);
    }
    // --fullscreen is remembered; F11 switches and remembers too.
    if (options.fullscreen) Preferences::SetBool(kFullscreenPreference, true);
    if (Preferences::GetBool(kFullscreenPreference, false)) Renderer::SetFullscreen(true);
  }
  Renderer::SetDrawEveryFrame(options.drawEveryFrame);
  // A window's first frame does not wait for the sound server; headless and file runs open at
  // once, so their sound is in step from the first frame.
  if (!options.headless && options.audioFile.empty()) Audio::InitInBackground();
  else if (!Audio::Init(options.headless, options.audioFile)) Log::Warning("Audio is off: no device could be opened");
  Analytics::Reset();

  if (!options.script.empty()) {
    if (!gApp.script.Load(options.script)) {
      Log::Warning("Script not loaded: " + gApp.script.error());
      gApp.exitCode = 2;
      return false;
    }
    gApp.scripted = true;
  }
  if (!options.recordFile.empty()) {
    if (options.headless) Log::Warning("--record needs a window; nothing is recorded headless");
    else gApp.recording = gApp.recorder.Open(options.recordFile);
  }
  if (!info.firstScene.empty()) SceneManager::LoadScene(info.firstScene);
  gApp.started = true;
  Events().started.Invoke();
  return true;
}

void Application::Step() {
  Time::BeginFrame(FrameDelta());
  if (!gApp.options.headless) PumpWindowEvents();
  bool sceneChange = SceneManager::LoadPending();
  SceneManager::ProcessLoads();
  if (gApp.scripted && !gApp.script.finished()) {
    gApp.script.Tick();
    if (gApp.script.failed()) Quit(1);
    else if (gApp.script.finished()) Quit(0);
  }
  if (gApp.recording) gApp.recorder.Tick();
  Input::Dispatch();
  HttpClient::DeliverCompleted();
  World::RunStarts();
  World::RunUpdates();
  Routines::ResumeFrame();
  World::RunLateUpdates();
  Audio::Update();
  bool drawn  = Renderer::FrameWanted();
  bool waited = drawn && Renderer::DrawFrame();
  if (drawn && !gApp.firstFrameLogged) {
    // Real time, for benchmarks of start-up: headless game time has not moved yet.
    gApp.firstFrameLogged = true;
    double s = double(SDL_GetPerformanceCounter() - gApp.startCounter) / double(SDL_GetPerformanceFrequency());
    Log::Info("First frame drawn " + std::to_string(int(s * 1000 + 0.5)) + " ms after start");
  }
  Routines::ResumeEndOfFrame();
  Input::EndFrame();
  World::FlushDestroyed();
  // The scene before is gone: what it alone used goes too.
  if (sceneChange) Resources::UnloadUnused();
  // The game quit (the menu's back key) with script lines still to come: the checks they hold
  // never ran, so the run must not pass.
  if (gApp.quit && gApp.scripted && !gApp.script.finished() && gApp.script.CutShort()) gApp.exitCode = 1;
  if (gApp.options.maxSeconds >= 0 && Time::unscaledTime() + 1e-9 >= gApp.options.maxSeconds) Quit(0);
  if (!gApp.options.headless && !waited) PaceFrame();
}

#ifdef __EMSCRIPTEN__
namespace {
// The browser calls this once a frame; a blocking loop would freeze its page. Once the game
// quits the run is shut down here and the page told the exit code.
void BrowserFrame() {
  Application::Step();
  if (!gApp.quit) return;
  emscripten_cancel_main_loop();
  int code = gApp.exitCode;
  Application::Shutdown();
  EM_ASM({ if (Module.onGameExit) Module.onGameExit($0); }, code);
}
}  // namespace

// Never returns: the page goes on calling BrowserFrame.
int Application::Run() {
  emscripten_set_main_loop(BrowserFrame, 0, 1);
  return gApp.exitCode;
}
#else
int Application::Run() {
  while (!gApp.quit) Step();
  return gApp.exitCode;
}
#endif

void Application::Shutdown() {
  if (!gApp.quitNotified) {
    gApp.quitNotified = true;
    Events().quitting.Invoke();
  }
  HttpClient::Shutdown();  // before the objects its callbacks might reach go
  if (gApp.recording) gApp.recorder.Close();
  SceneManager::Reset();
  World::FlushDestroyed();
  Routines::Clear();
  World::Reset();
  Input::Reset();
  Resources::UnloadAll();
  Audio::Shutdown();
  Renderer::Shutdown();
  Log::CloseFile();
  Log::SetTimes(false);
  gApp.started = false;
}

void Application::Quit(int exitCode) {
  if (!gApp.quit) gApp.exitCode = exitCode;
  gApp.quit = true;
}

bool Application::quitRequested() { return gApp.quit; }
int Application::exitCode() { return gApp.exitCode; }
bool Application::headless() { return gApp.options.headless; }
const Options& Application::options() { return gApp.options; }
const AppInfo& Application::info() { return gApp.info; }

Event<>& Application::started() { return Events().started; }
Event<>& Application::quitting() { return Events().quitting; }

std::string Application::executableDir() {
  char* base = SDL_GetBasePath();
  if (!base) return std::filesystem::current_path().string();
  std::string dir(base);
  SDL_free(base);
  while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
  return dir;
}

}  // namespace engine
