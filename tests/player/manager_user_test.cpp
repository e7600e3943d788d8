// The player record's life: first run, completions, collected cards, language, erase, the log.
#include <gtest/gtest.h>

#include <ctime>

#include <sys/stat.h>

#include "engine/platform/device.h"
#include "tests/player/player_fixture.h"

namespace player_test {
namespace {

// Tells a rewritten file from an untouched one even when the bytes are equal. A file that cannot
// be examined gives 0, so two missing files would compare equal.
ino_t FileId(const fs::path& file) {
  struct stat st{};
  return ::stat(file.c_str(), &st) == 0 ? st.st_ino : 0;
}

// The language is set in the constructor because SetUp, which GoogleTest calls afterwards, starts
// the engine with it through Configure.
class UkrainianDevice : public PlayerFixture {
 protected:
  UkrainianDevice() { deviceLanguage_ = "uk"; }
};

TEST_F(UkrainianDevice, FirstRunMakesAFullRecordAndSavesItAtOnce) {
  int   raised = 0;
  User* seen   = nullptr;
  // Subscribed before the load, since the event is raised during it. The callback refers to locals
  // of this test; the Forget in TearDown drops it before another test can raise the event.
  ManagerUser::OnDataLoad.Subscribe([&](User& u) {
    ++raised;
    seen = &u;
  });
  ASSERT_FALSE(fs::exists(saveFile().parent_path()));
  EXPECT_FALSE(ManagerUser::READY);
  const std::uint64_t saves = ManagerUser::SaveCount();

  User& u = ManagerUser::DataLoad();

  EXPECT_TRUE(ManagerUser::READY);
  // DataLoad hands out the shared record itself, not a copy, and the event passes the same object.
  EXPECT_EQ(&u, &ManagerUser::UserInfo);
  EXPECT_EQ(raised, 1);
  EXPECT_EQ(seen, &ManagerUser::UserInfo);
  EXPECT_EQ(u.Language, "ru");
  EXPECT_TRUE(Logged("Final language: ru"));
  EXPECT_EQ(u.Money, 30);
  EXPECT_EQ(u.Name, " ");
  EXPECT_TRUE(u.FirstTime && u.FirstTimeVarrow && u.FirstTimePimsy && u.FirstTimeGandle);
  EXPECT_FALSE(u.Muted);
  EXPECT_TRUE(u.Advertisment);
  EXPECT_TRUE(u.Scores.empty());
  EXPECT_TRUE(u.Items.empty());
  EXPECT_EQ(saveFile(), fs::path(ManagerUser::SavePath()));
  EXPECT_EQ(saveFile().parent_path().filename(), "Saves");
  EXPECT_EQ(saveFile().filename(), "UserInfoRailbury.binary");
  ASSERT_TRUE(fs::exists(saveFile()));
  EXPECT_EQ(OnDisk(), u);
  // Exactly one save belongs to the first load; other tests take their baseline count after
  // DataLoad for this reason.
  EXPECT_EQ(ManagerUser::SaveCount(), saves + 1);
}

using ManagerUserTest = PlayerFixture;

// Every first run takes its language from the device; English and unknown ones get "br".
TEST_F(ManagerUserTest, DeviceLanguageDecidesTheFirstRunLanguage) {
  // A region after "_" or "-" is ignored, so "es_MX" gives es and "de-AT" gives de, but the
  // language part must match whole: "ukr" is not taken for "uk". Basque and Catalan map to es,
  // Ukrainian to ru. "la" is accepted in a saved record, yet a device set to it still gets "br".
  struct Case {
    const char* device;
    const char* code;
  } cases[] = {
      {"eu", "es"}, {"ca", "es"}, {"es_MX", "es"}, {"fr", "fr"},    {"de-AT", "de"}, {"it", "it"},
      {"pl", "pl"}, {"pt_BR", "pt"}, {"ru", "ru"}, {"uk", "ru"},    {"en_GB", "br"}, {"en", "br"},
      {"ja", "br"}, {"la", "br"},    {"C", "br"},  {"ukr", "br"},
  };
  for (const Case& c : cases) {
    engine::Device::Init("railbury-test", c.device, true);
    // Both steps are needed for a first run: with the file left in place the language saved by the
    // previous case would be loaded, and without Forget the record would still count as loaded.
    fs::remove_all(saveFile().parent_path());
    ManagerUser::Forget();
    EXPECT_EQ(ManagerUser::DataLoad().Language, c.code) << "device " << c.device;
    EXPECT_EQ(OnDisk().Language, c.code) << "device " << c.device;
    EXPECT_TRUE(Logged(std::string("Final language: ") + c.code)) << "device " << c.device;
  }
}

TEST_F(ManagerUserTest, ASavedRecordComesBackWholeAfterARestart) {
  ManagerUser::DataLoad();
  // This changes only the record in memory. The DataLoad before it is required, as DataSave
  // refuses to write until a record has been loaded.
  ManagerUser::UserInfo = Sample();
  ManagerUser::DataSave();
  int raised = 0;
  ManagerUser::OnDataLoad.Subscribe([&](User&) { ++raised; });  // Forget drops it: none expected
  User& back = Restart();
  EXPECT_EQ(back, Sample());
  EXPECT_EQ(raised, 0);
  EXPECT_TRUE(ManagerUser::READY);
}

// The counter grows with each completion, whatever the score, while the best score only rises:
// after 1, 1, 1, 5 it is 5, and the following 2 leaves it at 5 with the counter at 5.
TEST_F(ManagerUserTest, ScoreLevelCountsCompletionsAndKeepsTheBestScore) {
  ManagerUser::DataLoad();
  struct Step {
    int score, best, counter;
  } steps[] = {{1, 1, 1}, {1, 1, 2}, {1, 1, 3}, {5, 5, 4}, {2, 5, 5}, {5, 5, 6}};
  // Each completion is dated now; the rest is compared without the date.
  const std::int64_t before  = std::int64_t(std::time(nullptr));
  // Takes the scores by value, so clearing the dates for the comparison leaves the record's own
  // dates untouched. Each date is first checked to lie between the start of the test and now.
  auto               undated = [before](std::vector<Score> scores) {
    for (Score& s : scores) {
      EXPECT_GE(s.lastPlayed, before) << s.level;
      EXPECT_LE(s.lastPlayed, std::int64_t(std::time(nullptr))) << s.level;
      s.lastPlayed = 0;
    }
    return scores;
  };
  std::uint64_t saves = ManagerUser::SaveCount();
  for (const Step& s : steps) {
    Score got = undated({ManagerUser::ScoreLevel(s.score, "Memory")})[0];
    EXPECT_EQ(got, Score("Memory", s.best, s.counter)) << "after a score of " << s.score;
    // One save per completion, even when the best score did not change, because the counter and
    // the date did.
    EXPECT_EQ(ManagerUser::SaveCount(), ++saves);
    EXPECT_EQ(OnDisk().Scores, ManagerUser::UserInfo.Scores);
  }
  // Memory's seventh completion comes after Paint's first, yet Memory keeps its place at the front
  // and its best of 5.
  ManagerUser::ScoreLevel(3, "Paint");
  ManagerUser::ScoreLevel(1, "Memory");
  // One entry per game, in the order of their first completion.
  std::vector<Score> want = {{"Memory", 5, 7}, {"Paint", 3, 1}};
  EXPECT_EQ(undated(ManagerUser::UserInfo.Scores), want);
  EXPECT_EQ(undated({*ManagerUser::GetScoreLevel("Paint")})[0], Score("Paint", 3, 1));
  EXPECT_EQ(ManagerUser::GetScoreLevel("Puzzle"), std::nullopt);
  EXPECT_EQ(ManagerUser::GetScoreLevel("memory"), std::nullopt);  // names match exactly
  // The dates are checked again here on the reloaded record, so they must have been stored in the
  // file too.
  EXPECT_EQ(undated(Restart().Scores), want);
}

TEST_F(ManagerUserTest, AddItemKeepsEachCardOnceAndSavesOnlyNewOnes) {
  ManagerUser::DataLoad();
  std::uint64_t saves = ManagerUser::SaveCount();
  EXPECT_TRUE(ManagerUser::AddItem(7));
  EXPECT_EQ(ManagerUser::SaveCount(), saves + 1);
  const Bytes written = ReadBytes(saveFile());
  // Equal bytes alone would not reveal a needless save of the same record; an unchanged file id
  // does.
  const auto  file    = FileId(saveFile());  // every save puts a new file in place
  EXPECT_FALSE(ManagerUser::AddItem(7));
  EXPECT_EQ(ManagerUser::SaveCount(), saves + 1);
  EXPECT_EQ(ReadBytes(saveFile()), written);
  EXPECT_EQ(FileId(saveFile()), file);
  EXPECT_TRUE(ManagerUser::AddItem(3));
  EXPECT_EQ(ManagerUser::SaveCount(), saves + 2);
  // The cards stay in the order they were collected, not sorted.
  EXPECT_EQ(OnDisk().Items, (std::vector<std::int32_t>{7, 3}));
}

TEST_F(ManagerUserTest, ChangeLanguageTakesOnlyKnownCodesAndAsksForTheirNarration) {
  ManagerUser::DataLoad();
  int reloads = 0;
  auto sub    = ManagerUser::narrationLanguageChanged().Subscribe([&] {
    ++reloads;
    EXPECT_EQ(OnDisk().Language, "pl");  // saved before the clips are reloaded
  });
  std::uint64_t saves  = ManagerUser::SaveCount();
  const Bytes   before = ReadBytes(saveFile());
  // Codes match exactly: upper case, an empty string and a trailing space are all refused, leaving
  // language, file and save count alone.
  for (const char* bad : {"xx", "PL", "", "pl "}) {
    ManagerUser::ChangeLanguage(bad);
    EXPECT_EQ(ManagerUser::UserInfo.Language, "br") << bad;
  }
  EXPECT_TRUE(Logged("Not found!"));
  EXPECT_EQ(ManagerUser::SaveCount(), saves);
  EXPECT_EQ(ReadBytes(saveFile()), before);
  EXPECT_EQ(reloads, 0);

  ManagerUser::ChangeLanguage("pl");
  EXPECT_EQ(ManagerUser::UserInfo.Language, "pl");
  EXPECT_EQ(ManagerUser::SaveCount(), saves + 1);
  EXPECT_EQ(reloads, 1);
  // The callback refers to locals and must not outlive this test.
  ManagerUser::narrationLanguageChanged().Unsubscribe(sub);
}

TEST_F(ManagerUserTest, DataEraseRemovesTheFileButNotTheRecordInMemory) {
  ManagerUser::DataLoad();
  ManagerUser::AddItem(2);  // the first save left a backup beside the file
  ASSERT_TRUE(fs::exists(backupFile()));
  int raised = 0;
  ManagerUser::OnDataLoad.Subscribe([&](User&) { ++raised; });

  ManagerUser::DataErase();
  EXPECT_TRUE(Logged("Data erased"));
  EXPECT_FALSE(fs::exists(saveFile()));
  EXPECT_FALSE(fs::exists(backupFile()));  // else the next start would bring it back
  EXPECT_EQ(ManagerUser::UserInfo.Items, (std::vector<std::int32_t>{2}));
  EXPECT_EQ(raised, 0);

  // Cleared so that the line from the first erase cannot be mistaken for a second one.
  engine::Log::Clear();
  ManagerUser::DataErase();  // nothing left to erase: silent
  EXPECT_FALSE(Logged("Data erased"));

  // Erasing leaves the record loaded, so this save is accepted and brings the file back with card
  // 2.
  ManagerUser::DataSave();  // the running game writes it again
  EXPECT_EQ(OnDisk().Items, (std::vector<std::int32_t>{2}));
  ManagerUser::DataErase();
  EXPECT_TRUE(Restart().Items.empty());  // a first run again
}

TEST_F(ManagerUserTest, DataSaveBeforeTheLoadNeverOverwritesTheSavedRecord) {
  ManagerUser::DataLoad();
  ManagerUser::UserInfo = Sample();
  ManagerUser::DataSave();
  const Bytes saved = ReadBytes(saveFile());

  ManagerUser::Forget();  // a new run, before Main has loaded anything
  // A change to a record that was never loaded; if this save went through, it would replace the
  // sample on disk.
  ManagerUser::UserInfo.Money = 5;
  ManagerUser::DataSave();
  EXPECT_TRUE(Logged("Player record not saved: it has not been loaded yet"));
  EXPECT_EQ(ReadBytes(saveFile()), saved);
  EXPECT_EQ(ManagerUser::DataLoad(), Sample());
}

TEST_F(ManagerUserTest, PrintUserInfoWritesFourLines) {
  ManagerUser::DataLoad();
  ManagerUser::UserInfo.Name = "Ada";
  ManagerUser::ScoreLevel(1, "Memory");
  ManagerUser::ScoreLevel(4, "Paint");
  // Drops what loading and scoring logged, so the comparison sees only the printed lines.
  engine::Log::Clear();
  ManagerUser::PrintUserInfo();
  std::vector<std::string> lines;
  for (const auto& l : engine::Log::Lines()) lines.push_back(l.text);
  // The number after each game is its best score, not its completions: Paint was finished once and
  // shows 4.
  EXPECT_EQ(lines, (std::vector<std::string>{"Name: Ada", "Language: br", "Dinero: 30",
                                             "Games: Memory: 1; Paint: 4; "}));
}

}  // namespace
}  // namespace player_test
