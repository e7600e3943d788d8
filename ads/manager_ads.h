// Between the menu and the games: a game button hands its scene to LoadGame, which may first
// show an interstitial and loads the game when it closes, or at once when none is due. Three
// network slots, tried S, K, G to show and G, S, K to ask readiness; interstitials keep at least
// interstitialTime seconds apart (from start-up and from every attempt), and the menu's
// cross-promotion banner at least crossPromotionTime. Adverts only while the record allows them.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/platform/ad_network.h"

class MoreAppsButton;

class ManagerAds : public engine::Component {
  ENGINE_COMPONENT(ManagerAds)

 public:
  static inline engine::Handle<ManagerAds> instance;

  float                          interstitialTime   = 180;  // seconds between interstitials
  float                          crossPromotionTime = 300;  // seconds between banners
  engine::Handle<MoreAppsButton> moreApps;                  // the menu's more-apps button

  // The three networks (any may be empty: it never has an advert).
  std::shared_ptr<engine::AdNetwork> networkS, networkK, networkG;

  static inline bool                  interstitialTimeOut   = true;
  static inline bool                  crossPromotionTimeOut = false;
  static inline std::function<void()> adCallback;  // the game load waiting for the advert to close
  // An interstitial covers the screen: from a successful show to its close (or failure to show);
  // the menu's back key closes the advert then, not the game.
  static inline bool advertShowing = false;

  static inline std::string  AD_UNIT_ID;      // network G's interstitial unit
  static inline std::int32_t PLACEMENT_S = 0; // network S's interstitial placement

  static void LoadGame(const std::string& sceneName);
  static void OpenMenu();
  static void moreAppsButtonActive(bool b);
  static bool IsInterstitialReady();
  static bool ShowInterstitial(const std::string& placement = "");
  static void loadGame(const std::string& sceneName);

  void RequestGeneralInterstitial();

  // Network G's events.
  void HandleOnAdLoaded();
  void HandleOnAdFailedToLoad(const std::string& message);
  void HandleOnAdOpened();
  void HandleOnAdClosed();
  void HandleOnAdLeavingApplication();
  // Network S's events, one handler for all.
  void OnInterstitialEventS(const std::string& placement, engine::AdEvent event);
  // Network K's events.
  void InterstitialOpenK();
  void InterstitialCloseK();
  void InterstitialReadyK();
  void InterstitialLoadFailK(const std::string& message);
  void InterstitialNoOffersK();

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  static std::string PlacementS() { return std::to_string(PLACEMENT_S); }
  static bool        Allowed();
  static void        RunAdCallback();
  void               BeginInterstitialTimer();
  void               BeginCrossPromotionTimer();
  void               Later(float seconds, std::function<void()> action);

  void SubscribeGeneral();
  void SubscribeK();
  void LoadK();
  void LoadS();
};
