// "Start again" from the grown-ups' corner: the progress goes, a copy of the record stays for
// the run, and can bring it back.
#include <gtest/gtest.h>

#include "tests/player/player_fixture.h"

namespace player_test {
namespace {

using StartAgain = PlayerFixture;

TEST_F(StartAgain, ErasesTheProgressKeepsTheChoicesAndACopyForTheRun) {
  ManagerUser::DataLoad();
  ManagerUser::UserInfo = Sample();
  ManagerMoney::Money   = 57;
  ManagerUser::DataSave();
  const fs::path copy = ManagerUser::ErasedCopyPath();
  EXPECT_FALSE(ManagerUser::HasErasedCopy());

  ASSERT_TRUE(ManagerUser::StartAgain());
  for (const User& u : {ManagerUser::UserInfo, OnDisk()}) {
    EXPECT_TRUE(u.Scores.empty());
    EXPECT_TRUE(u.Items.empty());
    EXPECT_EQ(u.Money, 30);
    EXPECT_TRUE(u.FirstTime && u.FirstTimeVarrow && u.FirstTimePimsy && u.FirstTimeGandle);
    EXPECT_EQ(u.Language, "pl") << "the language is a choice, not progress";
    EXPECT_TRUE(u.Muted);
    EXPECT_FALSE(u.Advertisment);
  }
  EXPECT_EQ(ManagerMoney::Money, 30);
  ASSERT_TRUE(ManagerUser::HasErasedCopy());
  UserDocument::Decoded kept = SaveFile::Read(copy);
  ASSERT_TRUE(kept.user) << kept.error;
  EXPECT_EQ(*kept.user, Sample());

  // The next run starts from the erased record and the copy goes.
  EXPECT_TRUE(Restart().Scores.empty());
  EXPECT_FALSE(fs::exists(copy));
  EXPECT_TRUE(Logged("Erased record's copy removed: " + copy.string()));
}

TEST_F(StartAgain, TheCopyBringsTheRecordBackWithinTheRun) {
  ManagerUser::DataLoad();
  ManagerUser::UserInfo = Sample();
  ManagerMoney::Money   = 57;  // the live count is what gets kept
  ManagerUser::DataSave();
  EXPECT_FALSE(ManagerUser::RestoreErased()) << "nothing erased yet";
  ASSERT_TRUE(ManagerUser::StartAgain());
  ManagerUser::ScoreLevel(3, "Sums");  // played on after the erase
  ASSERT_TRUE(ManagerUser::RestoreErased());
  EXPECT_EQ(ManagerUser::UserInfo, Sample());
  EXPECT_EQ(OnDisk(), Sample());
  EXPECT_EQ(ManagerMoney::Money, 57);
  EXPECT_FALSE(ManagerUser::HasErasedCopy());
}

TEST_F(StartAgain, NothingIsErasedBeforeTheRecordIsLoaded) {
  EXPECT_FALSE(ManagerUser::StartAgain());
  EXPECT_TRUE(Logged("Start again refused"));
}

}  // namespace
}  // namespace player_test
