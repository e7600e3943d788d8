/*
 * Creates, orders, mixes and stops the game's sounds through static state shared by all callers.
 * PlaySound copies the template and enters the copy in two lists, one by type for volumes and one
 * by channel for play order. StopSound takes it out of both and lets HitNext start the channel's
 * next sound. A sound's volume is the global factor times its type's factor times the duck gain,
 * and is set again whenever one of them changes. Init has to run first, since without a template
 * PlaySound only warns.
 */
#include "sound/manager_sound.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_clip.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/platform/resources.h"
#include "player/manager_user.h"
#include "sound/manager_sound_source.h"
#include "sound/sound_volumes.h"

// A handle, so that a template that has gone away reads as null and PlaySound can refuse.
engine::Handle<engine::GameObject> ManagerSound::Source;

// Each VOLUME_ value is stored already multiplied by its MAX_ and clamped. With global 1, music
// 0.5 and a full dip of 0.316, music plays at about 0.158.
float ManagerSound::VOLUME_GLOBAL     = 1;
float ManagerSound::VOLUME_BACKGROUND = 1;
float ManagerSound::VOLUME_EFFECTS    = 1;
float ManagerSound::VOLUME_NARRATIONS = 1;
float ManagerSound::MAX_GLOBAL        = 1;
float ManagerSound::MAX_BACKGROUND    = 1;
float ManagerSound::MAX_EFFECTS       = 1;
float ManagerSound::MAX_NARRATIONS    = 1;
bool  ManagerSound::MUTED             = false;
float ManagerSound::DUCK              = 0;

std::int32_t ManagerSound::CH_FIRST_FREE = 1;

std::vector<ManagerSound::Clip> ManagerSound::Narrations;

ManagerSound::SourceList ManagerSound::BackgroundsL;
ManagerSound::SourceList ManagerSound::EffectsL;
ManagerSound::SourceList ManagerSound::NarrationsL;

std::array<ManagerSound::SourceList, ManagerSound::MAX_CHANNELS> ManagerSound::Channels;

namespace {

// Only logs; the caller has to return by itself.
void Error(const std::string& message) { engine::Log::Warning("ManagerSound error: " + message); }

bool Remove(ManagerSound::SourceList& list, const ManagerSoundSource* mss) {
  auto it = std::find_if(list.begin(), list.end(), [mss](const auto& h) { return h.Get() == mss; });
  if (it == list.end()) return false;
  list.erase(it);
  return true;
}

bool ValidChannel(int channel) { return channel >= 0 && channel < ManagerSound::MAX_CHANNELS; }

}  // namespace

void ManagerSound::Init(engine::GameObject* sourceModel, float backgroundMax, float effectMax, float narrationMax,
                        float globalMax) {
  // A second start-up must not leave sounds behind that no list can stop any more.
  StopAll(0);
  // StopAll reaches only sounds in channels. Those started without a priority flag are in a type
  // list alone and are stopped here.
  StopType(TYPE_BACKGROUND, 0);
  StopType(TYPE_EFFECT, 0);
  StopType(TYPE_NARRATION, 0);

  Source         = sourceModel;
  MAX_BACKGROUND = backgroundMax;
  MAX_EFFECTS    = effectMax;
  MAX_NARRATIONS = narrationMax;
  MAX_GLOBAL     = globalMax;

  // The maxima must be in place by now, because each setter multiplies its request by them.
  SetGlobalVolume(1);
  SetEffectVolume(1);
  SetNarrationVolume(1);
  SetBackgroundVolume(1);

  CH_FIRST_FREE = 1;
  DUCK          = 0;
  for (auto& channel : Channels) channel.clear();
  BackgroundsL.clear();
  EffectsL.clear();
  NarrationsL.clear();

  // The record tells us when its language changed; one listener, however often Init runs.
  static engine::Subscription languageChanged = 0;
  // The previous listener is dropped before a new one is added; otherwise every further Init would
  // add one more reload per language change.
  ManagerUser::narrationLanguageChanged().Unsubscribe(languageChanged);
  languageChanged = ManagerUser::narrationLanguageChanged().Subscribe([] {
    UnloadNarrations();
    LoadNarrations();
  });

  LoadNarrations();
}

// --- playing ---------------------------------------------------------------------------

