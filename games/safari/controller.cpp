/*
 * Runs the game as one routine that waits, picks a target through Next and then tries to send an
 * animal to a free spot every spotFreqTime seconds. Taps come back from the spots through
 * ClickAnimal, which records the photo and calls Next, so the wait under way keeps its length and
 * the following one is shorter. Both sides share currentTarget and the two spot times; Start2
 * saves the times so that Restart2 can undo the speed-up.
 */
#include "games/safari/controller.h"

#include <algorithm>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/render/camera.h"
#include "engine/ui/image.h"
#include "games/safari/camera_flash.h"
#include "games/safari/foto.h"
#include "games/safari/spot.h"
#include "player/wallet.h"
#include "sound/manager_sound.h"

namespace Safari {

namespace {

constexpr int kStars     = 42;   // the burst of a photo
constexpr int kMaxDraws  = 100;  // draws of a new target before a photographed one is taken anyway

}  // namespace

void Controller::Awake() { Spot::controller = engine::Handle<Controller>(this); }

// The pointer belongs to the animal's own string and holds only while the list is left unchanged;
// -1, no target yet, gives "nothing".
const char* Controller::NameOf(int animal) const {
  return animal >= 0 && animal < int(animals.size()) ? animals[std::size_t(animal)].name.c_str() : "nothing";
}

bool Controller::Captured(int animal) const {
  return std::find(animalsCaptured.begin(), animalsCaptured.end(), animal) != animalsCaptured.end();
}

void Controller::ClearAlbum() {
  for (auto& slot : fotosFoto)
    if (Foto* f = slot.Get()) f->Alpha(0);
}

void Controller::Start2() {
  _spotFreqTime  = spotFreqTime;
  _spotStartTime = spotStartTime;
  animalsCaptured.clear();
  ClearAlbum();
  // A photo beyond the last slot would have no place in the album, so the game is shortened to
  // fit.
  if (iterations > int(fotosFoto.size())) {
    engine::Log::Info("Safari: " + std::to_string(iterations) + " photos asked for, the album holds " +
                      std::to_string(fotosFoto.size()));
    iterations = int(fotosFoto.size());
  }
  if (animals.empty()) engine::Log::Warning("Safari: the scene gave no animals; nothing will come out");
  if (engine::Image* image = targetImage.Get()) image->SetEnabled(false);  // until the first target
  wrongAnimals = 0;
  routine      = StartRoutine(AnimalsRoutine(gameStartDelayTime));
}

void Controller::Restart2() {
  spotFreqTime  = _spotFreqTime;
  spotStartTime = _spotStartTime;
  animalsCaptured.clear();
  ClearAlbum();
  wrongAnimals  = 0;
  currentTarget = -1;
  if (engine::Image* image = targetImage.Get()) {
    image->sprite = nullptr;
    image->SetEnabled(false);  // an empty image would show as a white square
  }
  // A loop left running would send out animals beside the new one.
  if (routine) StopRoutine(routine);
  routine = StartRoutine(AnimalsRoutine(gameRestartDelayTime));
}

engine::Routine Controller::AnimalsRoutine(float wait) {
  co_await engine::Seconds(wait);
  Next();
  while (!gameFinished) {
    ShowAnimal();
    co_await engine::Seconds(spotFreqTime);
  }
}

void Controller::Next() {
  if (currentLevel >= iterations) {
    if (routine) StopRoutine(routine);
    routine = {};
    End();
    return;
  }
  if (animals.empty()) return;
  int drawn = 0;
  // Once all the animals are photographed no draw can pass, so the bound ends the search and the
  // last draw stands as a repeated target.
  for (int draw = 0; draw < kMaxDraws; ++draw) {
    drawn = engine::Random::Range(0, int(animals.size()));
    if (!Captured(drawn)) break;
  }
  // An animal with no figure cannot be photographed: the first one left is taken instead.
  if (!animals[std::size_t(drawn)].skeletonDataAsset) {
    for (int a = 0; a < int(animals.size()); ++a)
      if (!Captured(a)) {
        drawn = a;
        break;
      }
  }
  currentTarget = drawn;
  if (engine::Image* image = targetImage.Get()) {
    image->sprite = animals[std::size_t(drawn)].foto;
    image->SetEnabled(true);
  }
  // The first target already counts: with the default values, 2.1 becomes 2.0 seconds between
  // appearances, and the fifth target plays at 1.6 with animals out for 1.25.
  spotFreqTime -= spotFreqDecreaseTime;
  spotStartTime -= spotStartDecreaseTime;
  engine::Log::Info(std::string("Safari: target ") + NameOf(drawn));
  SayName(drawn);
}

void Controller::SayName(int animal) const {
  const auto& clip   = animals[std::size_t(animal)].nameSound;
  const auto  spoken = ManagerSound::FindNarration(clip);  // in the player's language
  if (spoken) ManagerSound::PlayNarration(spoken);
  else engine::Log::Warning(std::string("Safari: the ") + NameOf(animal) + " has no spoken name in this language");
}

void Controller::ShowAnimal() {
  std::vector<Spot*> free;
  for (auto& s : spots)
    if (Spot* spot = s.Get(); spot && !spot->shown) free.push_back(spot);
  if (free.empty()) {
    engine::Log::Info("Safari: every spot is in use; no animal this time");
    return;
  }
  if (animals.empty()) return;
  Spot* spot = free[std::size_t(engine::Random::Range(0, int(free.size())))];
  int   sent = currentTarget;
  // With maxWrongAnimals at 7, seven random appearances without the target bring the count to 7
  // and the eighth sends the target. A random hit starts the count again; a turn skipped for lack
  // of a free spot is not counted.
  if (wrongAnimals < maxWrongAnimals) {
    sent = engine::Random::Range(0, int(animals.size()));
    ++wrongAnimals;
    if (sent == currentTarget) wrongAnimals = 0;
  } else {
    wrongAnimals = 0;
  }
  engine::Log::Info(std::string("Safari: ") + NameOf(sent) + " out at spot " + std::to_string(spot->index));
  spot->ShowAnimal(sent, spotStartTime);
}

void Controller::ClickAnimal(int animal, engine::Vec2 screen) {
  if (gameFinished || animal < 0 || animal != currentTarget) return;
  engine::Log::Info(std::string("Safari: photo of the ") + NameOf(animal));
  // This comes before Next, which reads the level and the captured list updated here.
  AddFoto(animal);
  if (CameraFlash* f = flash.Get()) f->Flash();
  if (Wallet* wallet = Wallet::instance.Get())
    if (engine::Camera* camera = engine::Camera::main()) wallet->StarsExplosion(kStars, camera->ScreenToWorldPoint(screen));
  Next();
  Answer(true);
}

void Controller::AddFoto(int animal) {
  // currentLevel still counts the photos before this one, so the first goes into slot 0.
  if (currentLevel < int(fotosFoto.size()))
    if (Foto* slot = fotosFoto[std::size_t(currentLevel)].Get()) slot->SetPicture(animals[std::size_t(animal)].foto);
  animalsCaptured.push_back(animal);
  ++currentLevel;
}

}  // namespace Safari
