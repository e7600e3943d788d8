/*
 * Holds a game's scene load back while an interstitial is on screen, and runs it at once when none
 * is ready. LoadGame stores the load in adCallback; a network's Closed event later reaches
 * RunAdCallback, which takes it out and runs it. Update pumps the networks, and their events come
 * back through the handlers subscribed in Start, which also ask for the next advert. The spacing
 * flags, the waiting load and advertShowing are static, while the networks and the timers'
 * routines belong to the one live instance.
 */
#include "ads/manager_ads.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/platform/analytics.h"
#include "frame/manager_scenes.h"
#include "frame/transition.h"
#include "frame/utils.h"
#include "player/manager_user.h"
#include "promo/more_apps_button.h"

using engine::AdEvent;
using engine::Log;

namespace {

const char* TrueFalse(bool b) { return b ? "True" : "False"; }

}  // namespace

// --- life -------------------------------------------------------------------------------

void ManagerAds::Awake() {
  Log::Info("ManagerAds: pre awake");
  // The first manager keeps the place. A later one destroys its own object and returns before it
  // touches instance.
  if (instance && instance.Get() != this) {
    Log::Info("ManagerAds: post awake (destroy)");
    engine::GameObject::Destroy(&gameObject());
    return;
  }
  instance = engine::Handle<ManagerAds>(this);
  Log::Info("ManagerAds: post awake");
}

// Each network in use is initialized, then subscribed to, then asked for an advert, so that no
// answer to the first request is missed.
void ManagerAds::Start() {
  Log::Info("ManagerAds: pre start");
  // Clears interstitialTimeOut, which is declared true, so the first interstitial also waits: 180
  // seconds with the default spacing.
  BeginInterstitialTimer();
  BeginCrossPromotionTimer();
  if (networkG) {
    networkG->Initialize();
    SubscribeGeneral();
    RequestGeneralInterstitial();
  }
  if (networkS) {
    networkS->Initialize();
    // The network is shared and may outlive the manager, so the handler keeps a handle and drops
    // events once the manager is gone.
    networkS->events.Subscribe([h = engine::Handle<ManagerAds>(this)](AdEvent e, const std::string& placement,
                                                                      const std::string&) {
      if (ManagerAds* m = h.Get()) m->OnInterstitialEventS(placement, e);
    });
    LoadS();
  }
  if (networkK) {
    networkK->Initialize();
    SubscribeK();
    LoadK();
  }
  Log::Info("ManagerAds: post start");
}

void ManagerAds::Update() {
  // A network may raise its events inside Pump, as the house network does for its loads, so the
  // handlers below can run during this loop.
  for (auto* network : {networkS.get(), networkK.get(), networkG.get()})
    if (network) network->Pump();
}

void ManagerAds::OnDestroy() {
  // A duplicate destroyed by Awake also comes through here and must not clear the first manager's
  // place.
  if (instance.Get() == this) instance = {};
}

// --- timers ------------------------------------------------------------------------------

void ManagerAds::Later(float seconds, std::function<void()> action) {
  // The routine runs on this component, so a delayed action needs a live manager to start it.
  StartRoutine(Quillory::Utils::ActionRoutine(seconds, std::move(action)));
}

// Each start is its own routine: an older one still waiting sets the flag when its wait ends.
void ManagerAds::BeginInterstitialTimer() {
  interstitialTimeOut = false;
  // The wait is read when the timer starts: a later change of interstitialTime counts from the
  // next start. The action captures nothing, since the flag is static.
  Later(interstitialTime, [] {
    interstitialTimeOut = true;
    Log::Warning("Interstitial READY!");
  });
}

void ManagerAds::BeginCrossPromotionTimer() {
  crossPromotionTimeOut = false;
  Later(crossPromotionTime, [] {
    crossPromotionTimeOut = true;
    Log::Warning("Cross Promotion READY!");
  });
}

// --- the game road -----------------------------------------------------------------------

bool ManagerAds::Allowed() { return ManagerUser::UserInfo.Advertisment; }

// Takes the waiting load out before running it. A second Closed event then finds nothing to run,
// and a callback that stores a new one does not have it wiped afterwards.
void ManagerAds::RunAdCallback() {
  if (!adCallback) return;
  auto callback = std::move(adCallback);
  // A moved-from std::function has an unspecified value, so it is emptied explicitly.
  adCallback    = nullptr;
  callback();
}

// Three conditions must hold: the player's record allows adverts, the spacing has run out, and at
// least one slot has an advert loaded.
bool ManagerAds::IsInterstitialReady() {
  if (!Allowed() || !interstitialTimeOut) return false;
  ManagerAds* m = instance.Get();
  if (!m) return false;
  if (m->networkG && m->networkG->IsLoaded(AD_UNIT_ID)) return true;
  if (m->networkS && m->networkS->IsLoaded(PlacementS())) return true;
  return m->networkK && m->networkK->IsLoaded("");
}

