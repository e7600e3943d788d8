/*
 * Runs the menu scene from state left in static fields: an award request makes the next start give
 * a card, and otherwise the menu offers are asked for at once. An award is recorded with
 * ManagerUser first and then shown, and delayed routines end the show and ask for the offers.
 * After that each frame only watches the back key, while the button callbacks give feedback and
 * pass a scene name to the ad manager. Wallet, Main and the scene objects are looked up at each
 * use and skipped when absent.
 */
#include "menu/controller.h"

#include <algorithm>
#include <string>

#include "ads/manager_ads.h"
#include "engine/animation/animator.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/platform/device.h"
#include "engine/render/camera.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "frame/main.h"
#include "frame/transition.h"
#include "frame/utils.h"
#include "level/desplegable.h"
#include "localization/lenguage.h"
#include "menu/activities.h"
#include "menu/card_menu.h"
#include "menu/parents_corner.h"
#include "player/manager_user.h"
#include "player/wallet.h"
#include "promo/more_apps_button.h"
#include "promo/parental_control.h"
#include "promo/privacy_statement.h"
#include "sound/manager_sound.h"

namespace Menu {

using engine::Log;

void Controller::Start() {
  Log::Info("Menu pre start");
  // Must come before PlayNarration below, or it would silence the welcome too.
  ManagerSound::StopType(ManagerSound::TYPE_NARRATION, 0);
  ManagerSound::PlayBackground(BackgroundClip);
  if (ManagerUser::UserInfo.FirstTime) {
    ManagerSound::PlayNarration(LocutionClip);
    // Cleared and saved together, so the welcome does not return after a restart.
    ManagerUser::UserInfo.FirstTime = false;
    ManagerUser::DataSave();
  }
  instance = engine::Handle<Controller>(this);
  // Only one branch runs: GiveCard asks for the offers itself, after a delay that leaves the award
  // time to play.
  if (hasToGiveCard) GiveCard();
  else ManagerAds::OpenMenu();
  if (Desplegable* menu = Desplegable::Instance()) menu->Show();
  UpdateTickets();
  Log::Info("Menu post start");
}

void Controller::Update() {
  if (!engine::Input::backPressed()) return;
  if (ManagerAds::advertShowing) return;  // the advert takes the key: it closes, the game stays
  // The child has already chosen where to go; quitting under the cover would lose that.
  if (Transition* t = Transition::Instance(); t && t->changing()) return;
  // One press closes at most one overlay: with the award showing over the album, two presses clear
  // them and only a third can quit.
  if (CloseTopOverlay()) return;
  Log::Info("APPLICATION QUIT BUTTON");
  engine::Device::Quit();
}

bool Controller::CloseTopOverlay() {
  // These objects still exist while switched off, so a set handle is not enough and the active
  // state decides.
  auto shown = [](const engine::Handle<engine::GameObject>& o) { return o && o->activeInHierarchy(); };
  // In the order the canvases stack: the gate, the privacy statement, the language panel, the grown-ups' corner, the menu's overlay (the award
  // over the album), then the more-apps canvas (the banner over the panel).
  if (ParentalControl* gate = ParentalControl::instance()) {
    gate->CallbackClose();
    return true;
  }
  if (PrivacyStatement* statement = PrivacyStatement::instance()) {
    statement->CallbackClose();
    return true;
  }
  if (Lenguage* panel = Lenguage::instance.Get()) {
    panel->Close();
    return true;
  }
  if (ParentsCorner* corner = ParentsCorner::instance()) {
    corner->CallbackClose();
    return true;
  }
  if (shown(rewardObject)) {
    Log::Info("Menu: back key closes the card award");
    rewardObject->SetActive(false);  // the card is already in the record
    return true;
  }
  if (CardMenu* pages = album.Get(); pages && shown(pages->show)) {
    pages->CloseMenu();
    return true;
  }
  if (MoreAppsButton* more = moreApps.Get()) {
    if (shown(more->bannerObject)) {
      more->CloseBanner();
      return true;
    }
    if (shown(more->moreAppsPanel)) {
      more->ClosePanel();
      return true;
    }
  }
  return false;
}

// The label is a copy taken at this moment; Update does not refresh it.
void Controller::UpdateTickets() {
  if (engine::Text* text = moneyText.Get()) text->text = std::to_string(ManagerUser::UserInfo.Money);
}

void Controller::DirectGame(const std::string& scene) {
  engine::Camera* camera = engine::Camera::main();
  // Only the stars need the wallet and the camera; the game is loaded without them.
  if (Wallet* wallet = Wallet::instance.Get(); wallet && camera)
    wallet->StarsExplosion(kStars, camera->ScreenToWorldPoint(engine::Input::pointerPosition()));
  if (Main* main = Main::Instance()) ManagerSound::PlayEffect(main->clickButtonMenu);
  ManagerAds::LoadGame(scene);
}

void Controller::PaintCallback() { DirectGame("Paint"); }

void Controller::PuzzleCallback() { DirectGame("Puzzle"); }

// --- the card award ----------------------------------------------------------------------

void Controller::GiveCard() {
  Log::Info(score.level);
  const std::vector<std::int32_t>& items = ManagerUser::UserInfo.Items;
  // The first match the player lacks wins: if cards 3 and 4 both name this scene, an award gives 3
  // and a later one gives 4. Once both are owned nothing is added or shown, yet the request is
  // still cleared and the offers still follow.
  for (const Card& card : rewardCards) {
    if (card.level != score.level) continue;
    if (std::find(items.begin(), items.end(), card.id) != items.end()) continue;
    ManagerUser::AddItem(card.id);
    GiveCardAnimation(card);
    break;
  }
  hasToGiveCard = false;
  Log::Info("Pre show banner");
  // With the default award time of 2.1 seconds, the offers at 4.2 come about 2.1 seconds after the
  // display is switched off.
  StartRoutine(Quillory::Utils::ActionRoutine(kMenuOffersDelay, [] {
    Log::Info("Inside show banner");
    ManagerAds::OpenMenu();
  }));
  Log::Info("After show banner");
}

void Controller::GiveCardAnimation(const Card& card) {
  if (rewardObject) rewardObject->SetActive(true);
  if (engine::Image* image = rewardImage.Get()) {
    image->sprite = card.image;
    // A card whose picture is missing still shows, as a plain card.
    image->color = card.image ? engine::Color::White() : engine::Color{1, 0.965f, 0.878f, 1};
  }
  if (engine::Animator* a = animator.Get()) a->Play(rewardAnimShow);
  Wallet* wallet = Wallet::instance.Get();
  if (wallet) wallet->StarsExplosion(kStars);
  if (Main* main = Main::Instance()) ManagerSound::PlayEffect(main->levelUp);
  HideCardAnimation();

  // The routine holds a handle, not a bare pointer, because the controller may be gone when it
  // runs; it then does nothing.
  engine::Handle<Controller> self(this);
  StartRoutine(Quillory::Utils::ActionRoutine(rewardAniamtionDuration, [self] {
    Controller* c = self.Get();
    if (!c) return;
    engine::Animator*   a    = c->animator.Get();
    engine::GameObject* card = a ? a->gameObject().child(1) : nullptr;
    auto*               rect = card ? card->GetComponent<engine::RectTransform>() : nullptr;
    // This second burst starts at the card itself, so it needs the animator, its child 1 and a
    // RectTransform. Without them the stars are skipped, but the display is still switched off.
    if (Wallet* w = Wallet::instance.Get(); w && rect) w->StarsExplosion(kStars, Quillory::Utils::UI2world(*rect));
    if (Main* main = Main::Instance()) ManagerSound::PlayEffect(main->coins);
    if (c->rewardObject) c->rewardObject->SetActive(false);
  }));
}

// The enum value cannot be passed on directly: the album numbers the hosts 0 Varrow, 1 Pimsy, 2
// Gandle, so a cast would swap Pimsy and Gandle. A value outside the enum is treated as Varrow.
int Controller::HideAnimationOf(Level::Train train) {
  switch (train) {
    case Level::Train::Pimsy: return 2;
    case Level::Train::Gandle: return 1;
    case Level::Train::Varrow: return 0;
  }
  return 0;
}

void Controller::HideCardAnimation() {
  // The finished level has usually gone with its scene by the time the menu starts; its host
  // is then the one the activities table gives its scene.
  Level::Train train = Level::Train::Varrow;
  // A level that still exists decides first, then the table's host for the scene; Varrow stays
  // when neither gives an answer.
  if (Level* level = lastLevel.Get()) train = level->train;
  else if (auto host = Activities::HostOfScene(score.level)) train = *host;
  Log::Info("Train name: " + std::string(Activities::HostName(train)));
  if (engine::Animator* a = animator.Get()) a->SetInteger("hideAnimation", HideAnimationOf(train));
}

}  // namespace Menu
