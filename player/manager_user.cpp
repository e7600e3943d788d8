/*
 * Holds the player's record in static memory and mirrors it to a save file. DataLoad has to run
 * first: it fills UserInfo from the file, its backup or the starting values and sets READY,
 * without which DataSave and StartAgain refuse. Changes to language, scores and items then go
 * through DataSave, which writes the whole record each time. StartAgain and RestoreErased work as
 * a pair around a second file, and both bring ManagerMoney's separate counter into step with the
 * record.
 */
#include "player/manager_user.h"

#include <algorithm>
#include <ctime>
#include <filesystem>

#include "engine/core/log.h"
#include "engine/platform/device.h"
#include "engine/platform/folders.h"
#include "frame/main.h"
#include "player/manager_money.h"
#include "player/record_repair.h"
#include "player/save_file.h"
#include "player/user_document.h"

namespace fs = std::filesystem;
using engine::Log;

namespace {

// Counts successful writes of the record itself; the copy StartAgain keeps does not add to it.
std::uint64_t gSaves = 0;

// Keeps an unreadable file under a new name and says where it went.
void KeepAside(const fs::path& file) {
  fs::path aside = SaveFile::SetAside(file);
  if (aside.empty())
    Log::Warning("Unreadable save file could not be moved aside: " + file.string());
  else
    Log::Warning("Unreadable save file kept as " + aside.string());
}

// The record in the save file, else in its backup. An unreadable file is never overwritten:
// it is kept aside once a readable record (or a new one) takes its place.
std::optional<User> ReadExisting(const fs::path& file) {
  const fs::path  backup = SaveFile::Backup(file);
  std::error_code ec;
  // With an error code these queries do not throw; a path that cannot be examined counts as
  // absent.
  const bool      hasFile = fs::exists(file, ec), hasBackup = fs::exists(backup, ec);
  if (!hasFile && !hasBackup) return std::nullopt;

  if (hasFile) {
    UserDocument::Decoded read = SaveFile::Read(file);
    if (read.user) return read.user;
    Log::Warning("Save file unreadable: " + file.string() + " (" + read.error + ")");
  } else {
    Log::Warning("Save file missing beside its backup: " + file.string());
  }
  if (hasBackup) {
    UserDocument::Decoded read = SaveFile::Read(backup);
    if (read.user) {
      Log::Warning("Player record restored from the backup " + backup.string());
      // Moving the bad file also frees its path, so DataLoad finds no file there and writes the
      // restored record at once.
      if (hasFile) KeepAside(file);
      return read.user;
    }
    Log::Warning("Backup unreadable too: " + backup.string() + " (" + read.error + ")");
    KeepAside(backup);
  }
  // Reached when neither file gave a record. The bad file has to move before DataLoad writes the
  // new record to the same path.
  if (hasFile) KeepAside(file);
  Log::Warning("Starting a new player record");
  return std::nullopt;
}

// The save folder exists and holds no leftover of a write that was cut short: such a write
// never replaced the record, and its temporary file is of no use.
void PrepareFolder(const fs::path& file) {
  const fs::path  folder = file.parent_path();
  std::error_code ec;
  if (!fs::exists(folder, ec)) {
    fs::create_directories(folder, ec);
    if (ec) Log::Warning("Cannot create the save folder " + folder.string() + ": " + ec.message());
  }
  if (const fs::path temporary = SaveFile::Temporary(file); fs::exists(temporary, ec)) {
    if (fs::remove(temporary, ec)) Log::Info("Unfinished save removed: " + temporary.string());
  }
}

// The erased record kept by "start again" lasts the run it was erased in.
void RemoveErasedCopy(const fs::path& copy) {
  std::error_code ec;
  if (copy.empty() || !fs::exists(copy, ec)) return;
  if (fs::remove(copy, ec)) Log::Info("Erased record's copy removed: " + copy.string());
  else Log::Warning("Erased record's copy could not be removed: " + copy.string());
}

}  // namespace

