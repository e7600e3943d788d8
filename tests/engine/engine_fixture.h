// A headless engine for one test: started in SetUp, stepped by the test, shut down after.
#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "engine/core/log.h"
#include "engine/platform/application.h"
#include "tests/engine/test_dir.h"

class EngineFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    tempDir_ = FreshTestDir("railbury-test");
    engine::Options o;
    o.headless    = true;
    o.dataDir     = (tempDir_ / "data").string();
    o.cacheDir    = (tempDir_ / "cache").string();
    o.picturesDir = (tempDir_ / "pictures").string();
    Configure(o);
    engine::AppInfo info{"railbury-test", "Railbury test", "0", "", RAILBURY_ASSETS_DIR};
    ASSERT_TRUE(engine::Application::Start(info, o));
  }
  void TearDown() override {
    engine::Application::Shutdown();
    std::error_code ec;
    std::filesystem::remove_all(tempDir_, ec);
  }
  virtual void Configure(engine::Options&) {}

  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine::Application::Step();
  }
  void Advance(double s) { Frames(static_cast<int>(std::lround(s * 60))); }

  bool Logged(const std::string& text) const {
    for (auto& l : engine::Log::Lines())
      if (l.text.find(text) != std::string::npos) return true;
    return false;
  }

  std::filesystem::path tempDir_;
};
