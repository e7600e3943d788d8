// Helpers for the skeleton tests: figures from JSON text, a recorder of animation events, and
// pictures on disk (the test train cooked from its SVGs, plain-coloured squares).
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/render/texture.h"
#include "engine/skeleton/animation_state.h"
#include "engine/skeleton/skeleton.h"
#include "engine/skeleton/skeleton_data.h"

namespace skeleton_test {

namespace fs = std::filesystem;

inline std::string AllLogLines() {
  std::string s;
  for (auto& l : engine::Log::Lines()) s += l.text + "\n";
  return s;
}

// Tests that need no running engine: the log quiet and cleared.
class LogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetEcho(false);
    engine::Log::Clear();
  }
  static bool Logged(const std::string& text) {
    for (auto& l : engine::Log::Lines())
      if (l.text.find(text) != std::string::npos) return true;
    return false;
  }
  static int Warnings() {
    int n = 0;
    for (auto& l : engine::Log::Lines()) n += l.level == engine::LogLevel::Warning;
    return n;
  }
  static std::string AllLines() { return AllLogLines(); }
};

inline std::shared_ptr<const engine::SkeletonData> Figure(const std::string& json, const std::string& source = "test") {
  return engine::SkeletonData::Parse(json, source);
}

// Every event as a short line: "Start a@0", "End a@0", "Complete a@0 pass 1", "Event hit@0 pass 0",
// with the track after the '@'.
struct EventLog {
  std::vector<std::string> lines;

  void Attach(engine::AnimationState& state) {
    state.events.Subscribe([this](const engine::SkeletonEvent& e) { lines.push_back(Describe(e)); });
  }
  static std::string Describe(const engine::SkeletonEvent& e) {
    using T        = engine::SkeletonEvent::Type;
    std::string at = "@" + std::to_string(e.track);
    switch (e.type) {
      case T::Start: return "Start " + e.animation->name + at;
      case T::End: return "End " + e.animation->name + at;
      case T::Complete: return "Complete " + e.animation->name + at + " pass " + std::to_string(e.pass);
      case T::Event: return "Event " + e.event->name + at + " pass " + std::to_string(e.pass);
    }
    return "?";
  }
  int Count(const std::string& line) const {
    int n = 0;
    for (auto& l : lines) n += l == line;
    return n;
  }
  std::vector<std::string> Take() { return std::exchange(lines, {}); }
};

// Writes a plain-coloured PNG.
inline bool WriteSolidPng(const fs::path& path, int w, int h, engine::Color c) {
  fs::create_directories(path.parent_path());
  auto t = engine::Texture::Create(w, h);
  t->Fill(c);
  return t->SavePng(path.string());
}

// Cooks the test train (tests/data/skeleton/train) into root/skeleton/train: its JSON and each
// SVG as a PNG. Load it as "skeleton/train/train" with root as the assets folder.
inline ::testing::AssertionResult CookTrain(const fs::path& root) {
  fs::path from = fs::path(RAILBURY_TEST_DATA) / "skeleton" / "train";
  fs::path to   = root / "skeleton" / "train";
  fs::create_directories(to);
  fs::copy_file(from / "train.json", to / "train.json", fs::copy_options::overwrite_existing);
  for (const auto& entry : fs::directory_iterator(from)) {
    if (entry.path().extension() != ".svg") continue;
    fs::path    png = to / entry.path().stem().concat(".png");
    std::string cmd = "rsvg-convert '" + entry.path().string() + "' -o '" + png.string() + "'";
    if (std::system(cmd.c_str()) != 0) return ::testing::AssertionFailure() << "failed: " << cmd;
  }
  return ::testing::AssertionSuccess();
}

}  // namespace skeleton_test
