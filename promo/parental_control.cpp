/*
 * Runs one protected action behind a multiplication question. Open stores the action and starts
 * loading the gate's scene; Awake then draws the question, the keypad callbacks edit resultText,
 * and CallbackCheck compares it with result. gOpening covers the time from the request to Awake
 * and gOpen the time after it, so a second request is turned away in both.
 */
#include "promo/parental_control.h"

#include <optional>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/platform/application.h"
#include "engine/platform/device.h"
#include "engine/ui/text.h"
#include "frame/manager_scenes.h"

namespace {

engine::Handle<ParentalControl> gOpen;
std::optional<SceneOperation>   gOpening;  // the load under way, until the gate exists

bool Opening() {
  static bool watching = false;
  if (!watching) {  // a load the previous run left pending never completes
    watching = true;
    engine::Application::quitting().Subscribe([] { gOpening.reset(); });
  }
  return gOpening && !gOpening->isDone();
}

}  // namespace

void ParentalControl::Awake() {
  gOpen = engine::HandleOf(this);
  gOpening.reset();
  // The upper bound is exclusive: factors run from 4 to 9 and products from 16 to 81, so two
  // digits are enough for a right answer.
  int a         = engine::Random::Range(4, 10);
  int b         = engine::Random::Range(4, 10);
  result        = a * b;
  operationText = std::to_string(a) + " x " + std::to_string(b) + " = ";
  resultText.clear();
  Show();
  engine::Log::Info("Parental gate asks " + operationText);  // what the screen shows; scripts read it
}

void ParentalControl::OnDestroy() {
  if (gOpen.Get() == this) gOpen = {};
}

void ParentalControl::Show() {
  if (display) display->text = operationText + resultText;
}

void ParentalControl::CallbackNumber(int value) {
  // Stopping at three digits also keeps the number well within the range of std::stoi.
  if (closed_ || resultText.size() > 2) return;
  resultText += std::to_string(value);
  Show();
}

void ParentalControl::CallbackUndo() {
  if (closed_ || resultText.empty()) return;
  resultText.clear();
  Show();
}

void ParentalControl::CallbackCheck() {
  if (closed_) return;
  // The empty check comes first because std::stoi throws on an empty string. A wrong answer closes
  // the gate too.
  if (!resultText.empty() && std::stoi(resultText) == result && GoodAction) GoodAction();
  CallbackClose();
}

void ParentalControl::CallbackClose() {
  if (closed_) return;
  closed_ = true;
  engine::GameObject::Destroy(&gameObject());
}

void ParentalControl::Open(std::function<void()> action) {
  if (instance() || Opening()) {
    engine::Log::Info("Parental gate already open");
    return;
  }
  if (!engine::SceneManager::Exists(SceneName)) {
    engine::Log::Warning(std::string("Parental gate: the scene ") + SceneName + " is not registered; nothing opened");
    return;
  }
  GoodAction = std::move(action);
  gOpening   = ManagerScenes::LoadSceneAdditiveMerge(SceneName);
}

void ParentalControl::OpenLink(const std::string& url) {
  if (url.empty()) {
    engine::Log::Warning("Parental gate: a link with no address; nothing opened");
    return;
  }
  Open([url] { engine::Device::OpenURL(url); });
}

ParentalControl* ParentalControl::instance() {
  ParentalControl* gate = gOpen.Get();
  // A gate that is closing no longer counts as open, even while its object still exists, so a new
  // one can be requested.
  return gate && !gate->closed_ ? gate : nullptr;
}
