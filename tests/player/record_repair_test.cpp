// A record read back with values the game cannot use is mended field by field on load, with a
// warning for each repair, and everything else in it is kept.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "tests/player/player_fixture.h"

namespace player_test {
namespace {

class RecordRepairTest : public PlayerFixture {
 protected:
  RecordRepairTest() { deviceLanguage_ = "uk"; }

  // Writes u as an earlier run (or a hand edit) left it and loads it as the next start does.
  User& LoadSaved(const User& u) {
    fs::create_directories(saveFile().parent_path());
    WriteBytes(saveFile(), UserDocument::Encode(u));
    ManagerUser::Forget();
    return ManagerUser::DataLoad();
  }

  int RepairWarnings() const {
    int n = 0;
    for (const auto& l : engine::Log::Lines())
      if (l.level == engine::LogLevel::Warning && l.text.rfind("Player record repaired: ", 0) == 0) ++n;
    return n;
  }
};

TEST_F(RecordRepairTest, OutOfRangeValuesAreMendedAndTheRestIsKept) {
  struct Case {
    std::int32_t              money;
    std::string               language;
    std::vector<std::int32_t> items;
    std::int32_t              wantMoney;
    std::string               wantLanguage;
    std::vector<std::int32_t> wantItems;
    int                       repairs;
  } cases[] = {
      {5000, "pl", {4, 0}, 99, "pl", {4, 0}, 1},
      {-3, "pl", {4, 0}, 0, "pl", {4, 0}, 1},
      {57, "xx", {4, 0}, 57, "ru", {4, 0}, 1},
      {57, "", {4, 0}, 57, "ru", {4, 0}, 1},
      {57, "pl", {3, 3, 5, 3, 5}, 57, "pl", {3, 5}, 3},
      {100, "uk", {1, 1}, 99, "ru", {1}, 3},
      {99, "la", {}, 99, "la", {}, 0},
      {0, "br", {7}, 0, "br", {7}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.money) + " " + c.language);
    engine::Log::Clear();
    User saved     = Sample();
    saved.Money    = c.money;
    saved.Language = c.language;
    saved.Items    = c.items;

    User& loaded = LoadSaved(saved);

    User want     = Sample();
    want.Money    = c.wantMoney;
    want.Language = c.wantLanguage;
    want.Items    = c.wantItems;
    EXPECT_EQ(loaded, want);
    EXPECT_EQ(RepairWarnings(), c.repairs);
    // The mended record is what the next start reads.
    EXPECT_EQ(OnDisk(), want);
  }
}

TEST_F(RecordRepairTest, EachRepairSaysWhatItChanged) {
  User saved     = Sample();
  saved.Money    = 5000;
  saved.Language = "klingon";
  saved.Items    = {2, 9, 2};
  LoadSaved(saved);
  EXPECT_TRUE(Logged("Player record repaired: tickets 5000 set to 99"));
  EXPECT_TRUE(Logged("Player record repaired: unknown language \"klingon\" set to ru"));
  EXPECT_TRUE(Logged("Player record repaired: card 2 collected twice, one dropped"));
}

}  // namespace
}  // namespace player_test
