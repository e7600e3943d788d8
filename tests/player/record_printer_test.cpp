// --print-record: the saved record as JSON, read without creating or changing anything.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "player/record_printer.h"
#include "tests/player/player_fixture.h"

namespace player_test {
namespace {

using nlohmann::json;

// Every path under root, so a test can see that nothing was added, moved or changed.
std::vector<std::pair<std::string, Bytes>> Tree(const fs::path& root) {
  std::vector<std::pair<std::string, Bytes>> out;
  // A missing root gives an empty list, where the directory iterator below would throw.
  if (!fs::exists(root)) return out;
  for (const auto& e : fs::recursive_directory_iterator(root))
    out.emplace_back(e.path().string(), e.is_regular_file() ? ReadBytes(e.path()) : Bytes{});
  // Directory iteration has no fixed order; sorted lists let two snapshots be compared directly.
  // Folders are listed with empty contents, so a newly created empty one shows up as well.
  std::sort(out.begin(), out.end());
  return out;
}

using RecordPrinter = PlayerFixture;

TEST_F(RecordPrinter, PrintsEveryFieldAndBothListsAsJson) {
  ManagerUser::DataLoad();
  ManagerUser::UserInfo = Sample();
  ManagerUser::DataSave();
  // Taken after the save, so any difference later comes from printing.
  const auto before = Tree(tempDir_);

  std::ostringstream out;
  EXPECT_EQ(PrintRecord(dataDir().string(), out), 0);
  json printed = json::parse(out.str());
  // Comparing parsed values ignores the order of the fields, which is why the start of the raw
  // text is checked separately below.
  EXPECT_EQ(printed, json::parse(R"({
    "Name": "Zoë Łucja", "Language": "pl", "Money": 57,
    "Scores": [{"level": "Memory", "score": 12, "counter": 3, "lastPlayed": 0},
               {"level": "Counting", "score": -2, "counter": 1, "lastPlayed": 0},
               {"level": "Racing", "score": 2147483647, "counter": 9, "lastPlayed": 0}],
    "Items": [4, 0, -7, 11],
    "FirstTime": false, "FirstTimeVarrow": false, "FirstTimePimsy": true, "FirstTimeGandle": false,
    "Muted": true, "Advertisment": false})"));
  EXPECT_EQ(out.str().rfind("{\n  \"Name\"", 0), 0u) << "fields in the record's order";
  EXPECT_EQ(Tree(tempDir_), before);
}

// A missing record is reported through the result 1 and a message, and looking for it must not
// create the data folder.
TEST_F(RecordPrinter, WithNoRecordItSaysSoInOneLineAndCreatesNothing) {
  const fs::path nowhere = tempDir_ / "no-such-data";
  const auto     before  = Tree(tempDir_);
  std::ostringstream out;
  EXPECT_EQ(PrintRecord(nowhere.string(), out), 1);
  EXPECT_EQ(out.str(), "No player record in " + nowhere.string() + "\n");
  EXPECT_FALSE(fs::exists(nowhere));
  EXPECT_EQ(Tree(tempDir_), before);
}

TEST_F(RecordPrinter, ADamagedFileIsReadFromItsBackupAndLeftAlone) {
  ManagerUser::DataLoad();
  ManagerUser::UserInfo = Sample();
  ManagerUser::DataSave();
  // This second save moves the sample into the backup and puts card 50 only in the main file,
  // which is then damaged. A printed list without 50 therefore proves that the backup was read.
  ManagerUser::AddItem(50);
  WriteBytes(saveFile(), {0xa1, 0x00});
  const auto before = Tree(tempDir_);

  std::ostringstream out;
  EXPECT_EQ(PrintRecord(dataDir().string(), out), 0);
  EXPECT_EQ(json::parse(out.str())["Items"], json::parse("[4, 0, -7, 11]"));  // the save before
  EXPECT_EQ(Tree(tempDir_), before);

  WriteBytes(backupFile(), {0x00});
  // A new snapshot is needed because the test itself has just changed the backup.
  const auto damaged = Tree(tempDir_);
  std::ostringstream none;
  EXPECT_EQ(PrintRecord(dataDir().string(), none), 1);
  // Only the start is compared; the reason after the colon may vary, but the message must stay on
  // one line.
  EXPECT_EQ(none.str().rfind("No readable player record in " + dataDir().string() + ": ", 0), 0u) << none.str();
  const std::string said = none.str();
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
  EXPECT_EQ(Tree(tempDir_), damaged);
}

}  // namespace
}  // namespace player_test