engine::Handle<ManagerSoundSource> ManagerSound::PlayEffect(const Clip& clip) {
  return PlaySound(clip, false, 1, FLAG_PRIORITY_HIGH, TYPE_EFFECT);
}

engine::Handle<ManagerSoundSource> ManagerSound::PlayNarration(const Clip& clip) {
  // When the current language has no clip of that name, FindNarration gives null, and PlaySound
  // warns and returns a null handle instead of playing the clip passed in.
  return PlaySound(FindNarration(clip), false, 2, FLAG_PRIORITY_LOW, TYPE_NARRATION);
}

engine::Handle<ManagerSoundSource> ManagerSound::PlayBackground(const Clip& clip) {
  // The channel is cleared even for the same clip, so asking again for the music that plays
  // restarts it.
  return PlaySound(clip, true, CH_BACKGROUND, FLAG_CLEAR_CHANNEL, TYPE_BACKGROUND);
}

engine::Handle<ManagerSoundSource> ManagerSound::PlaySound(const Clip& clip, bool looped, int channel,
                                                           int priority, int type) {
  if (!clip) {
    Error("clip is NULL.");
    return nullptr;
  }
  if (!ValidChannel(channel)) {
    Error("channel is (<0) or (>MAX_CHANNELS).");
    return nullptr;
  }
  engine::GameObject* model = Source.Get();
  if (!model) {
    Error("the sound template is missing (ManagerSound.Init was not given one), " + ClipName(*clip) +
          " not played.");
    return nullptr;
  }
  // Checked on the template before copying, so a refusal leaves no stray object behind.
  if (!model->GetComponent<ManagerSoundSource>()) {
    Error("the sound template " + model->name() + " has no ManagerSoundSource, " + ClipName(*clip) +
          " not played.");
    return nullptr;
  }

  engine::GameObject* object = engine::GameObject::Instantiate(*model);
  object->SetActive(true);  // a template kept switched off still makes sounds that play
  engine::GameObject::DontDestroyOnLoad(object);
  auto* mss = object->GetComponent<ManagerSoundSource>();
  if (!mss->source) {
    auto* audio = object->GetComponent<engine::AudioSource>();
    mss->source = audio ? audio : object->AddComponent<engine::AudioSource>();
  }

  SourceList& list   = TypeList(type);
  // Unknown types fall through to the effects factor, in step with TypeList, which puts them in
  // EffectsL.
  float       factor = type == TYPE_NARRATION ? VOLUME_NARRATIONS
                       : type == TYPE_BACKGROUND ? VOLUME_BACKGROUND
                                                 : VOLUME_EFFECTS;
  mss->Init(clip, looped, channel, list);
  // Set before Play, so a sound that starts during a narration is ducked from its first moment.
  mss->SetVolume(VOLUME_GLOBAL * factor * DuckGain(type));
  list.push_back(mss);

  SourceList& queue = Channels[channel];
  if (priority & FLAG_CLEAR_CHANNEL) {
    // The old sounds go before the new one joins the queue; the other way round it would be
    // stopped with them.
    StopChannel(channel, 0);
    queue.push_back(mss);
    mss->Play();
  } else if (priority & FLAG_PRIORITY_LOW) {
    queue.push_back(mss);
    // Alone in the channel it starts now; otherwise it waits until HitNext finds it at the front.
    if (queue.size() == 1) mss->Play();
  } else if (priority & FLAG_PRIORITY_HIGH) {
    // The former front keeps playing behind the new one. With A playing, B makes the queue B, A;
    // when B ends, HitNext finds A still playing and leaves it alone.
    queue.insert(queue.begin(), mss);
    mss->Play();
  }
  // No flag: counted in its type list, in no channel, silent.

  if (channel == CH_FIRST_FREE) FindFree();
  return mss;
}

// --- stopping --------------------------------------------------------------------------

void ManagerSound::StopType(int type, float /*duration*/) {
  SourceList& list = TypeList(type);
  // Every pass must shorten the list or the loop would not end: StopSound removes a live sound
  // through its reference, and a dead handle is erased here.
  while (!list.empty()) {
    ManagerSoundSource* first = list.front().Get();
    if (first) StopSound(first);
    else list.erase(list.begin());  // its object went away; nothing left to stop
  }
}

