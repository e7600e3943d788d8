// A fresh, empty folder for the running test, and the log quiet and cleared.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/core/log.h"

inline std::filesystem::path FreshTestDir(const std::string& prefix) {
  engine::Log::SetEcho(false);
  engine::Log::Clear();
  auto dir = std::filesystem::temp_directory_path() /
             (prefix + "-" + std::to_string(::getpid()) + "-" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}
