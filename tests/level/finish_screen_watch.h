// Collects every warning logged while a finish screen is up (every frame at whose end it is
// there), so that the tests that reach one fail on any of them.
#pragma once
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"

class FinishScreenWatch {
 public:
  // After each frame: takes the warnings logged during it when the panel is up at its end.
  void Observe() {
    const std::vector<engine::LogLine>& lines = engine::Log::Lines();
    if (seen_ > lines.size()) seen_ = 0;  // the log was cleared
    if (engine::GameObject::Find("FinishScreen"))
      for (std::size_t i = seen_; i < lines.size(); ++i)
        if (lines[i].level == engine::LogLevel::Warning) warnings_.push_back(lines[i].text);
    seen_ = lines.size();
  }
  void ExpectNone() const {
    for (const std::string& w : warnings_) ADD_FAILURE() << "warning during a finish screen: " << w;
  }

 private:
  std::size_t              seen_ = 0;
  std::vector<std::string> warnings_;
};
