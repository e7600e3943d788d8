// The application's bootstrap and global settings holder. Created by the first scene, it loads
// the player record, starts the ticket counter, the sound manager, the screen ratios and the
// scene manager, and reacts to every level's events for the whole run (sounds, the ticket, the
// score entry, the finish screen).
#pragma once
#include <array>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "frame/singleton.h"
#include "player/user.h"

namespace engine {
class AudioClip;
class GameObject;
}  // namespace engine
class Level;
class Desplegable;

class Main : public Singleton<Main> {
  ENGINE_COMPONENT(Main)
 public:
  static constexpr std::string_view GameName     = "Railbury";  // part of the save file's name
  static constexpr int              InitialMoney = 30;          // tickets of a new player record
  static constexpr int              MaximumMoney = 99;          // ceiling of the ticket counter
  // The language codes the language panel offers and the player record accepts, in this order.
  static constexpr std::array<std::string_view, 10> Languages{"br", "es", "en", "it", "de",
                                                              "fr", "ru", "pt", "la", "pl"};

  using Clip = std::shared_ptr<engine::AudioClip>;

  bool AnalyticsEnabled    = false;  // false: analytics in debug mode (log only)
  bool AdvertismentEnabled = false;  // copied into the record's Advertisment flag unless that is off
  // The grown-up's "adverts off", kept in the user's preferences: it holds the record's flag off.
  static constexpr const char* AdvertsOffPreference = "advertsOff";
  // Maximum volumes handed to the sound manager.
  float globalSound = 1, backgroundMusic = 1, narrations = 1, effects = 1;

  // Shared sounds.
  Clip              scorePointsSound, goodAnswer, wrongAnswer, levelUp, crowd;
  std::vector<Clip> endLevelVoice;      // one is spoken at the end of a level
  std::vector<Clip> congratLevelVoice;  // one is spoken at a congratulation
  Clip              coins, clickButtonMenu;

  User                       UserInfo;     // the record loaded at start-up
  engine::Handle<engine::GameObject> SoundSource;  // template of the sound manager's channels
  engine::Color              wrongColor{1, 0, 0, 1};  // peak of the wrong-answer flash
  engine::Color              wrongColorStart;         // wrongColor with alpha 0

  void StartLevelEvents();
  void StartDesplegableEvents();

  void OnStartLevel(Level* level);
  void OnRestartLevel(Level* level);
  void OnScoreLevel(Level* level);
  void OnCongratsLevel(Level* level);
  void OnEndLevel(Level* level);
  void OnAnswerGoodLevel(Level* level);
  void OnAnswerWrongLevel(Level* level);
  void OnClickLenguage(Desplegable* menu);
  void OnClickPrivacy(Desplegable* menu);  // the privacy statement, behind the parental gate
  // Keeps the choice and sets the record's flag: adverts only where the build enables them.
  void SetAdvertsOff(bool off);

 protected:
  void OnAwakeCallback() override;
};
