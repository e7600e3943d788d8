/*
 * Tracks one load or unload through state shared by its copies, so completing one copy runs
 * handlers added through another.
 */
#include "frame/scene_operation.h"

SceneOperation::SceneOperation(std::string sceneName) : state_(std::make_shared<State>()) {
  state_->sceneName = std::move(sceneName);
}

SceneOperation SceneOperation::Finished(std::string sceneName) {
  SceneOperation op(std::move(sceneName));
  op.state_->done = true;
  return op;
}

void SceneOperation::OnCompleted(Completed handler) const {
  if (!handler) return;
  if (state_->done) handler(*this);
  else state_->handlers.push_back(std::move(handler));
}

void SceneOperation::Complete() const {
  if (state_->done) return;
  state_->done  = true;
  // With done set and the list moved out first, a handler that calls OnCompleted runs its own at
  // once and cannot disturb this loop.
  auto handlers = std::move(state_->handlers);
  state_->handlers.clear();
  for (auto& h : handlers) h(*this);
}