void ManagerSound::StopChannel(int channel, float /*duration*/) {
  if (!ValidChannel(channel)) {
    Error("channel is (<0) or (>MAX_CHANNELS).");
    return;
  }
  SourceList& list = Channels[channel];
  // StopSound also starts the next in the queue, which the following pass stops in turn, until
  // none is left.
  while (!list.empty()) {
    ManagerSoundSource* first = list.front().Get();
    if (first) StopSound(first);
    else list.erase(list.begin());
  }
}

void ManagerSound::StopAll(float duration) {
  for (int channel = 0; channel < MAX_CHANNELS; ++channel) StopChannel(channel, duration);
}

void ManagerSound::StopSound(ManagerSoundSource* mss) {
  if (!mss || mss->stopped_) return;
  // Set first, because the object outlives this call until the end of the frame: a second stop in
  // that time returns at once, and HitNext will not restart it.
  mss->stopped_ = true;
  // Silent now, not at the end of the frame when the object goes.
  if (auto* audio = mss->source.Get()) audio->Stop();
  if (ValidChannel(mss->channel)) Remove(Channels[mss->channel], mss);
  if (mss->reference) Remove(*mss->reference, mss);
  // Must follow the removal above, or the front of the channel could still be this stopped sound
  // and the next one would not start.
  HitNext(mss->channel);
  engine::GameObject::Destroy(&mss->gameObject());
}

void ManagerSound::HitNext(int channel) {
  if (!ValidChannel(channel)) return;
  SourceList& list = Channels[channel];
  if (list.empty()) return;
  ManagerSoundSource* first = list.front().Get();
  if (!first || first->stopped_) return;
  // A paused sound keeps its place at the front and is not resumed here, so those queued behind it
  // go on waiting.
  if (first->isPlaying() || first->paused) return;
  first->Play();
}

void ManagerSound::FindFree() {
  // Starts at 1 because channel 0 belongs to the music.
  for (int channel = 1; channel < MAX_CHANNELS; ++channel)
    if (Channels[channel].empty()) {
      CH_FIRST_FREE = channel;
      return;
    }
  CH_FIRST_FREE = 1;
}

void ManagerSound::Forget(const ManagerSoundSource& mss) {
  // Destroyed by someone else (the end of the run): drop it from the lists, start nothing.
  if (ValidChannel(mss.channel)) Remove(Channels[mss.channel], &mss);
  if (mss.reference) Remove(*mss.reference, &mss);
}

ManagerSound::SourceList& ManagerSound::TypeList(int type) {
  if (type == TYPE_NARRATION) return NarrationsL;
  if (type == TYPE_BACKGROUND) return BackgroundsL;
  return EffectsL;
}

// --- volumes ---------------------------------------------------------------------------

bool ManagerSound::Mute() {
  MUTED = !MUTED;
  // Muted music keeps running at volume 0, so unmuting continues it instead of starting over.
  // Effects and narration are untouched.
  SetBackgroundVolume(MUTED ? 0.0f : SoundVolumes::Get(SoundVolumes::Kind::Music));
  return MUTED;
}

float ManagerSound::ClampedVolume(float v) {
  // NaN fails every comparison and would otherwise reach the last line as full volume.
  if (std::isnan(v) || v < 0) return 0;
  if (v <= 1) return v;
  // Anything above 1 is read as a percentage: 50 becomes 0.5, and 1.5 becomes 0.015, not full
  // volume.
  if (v < 100) return v / 100;
  return 1;
}

void ManagerSound::ApplyVolume(const SourceList& list, float factor) {
  const float gain = DuckGain(ListType(list));
  for (const auto& h : list)
    if (auto* mss = h.Get()) mss->SetVolume(VOLUME_GLOBAL * factor * gain);
}

// Lists are told apart by address, so pass the static lists themselves; a copy would count as
// effects.
int ManagerSound::ListType(const SourceList& list) {
  if (&list == &NarrationsL) return TYPE_NARRATION;
  if (&list == &BackgroundsL) return TYPE_BACKGROUND;
  return TYPE_EFFECT;
}

// --- ducking ---------------------------------------------------------------------------

float ManagerSound::DuckGain(int type) {
  if (type == TYPE_NARRATION) return 1;
  const float db = type == TYPE_BACKGROUND ? DUCK_BACKGROUND_DB : DUCK_EFFECTS_DB;
  // DUCK scales the decibels, not the factor, which makes the dip even to the ear. At DUCK 1,
  // music at -10 dB gets 10^(-0.5), about 0.316, and effects at -6 dB about 0.5; at DUCK 0 both
  // get 1.
  return std::pow(10.0f, DUCK * db / 20);
}