// Does not check the spacing itself; LoadGame asks IsInterstitialReady first. The result says
// whether a network accepted the show, not that the advert has finished.
bool ManagerAds::ShowInterstitial(const std::string&) {
  if (!Allowed()) return false;
  // Reported before a network is chosen, so it counts attempts, including those where nothing is
  // loaded.
  engine::Analytics::AdvertStart(false, ManagerScenes::activeScene.value_or(""));
  ManagerAds* m     = instance.Get();
  bool        shown = false;
  if (m) {
    if (m->networkS && m->networkS->IsLoaded(PlacementS())) {
      Log::Info("ManagerAds: showing network S (" + m->networkS->name() + ")");
      shown = m->networkS->Show(PlacementS());
    } else if (m->networkK && m->networkK->IsLoaded("")) {
      Log::Info("ManagerAds: showing network K (" + m->networkK->name() + ")");
      shown = m->networkK->Show("");
    } else if (m->networkG && m->networkG->IsLoaded(AD_UNIT_ID)) {
      Log::Info("ManagerAds: showing network G (" + m->networkG->name() + ")");
      shown = m->networkG->Show(AD_UNIT_ID);
    } else {
      Log::Warning("Interstital not loaded");
    }
  } else {
    Log::Warning("Interstital not loaded");
  }
  advertShowing = shown;
  Log::Info(TrueFalse(shown));
  // Restarts after an unsuccessful attempt too, so readiness stays false until the new wait ends.
  if (m) m->BeginInterstitialTimer();
  return shown;
}

void ManagerAds::LoadGame(const std::string& sceneName) {
  Log::Info("LoadGame: " + sceneName);
  // Stored before the show, because the close handlers look for it here. The scene name is
  // captured by value, as the load may run long after this call returns. A newer LoadGame replaces
  // a load still waiting.
  adCallback = [sceneName] { loadGame(sceneName); };
  moreAppsButtonActive(false);
  if (Allowed() && IsInterstitialReady()) {
    ShowInterstitial();
    return;
  }
  Log::Info("Interstitial is not ready yet");
  Log::Info(std::string("ManagerUser.UserInfo.Advertisment: ") + TrueFalse(Allowed()));
  Log::Info(std::string("ManagerAds.IsInterstitialReady(): ") + TrueFalse(IsInterstitialReady()));
  // Goes through the same function as the close handlers, so the stored load is cleared as well as
  // run.
  RunAdCallback();
}

void ManagerAds::loadGame(const std::string& sceneName) {
  Log::Info("Loading: " + sceneName);
  if (Transition* t = Transition::Instance()) t->GoToScene(sceneName);
  else Log::Warning("ManagerAds: no Transition to load " + sceneName);
  // The record is saved whether or not there was a Transition to start the load.
  ManagerUser::DataSave();
}

void ManagerAds::OpenMenu() {
  Log::Warning("ManagerAds: Open menu");
  // Done before the check on adverts, so the more-apps button comes back even for a player whose
  // record turns adverts off; only the banner below depends on it.
  moreAppsButtonActive(true);
  Log::Info(std::string("ManagerUser.UserInfo.Advertisment: ") + TrueFalse(Allowed()));
  if (!Allowed()) return;
  Log::Info("Not returned");
  if (!crossPromotionTimeOut) return;
  ManagerAds* m = instance.Get();
  if (!m) return;
  Log::Warning("SHOW CROSS PROMOTION");
  // Only a banner shown restarts the spacing: one still without its picture is tried again at
  // the next opening.
  MoreAppsButton* b = m->moreApps.Get();
  if (b && b->ShowBanner()) m->BeginCrossPromotionTimer();
}

void ManagerAds::moreAppsButtonActive(bool b) {
  ManagerAds* m = instance.Get();
  if (!m) return;
  // With no manager or no button alive the call does nothing, so callers need not check first.
  if (MoreAppsButton* button = m->moreApps.Get()) button->ShowButton(b);
}

// --- network G ---------------------------------------------------------------------------

void ManagerAds::SubscribeGeneral() {
  networkG->events.Subscribe([h = engine::Handle<ManagerAds>(this)](AdEvent e, const std::string&,
                                                                    const std::string& message) {
    ManagerAds* m = h.Get();
    if (!m) return;
    switch (e) {
      case AdEvent::Loaded: m->HandleOnAdLoaded(); break;
      // A failure and an empty answer are treated alike: both lead to another request after 2
      // seconds.
      case AdEvent::FailedToLoad:
      case AdEvent::Empty: m->HandleOnAdFailedToLoad(message); break;
      case AdEvent::Opened: m->HandleOnAdOpened(); break;
      case AdEvent::Closed: m->HandleOnAdClosed(); break;
      case AdEvent::LeftApplication: m->HandleOnAdLeavingApplication(); break;
      default: Log::Info(std::string("ManagerAds G: ") + engine::ToString(e)); break;
    }
  });
}

