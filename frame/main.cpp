/*
 * Sets up the game's shared state on awake, then answers level and menu events. OnAwakeCallback
 * loads the user's data, hands settings to the money, sound, ratio and scene managers, and
 * subscribes the handlers last. From then on the events drive the sounds, the wrong-answer flash,
 * analytics, money, scores and scene loads. The advert flag is written to Main's UserInfo and
 * ManagerUser's together, so that the two agree.
 */
#include "frame/main.h"

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/platform/analytics.h"
#include "engine/platform/preferences.h"
#include "frame/fade.h"
#include "frame/manager_scenes.h"
#include "layout/ratios.h"
#include "menu/controller.h"
#include "level/desplegable.h"
#include "level/finish_screen.h"
#include "level/level.h"
#include "player/manager_money.h"
#include "player/manager_user.h"
#include "promo/parental_control.h"
#include "promo/privacy_statement.h"
#include "sound/manager_sound.h"
#include "sound/sound_volumes.h"

namespace {

// A uniformly drawn clip of the list; none (with a warning) when the scene gave it none.
Main::Clip AnyOf(const std::vector<Main::Clip>& clips, const char* what) {
  // Callers must test for null, which here means that there is nothing to play.
  if (clips.empty()) {
    engine::Log::Warning(std::string("Main has no ") + what);
    return nullptr;
  }
  // Relies on Range leaving out its upper end: three clips give index 0, 1 or 2.
  return clips[std::size_t(engine::Random::Range(0, int(clips.size())))];
}

std::string ActiveScene() { return ManagerScenes::activeScene.value_or(""); }

}  // namespace

void Main::OnAwakeCallback() {
  UserInfo = ManagerUser::DataLoad();
  // This step and the next can only take adverts away: a saved false stays false, a saved true
  // becomes AdvertismentEnabled, and the preference overrides both.
  if (UserInfo.Advertisment) {
    UserInfo.Advertisment            = AdvertismentEnabled;
    ManagerUser::UserInfo.Advertisment = AdvertismentEnabled;
  }
  if (engine::Preferences::GetBool(AdvertsOffPreference, false)) {
    UserInfo.Advertisment              = false;
    ManagerUser::UserInfo.Advertisment = false;
  }
  ManagerMoney::Money        = UserInfo.Money;
  ManagerMoney::MaximumMoney = MaximumMoney;
  // The field narrations feeds the effect maximum and effects the narration maximum.
  ManagerSound::Init(SoundSource.Get(), backgroundMusic, narrations, effects, globalSound);
  SoundVolumes::Apply();
  // Comes after Init and the volumes, so that a saved mute has the last word.
  if (UserInfo.Muted) ManagerSound::Mute();
  Ratios::Initialize();
  ManagerScenes::Initialize();
  // Set before GameStart, so the first event already goes out in the right mode.
  engine::Analytics::SetDebugMode(!AnalyticsEnabled);
  engine::Analytics::GameStart();
  StartLevelEvents();
  StartDesplegableEvents();
}

void Main::StartLevelEvents() {
  // The same colour with zero alpha, so the flash changes only in strength, not in hue. It is
  // worked out once, so a later change to wrongColor does not reach it.
  wrongColorStart = {wrongColor.r, wrongColor.g, wrongColor.b, 0};
  // Main lives for the whole run and never unsubscribes; the handle guards the calls all the same.
  engine::Handle<Main> self(this);
  // Wraps a member function as an event callback. The handle is captured by value and looked up at
  // each call, so the callback does nothing once Main is gone.
  auto bind = [self](void (Main::*handler)(Level*)) {
    return [self, handler](Level* level) {
      if (Main* m = self.Get()) (m->*handler)(level);
    };
  };
  Level::OnStart.Subscribe(bind(&Main::OnStartLevel));
  Level::OnRestart.Subscribe(bind(&Main::OnRestartLevel));
  Level::OnScore.Subscribe(bind(&Main::OnScoreLevel));
  Level::OnCongrats.Subscribe(bind(&Main::OnCongratsLevel));
  Level::OnEnd.Subscribe(bind(&Main::OnEndLevel));
  Level::OnAnswerGood.Subscribe(bind(&Main::OnAnswerGoodLevel));
  Level::OnAnswerWrong.Subscribe(bind(&Main::OnAnswerWrongLevel));
}

void Main::StartDesplegableEvents() {
  engine::Handle<Main> self(this);
  Desplegable::ClickLenguage.Subscribe([self](Desplegable* menu) {
    if (Main* m = self.Get()) m->OnClickLenguage(menu);
  });
  Desplegable::ClickPrivacy.Subscribe([self](Desplegable* menu) {
    if (Main* m = self.Get()) m->OnClickPrivacy(menu);
  });
}