void ManagerSound::UpdateDucking() {
  static std::uint64_t lastFrame = 0;
  // Without this, ten live sounds would move the dip ten steps in one frame.
  if (engine::Time::frameCount() == lastFrame) return;
  lastFrame = engine::Time::frameCount();

  const bool speaking = std::any_of(NarrationsL.begin(), NarrationsL.end(), [](const auto& h) {
    const ManagerSoundSource* mss = h.Get();
    return mss && mss->isPlaying();
  });
  // Unscaled time, so the dip still moves when game time is slowed or stopped.
  const float dt   = engine::Time::unscaledDeltaTime();
  // With frames of 0.03 s, DUCK rises by 0.2 a frame, five frames to the full dip, and falls by
  // 0.06 a frame.
  const float duck = speaking ? std::min(1.0f, DUCK + dt / DUCK_ATTACK) : std::max(0.0f, DUCK - dt / DUCK_RELEASE);
  // The exact comparison works because min and max settle on exactly 1 or 0; from then on the
  // volumes are not written again.
  if (duck == DUCK) return;
  DUCK = duck;
  // A sound fading out keeps its fade.
  for (const SourceList* list : {&BackgroundsL, &EffectsL}) {
    const float volume = VOLUME_GLOBAL * (list == &BackgroundsL ? VOLUME_BACKGROUND : VOLUME_EFFECTS) * DuckGain(ListType(*list));
    for (const auto& h : *list)
      if (auto* mss = h.Get(); mss && !mss->fade_) mss->SetVolume(volume);
  }
}

void ManagerSound::SetGlobalVolume(float v) {
  // The maximum is applied before clamping: a maximum of 0.8 and a request of 0.5 give 0.4. All
  // three lists are refreshed, since this factor is part of every sound's volume.
  VOLUME_GLOBAL = ClampedVolume(MAX_GLOBAL * v);
  ApplyVolume(BackgroundsL, VOLUME_BACKGROUND);
  ApplyVolume(EffectsL, VOLUME_EFFECTS);
  ApplyVolume(NarrationsL, VOLUME_NARRATIONS);
}

void ManagerSound::SetBackgroundVolume(float v) {
  VOLUME_BACKGROUND = ClampedVolume(MAX_BACKGROUND * v);
  ApplyVolume(BackgroundsL, VOLUME_BACKGROUND);
}

void ManagerSound::SetEffectVolume(float v) {
  VOLUME_EFFECTS = ClampedVolume(MAX_EFFECTS * v);
  ApplyVolume(EffectsL, VOLUME_EFFECTS);
}

void ManagerSound::SetNarrationVolume(float v) {
  VOLUME_NARRATIONS = ClampedVolume(MAX_NARRATIONS * v);
  ApplyVolume(NarrationsL, VOLUME_NARRATIONS);
}

// --- narration clips -------------------------------------------------------------------

void ManagerSound::LoadNarrations() { LoadNarrations(ManagerUser::UserInfo.Language); }

void ManagerSound::LoadNarrations(const std::string& language) {
  const std::string folder = "Narrations/" + language;
  // The old set is replaced even when nothing is found; narrations then fail with a warning until
  // another load succeeds.
  Narrations               = engine::Resources::LoadAllClips(folder);
  if (Narrations.empty()) Error("no narration clips in " + folder + ".");
  else engine::Log::Info("ManagerSound: " + std::to_string(Narrations.size()) + " narration clips from " + folder);
}

// Drops only this list's shared pointers; a clip held elsewhere, for example by a caller, stays
// alive.
void ManagerSound::UnloadNarrations() { Narrations.clear(); }

ManagerSound::Clip ManagerSound::FindNarration(const Clip& clip) {
  if (!clip) return nullptr;
  const std::string name = ClipName(*clip);
  for (const Clip& narration : Narrations)
    if (narration && ClipName(*narration) == name) return narration;
  return nullptr;
}

std::string ManagerSound::ClipName(const engine::AudioClip& clip) {
  const std::string& full  = clip.name();
  const auto         slash = full.find_last_of('/');
  // "a/b/hello" gives "hello"; a name without a slash is returned whole.
  return slash == std::string::npos ? full : full.substr(slash + 1);
}