User& ManagerUser::DataLoad() {
  UserInfo            = User{};
  const fs::path file = SavePath();
  if (file.empty())
    Log::Warning("No data folder: the player record is kept in memory only");
  else
    PrepareFolder(file);
  // Ends the chance to undo: RestoreErased works only in the run that called StartAgain.
  RemoveErasedCopy(ErasedCopyPath());

  std::optional<User> existing = file.empty() ? std::nullopt : ReadExisting(file);
  // Also true for a record that came from the backup or needed mending. Splash reads it to decide
  // whether a tap may skip.
  returning                    = existing.has_value();
  if (existing) {
    UserInfo = std::move(*existing);
    // A mended record, or one restored from the backup, is written again at once.
    std::error_code ec;
    // A result above 0 means something was changed. The device's language is handed in for the
    // repair to use.
    const bool      repaired = RecordRepair::Repair(UserInfo, LanguageForSystem(engine::Device::systemLanguage())) > 0;
    if (repaired || !fs::exists(file, ec)) Write();
  } else {
    UserInfo.Scores.clear();
    UserInfo.Items.clear();
    UserInfo.FirstTime       = true;
    UserInfo.FirstTimePimsy  = true;
    UserInfo.FirstTimeGandle = true;
    UserInfo.FirstTimeVarrow = true;
    UserInfo.Muted           = false;
    UserInfo.Money           = Main::InitialMoney;
    UserInfo.Language        = GetUserLanguage();
    // Write and not DataSave, which would refuse because READY is still false here.
    Write();
  }
  // Set before the listeners are called, so that one of them may already save.
  READY = true;
  if (OnDataLoad.Count() > 0) OnDataLoad.Invoke(UserInfo);
  return UserInfo;
}

// Other classes save through here too, ManagerMoney::updateData among them.
void ManagerUser::DataSave() {
  // Before the load the record in memory is a blank one: writing it would wipe the player's.
  if (!READY) {
    Log::Warning("Player record not saved: it has not been loaded yet");
    return;
  }
  Write();
}

bool ManagerUser::Write() {
  const fs::path file = SavePath();
  std::string    error;
  if (file.empty()) return false;  // no data folder: said once, at the load
  if (!SaveFile::Write(file, UserDocument::Encode(UserInfo), error)) {
    Log::Warning("Player record not saved: " + error);
    return false;
  }
  ++gSaves;
  return true;
}

// Removes files only. UserInfo and READY stay as they are, so a later DataSave would write the
// record in memory back to disk.
void ManagerUser::DataErase() {
  const fs::path  file = SavePath();
  std::error_code ec;
  if (file.empty() || !fs::exists(file.parent_path(), ec) || !fs::exists(file, ec)) return;
  fs::remove(file, ec);
  // The backup goes too, or the next start would bring the erased record back.
  fs::remove(SaveFile::Backup(file), ec);
  Log::Info("Data erased");
}

std::string ManagerUser::ErasedCopyPath() {
  const std::string file = SavePath();
  // Replaces just the last extension: a file named "a.bin" would give "a.erased.binary" in the
  // same folder.
  return file.empty() ? std::string() : fs::path(file).replace_extension(".erased.binary").string();
}

bool ManagerUser::HasErasedCopy() {
  std::error_code ec;
  const std::string copy = ErasedCopyPath();
  return !copy.empty() && fs::exists(copy, ec);
}

bool ManagerUser::StartAgain() {
  if (!READY) {
    Log::Warning("Start again refused: the player record has not been loaded yet");
    return false;
  }
  // Copies the ticket counter into the record before it is encoded, so the kept copy has the
  // current tickets.
  ManagerMoney::updateData();
  const std::string copy = ErasedCopyPath();
  std::string       error;
  // The copy is written before anything is cleared, so a failure here leaves the progress
  // untouched. Without a data folder the path is empty, the test is skipped and the erasure goes
  // ahead with no way back.
  if (!copy.empty() && !SaveFile::Write(copy, UserDocument::Encode(UserInfo), error)) {
    Log::Warning("Start again refused: the record could not be kept first (" + error + ")");
    return false;
  }
  // Name, language, sound setting and advert setting survive; scores, items and the rest fall back
  // to the defaults of a new User.
  User fresh;
  fresh.Name         = UserInfo.Name;
  fresh.Language     = UserInfo.Language;
  fresh.Muted        = UserInfo.Muted;
  fresh.Advertisment = UserInfo.Advertisment;
  fresh.Money        = Main::InitialMoney;
  UserInfo           = std::move(fresh);
  // The counter is a separate variable. Left at 40, say, the next Add(1) would put 41 tickets into
  // the fresh record.
  ManagerMoney::Money = UserInfo.Money;
  Write();
  Log::Info(copy.empty() ? "Start again: the progress is erased (no data folder: no copy kept)"
                         : "Start again: the progress is erased; the record is kept as " + copy);
  return true;
}

