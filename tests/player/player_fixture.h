// A headless engine with its data folder in a fresh temporary folder, the player record and
// the ticket counter as they are before start-up, and helpers to look at the save file.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "player/manager_money.h"
#include "player/manager_user.h"
#include "player/save_file.h"
#include "tests/engine/engine_fixture.h"

namespace player_test {

namespace fs = std::filesystem;
using Bytes  = std::vector<std::uint8_t>;

inline Bytes ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

inline void WriteBytes(const fs::path& file, const Bytes& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Files of folder whose names start with prefix.
inline std::vector<fs::path> FilesStartingWith(const fs::path& folder, const std::string& prefix) {
  std::vector<fs::path> out;
  std::error_code       ec;
  for (const auto& entry : fs::directory_iterator(folder, ec))
    if (entry.path().filename().string().rfind(prefix, 0) == 0) out.push_back(entry.path());
  return out;
}

class PlayerFixture : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    ResetState();
  }
  void TearDown() override {
    ResetState();
    EngineFixture::TearDown();
  }
  // A fixed device language, so no test depends on the machine's locale.
  void Configure(engine::Options& o) override { o.lang = deviceLanguage_; }

  static void ResetState() {
    ManagerUser::Forget();
    ManagerMoney::Money        = 0;
    ManagerMoney::MaximumMoney = 99;
  }

  fs::path dataDir() const { return tempDir_ / "data"; }
  fs::path saveFile() const { return SaveFile::Record(dataDir()); }
  fs::path backupFile() const { return SaveFile::Backup(saveFile()); }

  // The record as the file holds it now; fails the test when it cannot be read.
  User OnDisk() const {
    UserDocument::Decoded read = SaveFile::Read(saveFile());
    EXPECT_TRUE(read.user) << read.error;
    return read.user.value_or(User{});
  }

  // A record with every field away from its default, written as the game would.
  static User Sample() {
    User u;
    u.Name            = "Zoë Łucja";
    u.Language        = "pl";
    u.Money           = 57;
    u.Scores          = {{"Memory", 12, 3}, {"Counting", -2, 1}, {"Racing", 2147483647, 9}};
    u.Items           = {4, 0, -7, 11};
    u.FirstTime       = false;
    u.FirstTimeVarrow = false;
    u.FirstTimePimsy  = true;
    u.FirstTimeGandle = false;
    u.Muted           = true;
    u.Advertisment    = false;
    return u;
  }

  // Starts as a later run would: loads the record saved by an earlier one.
  User& Restart() {
    ManagerUser::Forget();
    return ManagerUser::DataLoad();
  }

  std::string deviceLanguage_ = "en";
};

}  // namespace player_test
