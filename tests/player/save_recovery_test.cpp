// The save file survives a crash mid-save and damage on the disk: the record is read back from
// the file or its backup, and a file that cannot be read is kept aside, never overwritten.
#include <gtest/gtest.h>

#include "player/user_document.h"
#include "tests/player/player_fixture.h"

namespace player_test {
namespace {

using SaveRecovery = PlayerFixture;

// Two saves: the file holds the second record, the backup the first.
User SaveTwice(User first, User second) {
  ManagerUser::DataLoad();
  ManagerUser::UserInfo = std::move(first);
  ManagerUser::DataSave();
  ManagerUser::UserInfo = std::move(second);
  ManagerUser::DataSave();
  return ManagerUser::UserInfo;
}

TEST_F(SaveRecovery, EachSaveKeepsThePreviousRecordAsBackupAndLeavesNoTemporaryFile) {
  User older = Sample(), newer = Sample();
  newer.Money = 58;
  newer.Items.push_back(12);
  SaveTwice(older, newer);
  EXPECT_EQ(OnDisk(), newer);
  UserDocument::Decoded backup = SaveFile::Read(backupFile());
  ASSERT_TRUE(backup.user) << backup.error;
  EXPECT_EQ(*backup.user, older);
  EXPECT_FALSE(fs::exists(SaveFile::Temporary(saveFile())));
}

TEST_F(SaveRecovery, AHalfWrittenTemporaryFileIsIgnoredAndRemoved) {
  const User saved = SaveTwice(User{}, Sample());
  // The process died while writing the next save: only the temporary file had been started.
  Bytes next = UserDocument::Encode(User{});
  next.resize(next.size() / 2);
  WriteBytes(SaveFile::Temporary(saveFile()), next);

  EXPECT_EQ(Restart(), saved);
  EXPECT_FALSE(fs::exists(SaveFile::Temporary(saveFile())));
  EXPECT_TRUE(FilesStartingWith(saveFile().parent_path(), "UserInfoRailbury.binary.unreadable").empty());
  ManagerUser::AddItem(99);  // and saving goes on as before
  EXPECT_EQ(OnDisk().Items.back(), 99);
}

TEST_F(SaveRecovery, ATruncatedFileFallsBackToItsBackupAndIsKeptAside) {
  User previous = Sample();
  previous.Money = 41;
  SaveTwice(previous, Sample());
  Bytes damaged = ReadBytes(saveFile());
  damaged.resize(damaged.size() - 9);
  WriteBytes(saveFile(), damaged);

  EXPECT_EQ(Restart(), previous);
  EXPECT_TRUE(Logged("Save file unreadable: " + saveFile().string()));
  EXPECT_TRUE(Logged("Player record restored from the backup"));
  auto aside = FilesStartingWith(saveFile().parent_path(), "UserInfoRailbury.binary.unreadable-");
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_EQ(ReadBytes(aside[0]), damaged);
  EXPECT_TRUE(Logged("Unreadable save file kept as " + aside[0].string()));
  // The file is whole again, and the backup still holds the good record.
  EXPECT_EQ(OnDisk(), previous);
  EXPECT_EQ(SaveFile::Read(backupFile()).user, previous);
}

// Damage that once aborted every start: the record's first byte turned into a list length no
// memory holds, deep nesting, and a file far larger than any record.
TEST_F(SaveRecovery, HostileBytesFallBackToTheBackupInsteadOfEndingTheGame) {
  struct Case {
    const char* what;
    Bytes       bytes;
  } cases[] = {
      {"a huge length", {0x9b, 0x7f, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff}},
      {"deep nesting", Bytes(90000, 0x81)},
      {"a 2 MB file", Bytes(2 << 20, 0x81)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    User previous  = Sample();
    previous.Money = 44;
    SaveTwice(previous, Sample());
    for (const fs::path& old : FilesStartingWith(saveFile().parent_path(), "UserInfoRailbury.binary.unreadable-"))
      fs::remove(old);
    WriteBytes(saveFile(), c.bytes);

    EXPECT_EQ(Restart(), previous);
    EXPECT_TRUE(Logged("Save file unreadable: " + saveFile().string()));
    EXPECT_TRUE(Logged("Player record restored from the backup"));
    auto aside = FilesStartingWith(saveFile().parent_path(), "UserInfoRailbury.binary.unreadable-");
    ASSERT_EQ(aside.size(), 1u) << "the damaged file is kept aside";
    EXPECT_EQ(fs::file_size(aside[0]), c.bytes.size());
  }
}

TEST_F(SaveRecovery, AFileMissingBesideItsBackupIsRestoredFromIt) {
  User previous = Sample();
  previous.Language = "de";
  SaveTwice(previous, Sample());
  fs::remove(saveFile());
  EXPECT_EQ(Restart(), previous);
  EXPECT_EQ(OnDisk(), previous);
}

TEST_F(SaveRecovery, AnUnreadableFileWithNoGoodBackupIsKeptAsItWasAndANewRecordStarts) {
  struct Case {
    const char* what;
    Bytes       file;
    bool        withBackup;  // a damaged backup beside it
  } cases[] = {
      {"garbage", {'n', 'o', 't', ' ', 'a', ' ', 'r', 'e', 'c', 'o', 'r', 'd'}, false},
      {"empty", {}, false},
      {"foreign CBOR: a list", {0x82, 0x01, 0x02}, true},
  };
  for (const Case& c : cases) {
    fs::remove_all(saveFile().parent_path());
    fs::create_directories(saveFile().parent_path());
    WriteBytes(saveFile(), c.file);
    const Bytes badBackup = {0xa1, 0x64, 'N', 'a'};  // a map cut off inside its first key
    if (c.withBackup) WriteBytes(backupFile(), badBackup);
    engine::Log::Clear();

    User& u = Restart();
    EXPECT_EQ(u.Money, 30) << c.what;
    EXPECT_TRUE(u.Scores.empty() && u.Items.empty()) << c.what;
    EXPECT_TRUE(Logged("Save file unreadable: " + saveFile().string())) << c.what;
    EXPECT_TRUE(Logged("Starting a new player record")) << c.what;
    auto aside = FilesStartingWith(saveFile().parent_path(), "UserInfoRailbury.binary.unreadable-");
    ASSERT_EQ(aside.size(), 1u) << c.what;
    EXPECT_EQ(ReadBytes(aside[0]), c.file) << c.what;
    EXPECT_TRUE(Logged("Unreadable save file kept as " + aside[0].string())) << c.what;
    auto backupsAside = FilesStartingWith(saveFile().parent_path(), "UserInfoRailbury.binary.bak.unreadable-");
    if (c.withBackup) {
      ASSERT_EQ(backupsAside.size(), 1u) << c.what;
      EXPECT_EQ(ReadBytes(backupsAside[0]), badBackup) << c.what;
    } else {
      EXPECT_TRUE(backupsAside.empty()) << c.what;
    }
    EXPECT_EQ(OnDisk(), u) << c.what;  // the new record is saved under the usual name
  }
}

TEST_F(SaveRecovery, ASaveThatCannotBeWrittenLeavesTheRecordOnDiskAsItWas) {
  const User saved = SaveTwice(User{}, Sample());
  const Bytes file = ReadBytes(saveFile()), backup = ReadBytes(backupFile());
  // Something the save cannot write over sits where its temporary file goes.
  fs::create_directories(SaveFile::Temporary(saveFile()) / "in-the-way");
  const std::uint64_t saves = ManagerUser::SaveCount();
  ManagerUser::AddItem(77);
  EXPECT_TRUE(Logged("Player record not saved: cannot create " + SaveFile::Temporary(saveFile()).string()));
  EXPECT_EQ(ManagerUser::SaveCount(), saves);
  EXPECT_EQ(ReadBytes(saveFile()), file);
  EXPECT_EQ(ReadBytes(backupFile()), backup);
  fs::remove_all(SaveFile::Temporary(saveFile()));
  EXPECT_EQ(Restart(), saved);
}

TEST_F(SaveRecovery, FilesKeptAsideNeverReplaceEachOther) {
  ManagerUser::DataLoad();
  for (std::uint8_t n = 1; n <= 3; ++n) {
    WriteBytes(saveFile(), {0xff, n});
    fs::remove(backupFile());
    Restart();
  }
  auto aside = FilesStartingWith(saveFile().parent_path(), "UserInfoRailbury.binary.unreadable-");
  ASSERT_EQ(aside.size(), 3u);
  std::vector<Bytes> kept;
  for (auto& p : aside) kept.push_back(ReadBytes(p));
  std::sort(kept.begin(), kept.end());
  EXPECT_EQ(kept, (std::vector<Bytes>{{0xff, 1}, {0xff, 2}, {0xff, 3}}));
}

}  // namespace
}  // namespace player_test
