// A headless run with the scene manager started and every level event written to the test
// level's journal (with the level that raised it and, for OnScore, the score it saw).
#pragma once
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/scene.h"
#include "frame/manager_scenes.h"
#include "level/level.h"
#include "tests/engine/engine_fixture.h"
#include "tests/level/test_level_scene.h"

class LevelFixture : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    ManagerScenes::Initialize();
    TestLevel::Journal().clear();
    Record(Level::OnStart, "OnStart");
    Record(Level::OnEnd, "OnEnd");
    Record(Level::OnRestart, "OnRestart");
    Record(Level::OnScore, "OnScore");
    Record(Level::OnCongrats, "OnCongrats");
    Record(Level::OnHit, "OnHit");
    Record(Level::OnAnswerGood, "OnAnswerGood");
    Record(Level::OnAnswerWrong, "OnAnswerWrong");
    Subscribe(Level::OnScore, [this](Level* level) { scoresSeen_.push_back(level->score); });
  }
  void TearDown() override {
    // The events outlive the run: leave them as they were found.
    for (auto& [event, id] : subscriptions_) event->Unsubscribe(id);
    subscriptions_.clear();
    EngineFixture::TearDown();
  }

  // Subscribes for the length of the test.
  void Subscribe(Level::LevelEvent& event, Level::LevelEvent::Handler handler) {
    subscriptions_.emplace_back(&event, event.Subscribe(std::move(handler)));
  }

  // Registers and loads "TestLevel"; after one frame its controller has started.
  TestLevel::Controller* Load(const TestLevel::Setup& setup = {}) {
    TestLevel::Register(setup);
    ManagerScenes::LoadScene("TestLevel");
    Frames(1);
    return TestLevel::Find();
  }

  static std::vector<std::string>& Journal() { return TestLevel::Journal(); }
  static int Count(const std::string& entry) {
    return static_cast<int>(std::count(Journal().begin(), Journal().end(), entry));
  }
  // Forgets what was recorded so far.
  void ClearRecords() {
    Journal().clear();
    scoresSeen_.clear();
    senders_.clear();
  }

  std::vector<int>    scoresSeen_;  // level->score as each OnScore handler saw it
  std::vector<Level*> senders_;     // the level passed with each recorded event

 private:
  void Record(Level::LevelEvent& event, std::string name) {
    Subscribe(event, [this, name](Level* level) {
      Journal().push_back(name);
      senders_.push_back(level);
    });
  }

  std::vector<std::pair<Level::LevelEvent*, engine::Subscription>> subscriptions_;
};
