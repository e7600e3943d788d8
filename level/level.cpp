#include "level/level.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "level/desplegable.h"

void Level::Start() {
  if (Level* previous = instance.Get(); previous && previous != this)
    engine::GameObject::Destroy(&previous->gameObject());
  instance     = engine::Handle<Level>(this);
  currentLevel = 0;
  score        = 0;
  currentGap   = 0;
  Start2();
  OnStart.Raise(this);
}

void Level::Update() {
  if (gameFinished) return;
  if (engine::Input::backPressed()) {
    if (Desplegable* menu = Desplegable::Instance()) menu->CallbackReturn();
    else engine::Log::Warning("Level: no Desplegable to take the back key in " + gameObject().name());
    return;
  }
  if (!gameTimeMode) {
    Update2();
    return;
  }
  gameTime -= engine::Time::deltaTime();
  Update2();
  if (gameTime < 0) {
    gameTime = 0;
    // Update2 may have ended the play-through itself this frame: announce it only once.
    if (!gameFinished) End();
  }
}

void Level::Answer(bool good) {
  if (good) OnAnswerGood.Raise(this);
  else OnAnswerWrong.Raise(this);
}

void Level::AddScore(int value) {
  score += value;
  OnScore.Raise(this);  // handlers see the raw score, below 0 included
  currentGap += value;
  if (score < 0) score = 0;
  if (currentGap >= congratsGap) {
    currentGap = 0;
    OnCongrats.Raise(this);
  }
}

void Level::Hit() {
  lifes -= 1;
  OnHit.Raise(this);
  if (lifes == 0) End();  // a level with no lives to lose goes below 0 and plays on
}

void Level::End() {
  gameFinished = true;
  End2();
  OnEnd.Raise(this);
}

void Level::Restart() {
  currentLevel = 0;
  score        = 0;
  currentGap   = 0;
  gameFinished = false;
  Restart2();
  OnRestart.Raise(this);
}
