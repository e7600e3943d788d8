/*
 * Opens, fills and closes the card album. OpenMenu loads the page before showing the panel and
 * then hides the drop-down menu; CloseMenu brings that menu back and hides the panel. LoadSetup
 * compares the page's card ids with the player record's Items, takes pictures and sounds from the
 * menu controller's rewardCards, and counts the matches to decide the main card.
 */
#include "menu/card_menu.h"

#include <algorithm>

#include "engine/animation/animator.h"
#include "engine/core/log.h"
#include "engine/ui/image.h"
#include "level/desplegable.h"
#include "menu/card_button.h"
#include "menu/controller.h"
#include "player/manager_user.h"
#include "sound/manager_sound.h"

namespace Menu {
namespace {

void Picture(const engine::Handle<engine::Image>& image, const std::shared_ptr<engine::Sprite>& sprite) {
  if (engine::Image* i = image.Get()) {
    i->sprite = sprite;
    i->color  = sprite ? engine::Color::White() : engine::Color::Clear();  // nothing drawn yet: nothing shown
  }
}

}  // namespace

void CardMenu::OpenMenu(int i) {
  // An id that no setup has still opens the panel, with whatever page it held before.
  for (const Setup& s : setups)
    if (s.id == i) LoadSetup(s);
  if (show) show->SetActive(true);
  if (engine::Animator* a = animator.Get()) a->Play(animationInName);
  if (Desplegable* menu = Desplegable::Instance()) menu->Hide();
}

void CardMenu::CloseMenu() {
  if (Desplegable* menu = Desplegable::Instance()) menu->Show();
  if (show) show->SetActive(false);
}

void CardMenu::LoadSetup(const Setup& s) {
  ManagerSound::PlayNarration(s.voiceAudio);
  Picture(starTrain, s.starTrain);
  Picture(background, s.background);

  User&  record = ManagerUser::UserInfo;
  Object figures[] = {varrow, pimsy, gandle};
  // Pointers into the live record, so a flag cleared below is already changed there when DataSave
  // runs.
  bool*  firstTime[] = {&record.FirstTimeVarrow, &record.FirstTimePimsy, &record.FirstTimeGandle};
  Clip   intros[] = {firstTimeAudioVarrow, firstTimeAudioPimsy, firstTimeAudioGandle};
  if (s.id >= 0 && s.id < 3) {
    for (int k = 0; k < 3; ++k)
      if (figures[k]) figures[k]->SetActive(k == s.id);
    if (*firstTime[s.id]) {
      ManagerSound::PlayNarration(intros[s.id]);
      *firstTime[s.id] = false;
      ManagerUser::DataSave();
    }
  }

  Controller*              menu     = Controller::instance.Get();
  const std::vector<Card>* deck     = menu ? &menu->rewardCards : nullptr;
  const auto&              items    = record.Items;
  int                      collected = 0;
  if (!deck) engine::Log::Warning("CardMenu: no menu controller to take the cards' pictures from");
  // Stops at the shorter list, so slots beyond the page's ids keep their old look.
  for (std::size_t k = 0; k < s.cardIds.size() && k < cards.size(); ++k) {
    CardButton* card = cards[k].Get();
    if (!card) continue;
    const int id = s.cardIds[k];
    if (std::find(items.begin(), items.end(), id) != items.end()) {
      // A missing deck or an id outside it gives null, and the collected card shows as a plain
      // front without sound.
      const Card* data = deck && id >= 0 && id < int(deck->size()) ? &(*deck)[std::size_t(id)] : nullptr;
      card->Set(true, data ? data->image : nullptr, data ? data->sound : nullptr);
      ++collected;
    } else {
      card->Set(false, s.cardBack, nullptr);
      card->SetCenter(s.centerCard);
    }
  }
  for (std::size_t k = 0; k < symbols.size() && k < s.symbols.size(); ++k) Picture(symbols[k], s.symbols[k]);

  CardButton* main     = mainCard.Get();
  // Compares with the page's whole id list: 7 of 8 leaves the main card face down, 8 of 8 turns it
  // up.
  const bool  complete = collected == int(s.cardIds.size());
  if (main && complete) {
    main->Set(true, s.mainCard.image, s.mainCard.sound);
  } else if (main) {
    main->Set(false, s.cardBack, s.mainCard.sound);
    main->SetCenter(s.centerCard);
  }
  if (starTrain) starTrain->gameObject().SetActive(!complete);
}

}  // namespace Menu
