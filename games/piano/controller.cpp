/*
 * Runs a song as a chain of routines: PlayGame drops the notes, then hands over to PlaySong if the
 * score reached 1 or to LoseScreen if not, and LoseScreen restarts with a newly drawn song.
 * Presses come in meanwhile through KeyPressed, which judges them against the front of activeNotes
 * and raises the score that PlayGame reads at the end. game_ follows the current stage so that a
 * restart can stop it. The keys must have recorded their places before the first note is created,
 * because these give the lanes and the key line.
 */
#include "games/piano/controller.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/platform/resources.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "frame/utils.h"
#include "games/piano/key.h"
#include "games/piano/note.h"
#include "level/progress_bar.h"
#include "player/wallet.h"
#include "sound/manager_sound.h"

namespace Piano {

namespace {

constexpr float kPlaybackLead    = 0.2f;  // seconds before the reward playback's first note
constexpr int   kPlaybackStars   = 4;     // a little sparkle on each key the piano plays by itself
constexpr float kLoseScreenTime  = 3;     // seconds the lose screen shows
constexpr float kTryAgainAfter   = 1.2f;  // the voice comes in as the trumpet fades
constexpr float kScoreOfAllHits  = 5;     // a song's perfect hits, all together: hits on a fifth fill the bar

std::string Decimal(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3f", double(value));
  return text;
}

void Recolour(engine::Image* image, engine::Color colour) {
  if (image) image->color = {colour.r, colour.g, colour.b, image->color.a};  // its own see-through kept
}

}  // namespace

// The first key stands for the whole row, so the keys are taken to share one y.
float Controller::keyLine() const { return keyPositions.empty() ? 0 : keyPositions[0].y; }

float Controller::fallTime() const {
  engine::GameObject* start = startPosition.Get();
  if (!start || !(noteSpeed > 0)) return 0;
  return (start->transform().position().y - keyLine()) / noteSpeed;
}

void Controller::Start2() {
  Key::controller  = engine::Handle<Controller>(this);
  Note::controller = engine::Handle<Controller>(this);
  if (engine::GameObject* lose = loseScreen.Get()) lose->SetActive(false);
  // The list must have its full size, and each key its id, before the keys record their places at
  // the end of the frame; a key whose id is outside the list records nothing.
  keyPositions.assign(keys.size(), {});
  for (std::size_t i = 0; i < keys.size(); ++i) {
    const engine::Color colour = i < noteColors.size() ? noteColors[i] : engine::Color{1, 1, 1, 1};
    if (Key* key = keys[i].Get()) key->Initialize(int(i), colour);
    if (i < lines.size()) Recolour(lines[i].Get(), colour);
    if (i < noteZones.size()) Recolour(noteZones[i].Get(), colour);
  }
  if (!freeMode) {
    std::optional<std::string> text = engine::Resources::LoadText(songsResource);
    LockPiano(false);
    if (text) songsHolder = SongsHolder::Parse(*text, int(keys.size()));
    else engine::Log::Warning("Piano: the song list " + songsResource + " is missing");
    // A missing file and a list without songs both end here, so NewSong is not reached with
    // nothing to draw from.
    if (songsHolder.songs.empty()) {
      engine::Log::Warning("Piano: no song to play; the keys only sound (free play)");
      freeMode = true;
    }
  }
  if (freeMode) {
    if (engine::GameObject* button = startButton.Get()) button->SetActive(false);
    return;
  }
  NewSong();
  game_ = StartRoutine(PlayGame());
}

// Needs at least one song, which both callers check first. The same song may be drawn twice
// running. For 40 notes scorePerNote is 5 / 40 = 0.125, so 8 perfect hits or 16 half hits bring
// the score to 1.
void Controller::NewSong() {
  songIndex = engine::Random::Range(0, int(songsHolder.songs.size()));
  _score    = 0;
  if (ProgressBar* bar = progressBar.Get()) bar->SetAmount(0);
  scorePerNote = kScoreOfAllHits / float(songsHolder.songs[std::size_t(songIndex)].notes.size());
  engine::Log::Info("scorePerNote is: " + Decimal(scorePerNote));
}

void Controller::Restart2() {
  engine::Log::Info("Restarting game...");
  // The old routine has to end before another starts, or two songs would drop notes into the same
  // list.
  StopRoutine(game_);
  game_ = {};
  if (engine::GameObject* lose = loseScreen.Get()) lose->SetActive(false);
  ClearNotes();
  if (songsHolder.songs.empty()) return;  // free play: nothing to restart
  NewSong();
  LockPiano(false);
  game_ = StartRoutine(PlayGame());
}

engine::Routine Controller::PlayGame() {
  // The keys record their places meanwhile.
  co_await engine::NextFrame();
  // A key records its place at the end of its first frame, so two frames pass before keyPositions
  // is used for the fall time and the lanes.
  co_await engine::NextFrame();
  const Song song = songsHolder.songs[std::size_t(songIndex)];  // a copy: a restart draws anew
  engine::Log::Info("Playing song: " + song.name);
  engine::Log::Info("Piano: a note falls " + Decimal(fallTime()) + " s to the keys; " +
                    std::to_string(song.notes.size()) + " notes");
  while (!startSong) co_await engine::NextFrame();
  for (std::size_t i = 0; i < song.notes.size(); ++i) {
    // Songs count keys from 1: a 3 in the song is key index 2. A 0 becomes -1, which CreateNote
    // turns down with a warning while the beat still passes.
    CreateNote(song.notes[i] - 1);
    co_await engine::Seconds(song.rithm[i] * gameNegraDuration);
  }
  // The last note has only just left the start line, so its fall is waited out before the score is
  // judged. The clamp covers a start line below the keys, where fallTime is negative.
  co_await engine::Seconds(std::max(0.0f, fallTime()));
  if (_score >= 1) {
    Answer(true);
    // The next stage takes over game_ as this routine ends, so a restart stops the stage that is
    // really running.
    game_ = StartRoutine(PlaySong());
  } else {
    game_ = StartRoutine(LoseScreen());
  }
}

// Sets the flag PlayGame polls every frame. A repeated call still stops the narration but does not
// play the start sound again.
void Controller::StartSong() {
  ManagerSound::StopType(ManagerSound::TYPE_NARRATION, 0);
  if (!startSong) ManagerSound::PlayEffect(startSound);
  startSong = true;
  if (engine::GameObject* button = startButton.Get()) button->SetActive(false);
}

void Controller::CreateNote(int id) {
  engine::Log::Info("Creating note with id:  " + std::to_string(id));
  engine::GameObject* model = noteTemplate.Get();
  engine::GameObject* start = startPosition.Get();
  if (!model || !start || id < 0 || id >= int(keyPositions.size())) {
    engine::Log::Warning("Piano: no note template, start line or key " + std::to_string(id) + " to create a note");
    return;
  }
  engine::GameObject* object = engine::GameObject::Instantiate(*model, model->parent());
  object->SetName("Note");
  const engine::Vec3 from = start->transform().position();
  object->transform().SetPosition({keyPositions[std::size_t(id)].x, from.y, from.z});
  object->SetActive(true);  // the template is kept switched off
  if (auto* renderer = object->GetComponent<engine::SpriteRenderer>(); renderer && id < int(noteColors.size()))
    renderer->color = noteColors[std::size_t(id)];
  Note* note = object->GetComponent<Note>();
  if (!note) {
    engine::Log::Warning("Piano: the note template has no Note");
    engine::GameObject::Destroy(object);
    return;
  }
  note->SetId(id);
  // All notes start at the same height, so adding at the back keeps the lowest at the front, where
  // KeyPressed looks.
  activeNotes.emplace_back(note);
}

void Controller::KeyPressed(int id) {
  engine::Log::Info("Key pressed in controller: " + std::to_string(id));
  const Clip sound = id >= 0 && id < int(noteSounds.size()) ? noteSounds[std::size_t(id)] : nullptr;
  if (freeMode) {
    ManagerSound::PlayEffect(sound);
    return;
  }
  // Only the front note can be hit. With no note falling, or a front handle that no longer
  // resolves, a press counts as wrong and the key's note does not sound.
  Note* lowest = activeNotes.empty() ? nullptr : activeNotes.front().Get();
  if (lowest && lowest->id == id) {
    ManagerSound::PlayEffect(sound);
    // The distance has no sign, so a note 0.3 below the line is judged like one 0.3 above it.
    CorrectKey(id, std::fabs(lowest->transform().position().y - keyLine()));
  } else {
    WrongKey(id);
  }
}

// With the defaults, up to 0.45 earns the full scorePerNote, up to 1.1 earns half, and beyond that
// the answer is wrong. A press that is too soon leaves the note in the list, so it can still be
// hit later.
void Controller::CorrectKey(int id, float distance) {
  if (distance > soonDistance) {
    engine::Log::Info("Too soon!");
    Answer(false);
    return;
  }
  if (distance > goodDistance) {
    engine::Log::Info("Not bad!");
    _score += scorePerNote * 0.5f;
  } else {
    engine::Log::Info("Well done!");
    _score += scorePerNote;
  }
  // Only the bar's target is capped at 1; _score itself may go on rising.
  if (ProgressBar* bar = progressBar.Get()) bar->StartRoutine(bar->FillRoutine(std::min(_score, 1.0f)));
  Note* note = activeNotes.front().Get();
  if (Wallet* wallet = Wallet::instance.Get()) {
    if (Key* key = id < int(keys.size()) ? keys[std::size_t(id)].Get() : nullptr)
      if (auto* rect = key->gameObject().GetComponent<engine::RectTransform>())
        wallet->StarsExplosion(correctNoteStars, Quillory::Utils::UI2world(*rect));
    if (note) wallet->StarsExplosion(correctNoteStars, note->transform().position());
  }
  if (note) note->Play();
  if (!activeNotes.empty()) activeNotes.erase(activeNotes.begin());
}

void Controller::WrongKey(int) {
  engine::Log::Info("WRONG!");
  Answer(false);
}

// Matches by address, not by key id, since several notes of one key may be falling. A note no
// longer in the list changes nothing.
void Controller::RemoveNote(const Note& note) {
  auto it = std::find_if(activeNotes.begin(), activeNotes.end(),
                         [&](const engine::Handle<Note>& n) { return n.Get() == &note; });
  if (it != activeNotes.end()) activeNotes.erase(it);
}

void Controller::ClearNotes() {
  for (engine::Handle<Note>& note : activeNotes)
    if (Note* n = note.Get()) engine::GameObject::Destroy(&n->gameObject());
  activeNotes.clear();
}

void Controller::LockPiano(bool locked) {
  for (engine::Handle<Key>& key : keys)
    if (Key* k = key.Get()) k->locked = locked;
}

engine::Routine Controller::PlaySong() {
  LockPiano(true);
  const Song song = songsHolder.songs[std::size_t(songIndex)];
  engine::Log::Info("Playing song: " + song.name);
  co_await engine::Seconds(kPlaybackLead);
  for (std::size_t i = 0; i < song.notes.size(); ++i) {
    // A 0 in the song wraps to the largest size_t, fails both bounds checks and plays nothing, yet
    // its beat is still waited.
    const std::size_t key = std::size_t(song.notes[i] - 1);
    if (key < noteSounds.size()) ManagerSound::PlayEffect(noteSounds[key]);
    if (Key* k = key < keys.size() ? keys[key].Get() : nullptr) {
      k->KeyPlayback();
      if (Wallet* wallet = Wallet::instance.Get())
        if (auto* rect = k->gameObject().GetComponent<engine::RectTransform>())
          wallet->StarsExplosion(kPlaybackStars, Quillory::Utils::UI2world(*rect));
    }
    co_await engine::Seconds(song.rithm[i] * playSongNegraDuration);
  }
  // The handle is cleared before End() so that it no longer refers to this finishing routine.
  game_ = {};
  End();
}

engine::Routine Controller::LoseScreen() {
  ManagerSound::PlayEffect(sadTrumpet);
  if (engine::GameObject* lose = loseScreen.Get()) lose->SetActive(true);
  co_await engine::Seconds(kTryAgainAfter);
  ManagerSound::PlayNarration(tryAgainVoice);
  // The voice starts at 1.2 s, and the remaining 1.8 s complete the 3 s of the lose screen.
  co_await engine::Seconds(kLoseScreenTime - kTryAgainAfter);
  game_ = {};  // this routine ends here; the restart must not stop it from inside
  Restart2();
}

}  // namespace Piano
