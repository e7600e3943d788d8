// Owner of the player record: loads it once at start-up, saves it whole after every change,
// and holds the few operations on it that several screens share.
//
// The record lives in Saves/UserInfoRailbury.binary under the data folder. A save never leaves
// that file half-written, and the previous record stays beside it as a backup; a file that
// cannot be read back is replaced by its backup, or kept aside under a new name before a new
// record starts. Main thread only.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/core/event.h"
#include "player/user.h"

// Handlers of ManagerUser::OnDataLoad; they get the record just loaded.
using ManagerUserEvent = std::function<void(User&)>;

class ManagerUser {
 public:
  static inline User                 UserInfo;       // the record in memory; complete once READY
  static inline bool                 READY = false;  // true from the end of the first DataLoad on
  static inline bool                 returning = false;  // the last DataLoad found a saved record
  static inline engine::Event<User&> OnDataLoad;     // raised by DataLoad with the record

  static User& DataLoad();  // loads or creates the record, sets READY, raises OnDataLoad
  static void  DataSave();  // writes UserInfo whole; ignored (with a warning) before DataLoad
  static void  DataErase(); // deletes the save file and its backup; the record in memory stays

  // "Start again": keeps the record as it was beside the save file (ErasedCopyPath), then
  // clears the child's progress (tickets back to the start, scores, cards, first visits) and
  // saves; the language and the sound choice stay. The kept copy lasts this run: the next
  // start-up deletes it. False (and nothing erased) when the copy could not be written.
  static bool StartAgain();
  // Brings the erased record back from its kept copy, which then goes; false without one.
  static bool RestoreErased();
  static bool HasErasedCopy();
  static std::string ErasedCopyPath();  // "" without a data folder

  static std::string GetUserLanguage();                    // the device's language as a game code
  static std::string LanguageForSystem(const std::string& iso639);  // the table behind it
  static void        ChangeLanguage(const std::string& leng);  // a code of Main::Languages

  // One completion, at this moment (the entry's lastPlayed).
  static Score                ScoreLevel(std::int32_t score, const std::string& level);
  static std::optional<Score> GetScoreLevel(const std::string& level);  // none if never completed
  static bool                 AddItem(std::int32_t id);  // false if already collected
  static void                 PrintUserInfo();           // the record's summary to the log

  // The sound side reloads its narration clips here after the record's language changed.
  static engine::Event<>& narrationLanguageChanged();

  static std::string   SavePath();  // the save file under the data folder; "" without one
  static std::uint64_t SaveCount(); // records written since the process started
  static void          Forget();    // back to before DataLoad (tests, tools)

 private:
  static bool Write();  // DataSave without the guard
};
