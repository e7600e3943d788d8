// The grown-ups' corner through the real binary: the seed-3 script answers the gate, moves the
// music volume and leaves by the back key; the volume is in the user's preferences for the next
// run (the scene tests check that a later start uses it).
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "tests/app/railbury_run.h"

namespace fs = std::filesystem;

namespace {

TEST(ParentsHeadless, TheGateTheCornerAndAVolumeKeptInThePreferences) {
  const fs::path dir = fs::temp_directory_path() / ("railbury-parents-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const std::string script = std::string(RAILBURY_TESTS_DIR) + "/menu/data/parents_seed3.script";
  railbury_run::RunResult run = railbury_run::Railbury(
      dir, "--headless --seed 3 --pictures-dir '" + (dir / "pictures").string() + "' --script '" + script +
               "' --screenshot-dir '" + (dir / "shots").string() + "' --log '" + (dir / "run.log").string() + "'");
  ASSERT_EQ(run.code, 0) << run.output;
  const std::string log = railbury_run::ReadFile(dir / "run.log");
  EXPECT_NE(log.find("Parents: corner open (0 games played, 0 paintings kept)"), std::string::npos);
  EXPECT_NE(log.find("Parents: corner closed"), std::string::npos);
  for (const std::string& line : railbury_run::WarningsFrom(railbury_run::LogLines(dir / "run.log"), "Menu"))
    ADD_FAILURE() << "warning: " << line;

  std::ifstream  in(dir / "data" / "preferences.json");
  nlohmann::json prefs = nlohmann::json::parse(in, nullptr, false);
  ASSERT_TRUE(prefs.is_object());
  const double music = prefs.value("musicVolume", -1.0);
  EXPECT_NEAR(music, 0.25, 0.06) << "the tap a quarter along the slider";

  fs::remove_all(dir);
}

}  // namespace