void ManagerAds::RequestGeneralInterstitial() {
  if (!networkG) return;
  networkG->Load(AD_UNIT_ID);
  Log::Info("ManagerAds G: interstitial requested");
}

void ManagerAds::HandleOnAdLoaded() { Log::Info("ManagerAds G: interstitial loaded"); }

void ManagerAds::HandleOnAdFailedToLoad(const std::string& message) {
  Log::Info("ManagerAds G: interstitial failed to load: " + message);
  // Each failed answer schedules one new request, so asking goes on about every 2 seconds until an
  // advert loads. With the house network this covers a catalogue whose pictures are not there yet.
  Later(2, [h = engine::Handle<ManagerAds>(this)] {
    if (ManagerAds* m = h.Get()) m->RequestGeneralInterstitial();
  });
}

void ManagerAds::HandleOnAdOpened() { Log::Info("ManagerAds G: interstitial opened"); }

void ManagerAds::HandleOnAdClosed() {
  Log::Info("ManagerAds G: interstitial closed");
  // The flag is cleared before the waiting load runs, so code reached from the load no longer sees
  // an advert on screen. The next advert is requested at once here, whereas S waits 2 seconds and
  // K waits 1.
  advertShowing = false;
  RunAdCallback();
  RequestGeneralInterstitial();
}

void ManagerAds::HandleOnAdLeavingApplication() { Log::Info("ManagerAds G: leaving the application"); }

// --- network S ---------------------------------------------------------------------------

void ManagerAds::LoadS() {
  // The placement is read at each load, so a changed PLACEMENT_S takes effect with the next
  // request.
  if (networkS) networkS->Load(PlacementS());
}

void ManagerAds::OnInterstitialEventS(const std::string& placement, AdEvent event) {
  if (event == AdEvent::AlreadyLoaded) return;  // not even a log line
  Log::Info("ManagerAds S: " + placement + " " + engine::ToString(event));
  // Capturing this is enough for the outer lambda, which is called only within this function. The
  // inner one runs 2 seconds later and needs the handle.
  auto reload = [this] {
    Later(2, [h = engine::Handle<ManagerAds>(this)] {
      if (ManagerAds* m = h.Get()) m->LoadS();
    });
  };
  switch (event) {
    case AdEvent::Empty:
    case AdEvent::FailedToLoad: reload(); break;
    case AdEvent::FailedToShow: advertShowing = false; break;
    // Same order as for G: flag, waiting load, then the next request.
    case AdEvent::Closed:
      advertShowing = false;
      RunAdCallback();
      reload();
      break;
    default: break;
  }
}

// --- network K ---------------------------------------------------------------------------

void ManagerAds::SubscribeK() {
  networkK->events.Subscribe([h = engine::Handle<ManagerAds>(this)](AdEvent e, const std::string&,
                                                                    const std::string& message) {
    ManagerAds* m = h.Get();
    if (!m) return;
    switch (e) {
      case AdEvent::Opened: m->InterstitialOpenK(); break;
      case AdEvent::Closed: m->InterstitialCloseK(); break;
      case AdEvent::Loaded: m->InterstitialReadyK(); break;
      case AdEvent::FailedToLoad: m->InterstitialLoadFailK(message); break;
      // The message is dropped here; the retry is the same as for a failed load.
      case AdEvent::Empty: m->InterstitialNoOffersK(); break;
      default: Log::Info(std::string("ManagerAds K: ") + engine::ToString(e)); break;
    }
  });
}

void ManagerAds::LoadK() {
  if (networkK) networkK->Load("");
}

void ManagerAds::InterstitialOpenK() { Log::Info("ManagerAds K: interstitial open"); }

void ManagerAds::InterstitialCloseK() {
  Log::Info("ManagerAds K: interstitial close");
  advertShowing = false;
  RunAdCallback();
  // The load is delayed through a handle because the callback just run may have started a change
  // of scene.
  Later(1, [h = engine::Handle<ManagerAds>(this)] {
    if (ManagerAds* m = h.Get()) m->LoadK();
  });
}

void ManagerAds::InterstitialReadyK() { Log::Info("ManagerAds K: interstitial ready"); }

void ManagerAds::InterstitialLoadFailK(const std::string& message) {
  Log::Info("ManagerAds K: interstitial load failed: " + message);
  Later(2, [h = engine::Handle<ManagerAds>(this)] {
    if (ManagerAds* m = h.Get()) m->LoadK();
  });
}

void ManagerAds::InterstitialNoOffersK() {
  Log::Info("ManagerAds K: no offers");
  Later(2, [h = engine::Handle<ManagerAds>(this)] {
    if (ManagerAds* m = h.Get()) m->LoadK();
  });
}
