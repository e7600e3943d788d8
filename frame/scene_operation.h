// A scene load or unload under way. A load completes on a later frame, once the scene exists
// and its load notification has gone out; an unload has completed when it is returned.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

class SceneOperation {
 public:
  using Completed = std::function<void(const SceneOperation&)>;

  explicit SceneOperation(std::string sceneName);  // not done yet
  static SceneOperation Finished(std::string sceneName);

  const std::string& sceneName() const { return state_->sceneName; }
  bool               isDone() const { return state_->done; }
  // Runs handler when the operation completes, or at once when it has.
  void OnCompleted(Completed handler) const;
  void Complete() const;  // the loader's side; a second call does nothing

 private:
  struct State {
    std::string            sceneName;
    bool                   done = false;
    std::vector<Completed> handlers;
  };
  std::shared_ptr<State> state_;  // shared by every copy of the operation
};