bool ManagerUser::RestoreErased() {
  const std::string copy = ErasedCopyPath();
  if (!HasErasedCopy()) return false;
  UserDocument::Decoded read = SaveFile::Read(copy);
  if (!read.user) {
    Log::Warning("Erased record not brought back: " + copy + " (" + read.error + ")");
    return false;
  }
  // Replaces the record as a whole, so whatever was played or earned since StartAgain is lost.
  UserInfo            = std::move(*read.user);
  ManagerMoney::Money = UserInfo.Money;
  Write();
  RemoveErasedCopy(copy);
  Log::Info("Start again undone: the erased record is back");
  return true;
}

std::string ManagerUser::LanguageForSystem(const std::string& iso639) {
  struct Entry {
    const char* system;
    const char* code;
  };
  // The match is exact, so a longer tag such as "es-MX" falls through to "br". The codes "en" and
  // "la" never come out of this table.
  static constexpr Entry kTable[] = {
      {"eu", "es"}, {"ca", "es"}, {"es", "es"}, {"fr", "fr"}, {"de", "de"}, {"it", "it"},
      {"pl", "pl"}, {"pt", "pt"}, {"ru", "ru"}, {"uk", "ru"},
  };
  for (const Entry& e : kTable)
    if (iso639 == e.system) return e.code;
  return "br";  // English and every other language
}

std::string ManagerUser::GetUserLanguage() {
  std::string code = LanguageForSystem(engine::Device::systemLanguage());
  Log::Info("Final language: " + code);
  return code;
}

// A static inside the function is built on first use, so a listener can subscribe however early it
// runs.
engine::Event<>& ManagerUser::narrationLanguageChanged() {
  static engine::Event<> event;
  return event;
}

void ManagerUser::ChangeLanguage(const std::string& leng) {
  auto known = std::find(Main::Languages.begin(), Main::Languages.end(), leng);
  if (known == Main::Languages.end()) {
    Log::Warning("Not found! (language code \"" + leng + "\")");
    return;
  }
  // Stored and saved before the event, so listeners that read the record find the new language.
  // Choosing the current language again still saves and notifies.
  UserInfo.Language = leng;
  DataSave();
  narrationLanguageChanged().Invoke();
}

Score ManagerUser::ScoreLevel(std::int32_t score, const std::string& level) {
  auto entry = std::find_if(UserInfo.Scores.begin(), UserInfo.Scores.end(),
                            [&](const Score& s) { return s.level == level; });
  if (entry == UserInfo.Scores.end()) {
    // The first finish of a level creates its entry with a count of 1.
    UserInfo.Scores.emplace_back(level, score, 1);
    UserInfo.Scores.back().lastPlayed = std::int64_t(std::time(nullptr));
    DataSave();
    return UserInfo.Scores.back();
  }
  // Keeps the best score while counting each finish: a 3 after a best of 5 leaves 5 and raises the
  // count by one.
  if (entry->score < score) entry->score = score;
  entry->counter += 1;
  entry->lastPlayed = std::int64_t(std::time(nullptr));
  Score result = *entry;
  DataSave();
  return result;
}

// Gives back a copy, so changing the result does not change the record.
std::optional<Score> ManagerUser::GetScoreLevel(const std::string& level) {
  for (const Score& s : UserInfo.Scores)
    if (s.level == level) return s;
  return std::nullopt;
}

bool ManagerUser::AddItem(std::int32_t id) {
  // An id is stored once; a repeat returns false and saves nothing.
  if (std::find(UserInfo.Items.begin(), UserInfo.Items.end(), id) != UserInfo.Items.end()) return false;
  UserInfo.Items.push_back(id);
  DataSave();
  return true;
}

void ManagerUser::PrintUserInfo() {
  Log::Info("Name: " + UserInfo.Name);
  Log::Info("Language: " + UserInfo.Language);
  Log::Info("Dinero: " + std::to_string(UserInfo.Money));
  std::string games = "Games: ";
  for (const Score& s : UserInfo.Scores) games += s.level + ": " + std::to_string(s.score) + "; ";
  Log::Info(games);
}

// An empty result means there is no data folder, and the callers here test for it before touching
// the disk.
std::string ManagerUser::SavePath() {
  const std::string& data = engine::Folders::data();
  return data.empty() ? std::string() : SaveFile::Record(data).string();
}

std::uint64_t ManagerUser::SaveCount() { return gSaves; }

// Clears the memory side only: the files and the save count remain. With READY false, nothing is
// saved until DataLoad runs again, and load listeners must subscribe anew.
void ManagerUser::Forget() {
  UserInfo = User{};
  READY    = false;
  returning = false;
  OnDataLoad.Clear();
}