void Main::OnStartLevel(Level* level) {
  if (!level) return;
  ManagerSound::StopType(ManagerSound::TYPE_NARRATION, 0);
  ManagerSound::StopType(ManagerSound::TYPE_BACKGROUND, 0);
  ManagerSound::PlayBackground(level->backgroundSound);
  ManagerSound::PlayNarration(level->instructionSound);
  engine::Analytics::LevelStart(ActiveScene());
}

// Differs from a first start in not playing the level's instruction again; the music does start
// over.
void Main::OnRestartLevel(Level* level) {
  if (!level) return;
  ManagerSound::StopType(ManagerSound::TYPE_NARRATION, 0);
  ManagerSound::StopType(ManagerSound::TYPE_BACKGROUND, 0);
  ManagerSound::PlayBackground(level->backgroundSound);
  engine::Analytics::LevelStart(ActiveScene());
}

void Main::OnScoreLevel(Level*) { ManagerSound::PlayEffect(scorePointsSound); }

void Main::OnCongratsLevel(Level*) {
  if (Clip c = AnyOf(congratLevelVoice, "congratulation narration")) ManagerSound::PlayNarration(c);
}

void Main::OnAnswerGoodLevel(Level*) { ManagerSound::PlayEffect(goodAnswer); }

void Main::OnAnswerWrongLevel(Level*) {
  ManagerSound::PlayEffect(wrongAnswer);
  // The routine is started on Fade, not on Main. It rises for 0.05 seconds, holds for none and
  // falls for 0.05, a flash of about a tenth of a second; without a Fade only the sound plays.
  if (Fade* fade = Fade::Instance())
    fade->StartRoutine(fade->Routine(wrongColorStart, wrongColor, Fade::Option::Additive, 0.05f, 0));
}

// The running narration is stopped before the closing one is played, since a stop afterwards would
// hit the new clip. One unit of money is added at each completion, whatever the score.
void Main::OnEndLevel(Level* level) {
  if (!level) return;
  ManagerSound::StopType(ManagerSound::TYPE_NARRATION, 0);
  ManagerSound::StopType(ManagerSound::TYPE_EFFECT, 1);
  ManagerSound::StopType(ManagerSound::TYPE_BACKGROUND, 1);
  if (Clip c = AnyOf(endLevelVoice, "end-of-level narration")) ManagerSound::PlayNarration(c);
  engine::Analytics::LevelComplete(ActiveScene());
  ManagerMoney::Add(1);
  // The entry keeps the best play-through's points (ScoreLevel never lowers them).
  Score score = ManagerUser::ScoreLevel(level->score, ActiveScene());
  ManagerScenes::LoadSceneAdditiveMerge("FinishScreen");
  // A counter of 1 or 2 takes the card branch and 3 no longer does. The flag given to FinishScreen
  // says whether a card was earned.
  if (score.counter > 2) {
    Menu::FinishScreen::OnEndLevel(false, level);
  } else {
    // The first and second completions earn a card, handed out by the menu.
    Menu::Controller::hasToGiveCard = true;
    Menu::Controller::score         = score;
    Menu::Controller::lastLevel     = level;
    Menu::FinishScreen::OnEndLevel(true, level);
  }
}

void Main::OnClickLenguage(Desplegable*) { ManagerScenes::LoadSceneAdditiveMerge("Lenguage"); }

// Against the grain: the frame opens the promotion side's gate, as every link out goes through
// it; the statement is a panel scene merged into the current one, like the language panel.
void Main::OnClickPrivacy(Desplegable*) {
  // The load is passed as a callback, so nothing is opened here; ParentalControl decides when it
  // runs.
  ParentalControl::Open([] { ManagerScenes::LoadSceneAdditiveMerge(PrivacyStatement::SceneName); });
}

// The choice is kept in the preference, which wins at the next awake, and in the user's data.
// Passing false brings adverts back only where AdvertismentEnabled is true. DataSave must come
// after the flag is set, or the old value would be saved.
void Main::SetAdvertsOff(bool off) {
  engine::Preferences::SetBool(AdvertsOffPreference, off);
  UserInfo.Advertisment              = AdvertismentEnabled && !off;
  ManagerUser::UserInfo.Advertisment = UserInfo.Advertisment;
  ManagerUser::DataSave();
  engine::Log::Info(off ? "Adverts switched off by a grown-up" : "Adverts allowed again by a grown-up");
}
