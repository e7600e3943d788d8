// The sound manager in real headless frames: the channel rules (queue, overlap, replace),
// stopping, faults, muting, volumes and narration per language.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "tests/sound/sound_fixture.h"

namespace {

using engine::Handle;
using Sound = Handle<ManagerSoundSource>;

// The tests hold sounds as handles, which turn false once the sound's object is destroyed.
// Playing() false with a live handle therefore means waiting, paused or just stopped, while a
// false handle means gone.
class ManagerSoundTest : public SoundFixture {};

// --- the three channels ------------------------------------------------------------------

TEST_F(ManagerSoundTest, NarrationsQueueAndPlayOneAfterAnother) {
  Sound hello = ManagerSound::PlayNarration(Clip("Narrations/en/hello"));
  Sound bye   = ManagerSound::PlayNarration(Clip("Narrations/en/bye"));
  // Both objects exist from the start, although the second is silent: a queued narration is a real
  // sound waiting in the channel, not a stored request.
  ASSERT_TRUE(hello && bye);
  EXPECT_TRUE(Playing(hello));
  EXPECT_FALSE(Playing(bye)) << "waits for the first";
  EXPECT_EQ(ManagerSound::Channels[2].size(), 2u);
  EXPECT_EQ(ManagerSound::Channels[2].front(), hello);

  // hello lasts 0.5 s: bye starts in the frame hello ends, and hello's object goes with it.
  EXPECT_EQ(FramesUntilPlaying(bye), 30);
  EXPECT_FALSE(hello);
  EXPECT_EQ(ManagerSound::Channels[2].size(), 1u);

  // The English bye lasts 0.25 s, which is 15 frames at 60 a second.
  EXPECT_EQ(FramesUntilGone(bye), 15);
  // A sound is held in two places, its channel and the list of its type, and must leave both when
  // it ends.
  EXPECT_TRUE(ManagerSound::Channels[2].empty());
  EXPECT_TRUE(ManagerSound::NarrationsL.empty());
}

// Tests and scripts read what was spoken: a line when each narration starts, not when queued.
TEST_F(ManagerSoundTest, EachNarrationIsLoggedWhenItStarts) {
  // Collects the narration lines logged so far, in order. Comparing rfind at position 0 with 0 is
  // a test for a prefix, so a line with the words further in is not counted.
  auto spoken = [] {
    std::vector<std::string> out;
    for (const auto& l : engine::Log::Lines())
      if (l.text.rfind("Narration: ", 0) == 0) out.push_back(l.text);
    return out;
  };
  // Lines logged before this point would otherwise be counted as spoken.
  engine::Log::Clear();
  ManagerSound::PlayNarration(Clip("Narrations/en/hello"));
  Sound bye   = ManagerSound::PlayNarration(Clip("Narrations/en/bye"));
  ManagerSound::PlayEffect(Clip("pop"));
  ManagerSound::PlayBackground(Clip("music"));
  // The log gives the short clip name, without the language folder.
  EXPECT_EQ(spoken(), std::vector<std::string>{"Narration: hello"})
      << "bye waits its turn; music and effects are not narration";
  ASSERT_EQ(FramesUntilPlaying(bye), 30);
  EXPECT_EQ(spoken(), (std::vector<std::string>{"Narration: hello", "Narration: bye"}));
  // Resuming starts the source again, so the log line must be tied to the first start and not to
  // every start.
  bye->Pause(true);
  bye->Pause(false);
  EXPECT_EQ(spoken().size(), 2u) << "a resumed narration did not start again";
}

TEST_F(ManagerSoundTest, EffectsPlayAtOnceOverANarrationAndOverEachOther) {
  Sound hello = ManagerSound::PlayNarration(Clip("Narrations/en/hello"));
  Sound queued = ManagerSound::PlayNarration(Clip("Narrations/en/bye"));
  // The times below count from hello's start: pop begins at frame 6 and horn at frame 9.
  Frames(6);
  Sound pop  = ManagerSound::PlayEffect(Clip("pop"));
  Frames(3);
  Sound horn = ManagerSound::PlayEffect(Clip("horn"));
  EXPECT_TRUE(Playing(hello) && Playing(pop) && Playing(horn));
  EXPECT_FALSE(Playing(queued));
  // The newest effect goes to the front of channel 1; the narration queue is untouched.
  ASSERT_EQ(ManagerSound::Channels[1].size(), 2u);
  EXPECT_EQ(ManagerSound::Channels[1][0], horn);
  EXPECT_EQ(ManagerSound::Channels[1][1], pop);
  ASSERT_EQ(ManagerSound::Channels[2].size(), 2u);
  EXPECT_EQ(ManagerSound::Channels[2][0], hello);
  EXPECT_NEAR(hello->source->time(), 9 / 60.0, 1e-4) << "the narration was not restarted";

  // pop (0.25 s, 3 frames in) ends first and leaves horn playing; the narration ends on its
  // own time, 30 frames after it started.
  EXPECT_EQ(FramesUntilGone(pop), 15 - 3);
  EXPECT_TRUE(Playing(horn));
  // Hello's 30 frames less the 9 before horn and the 12 spent waiting for pop leaves 9. A
  // narration restarted by an effect would take longer.
  EXPECT_EQ(FramesUntilPlaying(queued), 30 - 9 - 12);
}

TEST_F(ManagerSoundTest, NewMusicReplacesTheOldAtOnceAndLoops) {
  Sound first = ManagerSound::PlayBackground(Clip("music"));
  Frames(20);
  ASSERT_TRUE(Playing(first));
  Sound second = ManagerSound::PlayBackground(Clip("music2"));
  // The old music is silent before any frame runs, so the two are not heard together. Its object
  // goes in the next frame, which is why the handle is checked later.
  EXPECT_FALSE(Playing(first)) << "silent in the same call";
  EXPECT_TRUE(Playing(second));
  Frames(1);
  EXPECT_FALSE(first);
  ASSERT_EQ(ManagerSound::BackgroundsL.size(), 1u);
  EXPECT_EQ(ManagerSound::BackgroundsL.front(), second);
  EXPECT_EQ(ManagerSound::Channels[ManagerSound::CH_BACKGROUND].size(), 1u);

  Frames(149);  // 2.5 passes of a 1 s clip since it started
  EXPECT_TRUE(Playing(second));
  EXPECT_TRUE(second->source->loop);
  // 1 + 149 frames are 2.5 s, so a looping 1 s clip stands half a second into its third pass.
  EXPECT_NEAR(second->source->time(), 0.5, 1e-3);
}

TEST_F(ManagerSoundTest, MusicAndNarrationGoOnAcrossASceneLoad) {
  engine::SceneManager::Register("Next", [](engine::Scene&) { engine::GameObject::Create("Thing"); });
  Sound music = ManagerSound::PlayBackground(Clip("music"));
  Sound hello = ManagerSound::PlayNarration(Clip("Narrations/en/hello"));
  Frames(5);
  // Loading a scene clears away the objects of the old one. The sounds live in the persistent
  // scene, so they go on: 5 + 5 frames put hello at 10/60 s, without a gap or a restart.
  engine::SceneManager::LoadScene("Next");
  Frames(5);
  ASSERT_NE(engine::GameObject::Find("Thing"), nullptr);
  EXPECT_TRUE(Playing(music));
  EXPECT_TRUE(Playing(hello));
  EXPECT_NEAR(hello->source->time(), 10 / 60.0, 1e-4);
}

TEST_F(ManagerSoundTest, ALoopedLowPriorityEffectWaitsForTheOneShotAhead) {
  Sound pop  = ManagerSound::PlayEffect(Clip("pop"));
  // Low priority joins the back of the channel and waits even for an effect, whereas PlayEffect
  // goes to the front and plays at once.
  Sound loop = ManagerSound::PlaySound(Clip("horn"), true, 1, ManagerSound::FLAG_PRIORITY_LOW,
                                       ManagerSound::TYPE_EFFECT);
  ASSERT_TRUE(loop);
  EXPECT_FALSE(Playing(loop));
  // The wait is the full 0.25 s of pop, as no frame has run since it started.
  EXPECT_EQ(FramesUntilPlaying(loop), 15);
  EXPECT_FALSE(Playing(pop));
  Frames(120);  // looped: no timer ends it
  EXPECT_TRUE(Playing(loop));
  // A later one-shot plays over it and leaves it playing when it ends.
  Sound pop2 = ManagerSound::PlayEffect(Clip("pop"));
  // The newcomer takes the front, yet the loop behind it keeps sounding: losing the front place
  // does not pause a sound that already plays.
  EXPECT_EQ(ManagerSound::Channels[1].front(), pop2);
  EXPECT_EQ(FramesUntilGone(pop2), 15);
  EXPECT_TRUE(Playing(loop));
}

// --- stopping ------------------------------------------------------------------------------

TEST_F(ManagerSoundTest, StopTypeWithAQueueStopsEveryNarrationAndNoneIsHeardAfter) {
  Sound music = ManagerSound::PlayBackground(Clip("music"));
  Sound pop   = ManagerSound::PlayEffect(Clip("pop"));
  // One of these plays and two wait. Stopping the first would normally start the next, so the stop
  // has to take out the whole queue without waking any of it.
  std::vector<Sound> narrations{ManagerSound::PlayNarration(Clip("Narrations/en/hello")),
                                ManagerSound::PlayNarration(Clip("Narrations/en/bye")),
                                ManagerSound::PlayNarration(Clip("Narrations/en/cheer"))};
  Frames(3);
  ManagerSound::StopType(ManagerSound::TYPE_NARRATION, 0);
  EXPECT_TRUE(ManagerSound::NarrationsL.empty());
  EXPECT_TRUE(ManagerSound::Channels[2].empty());
  for (auto& n : narrations) EXPECT_FALSE(Playing(n)) << NameOf(n);
  // The other kinds are untouched.
  EXPECT_TRUE(Playing(music));
  EXPECT_TRUE(Playing(pop));

  Frames(1);
  // Stopped sounds are silent at once, but their objects last until the next frame.
  for (auto& n : narrations) EXPECT_FALSE(n);
  // Watches for a second and a half, longer than hello and bye together, so a narration started
  // late by a leftover timer would be seen.
  for (int i = 0; i < 90; ++i) {
    Frames(1);
    for (auto& l : ManagerSound::Channels[2]) ADD_FAILURE() << "a narration came back: " << NameOf(l);
  }
}

TEST_F(ManagerSoundTest, TheDurationOfAStopChangesNothing) {
  Sound music = ManagerSound::PlayBackground(Clip("music"));
  Sound pop   = ManagerSound::PlayEffect(Clip("pop"));
  // A duration of 1 is passed, yet both sounds are silent and unlisted before a frame runs. A
  // gradual stop comes from calling Stop on the sound itself.
  ManagerSound::StopType(ManagerSound::TYPE_EFFECT, 1);
  ManagerSound::StopType(ManagerSound::TYPE_BACKGROUND, 1);
  EXPECT_FALSE(Playing(music));
  EXPECT_FALSE(Playing(pop));
  EXPECT_EQ(LiveSounds(), 0u);
  Frames(1);
  EXPECT_FALSE(music);
  EXPECT_FALSE(pop);
}

TEST_F(ManagerSoundTest, StopAllEmptiesEveryChannel) {
  ManagerSound::PlayBackground(Clip("music"));
  ManagerSound::PlayEffect(Clip("pop"));
  ManagerSound::PlayNarration(Clip("Narrations/en/hello"));
  // Channel 7 is outside the three that the Play helpers use, so a stop limited to those would
  // miss this sound.
  ManagerSound::PlaySound(Clip("horn"), true, 7, ManagerSound::FLAG_PRIORITY_LOW, ManagerSound::TYPE_EFFECT);
  ManagerSound::StopAll(0);
  for (auto& channel : ManagerSound::Channels) EXPECT_TRUE(channel.empty());
  EXPECT_EQ(LiveSounds(), 0u);
}

TEST_F(ManagerSoundTest, AFadedStopLowersTheVolumeThenStartsTheNext) {
  // Looped so that no end timer interferes: what ends hello is the fade alone.
  Sound hello = ManagerSound::PlaySound(Clip("Narrations/en/hello"), true, 2, ManagerSound::FLAG_PRIORITY_LOW,
                                        ManagerSound::TYPE_NARRATION);
  Sound bye   = ManagerSound::PlayNarration(Clip("Narrations/en/bye"));
  hello->Stop(0.5f);
  Frames(15);
  // The fade is linear over 30 frames, so 15 frames leave half the volume. The sound keeps its
  // place at the head until the fade is done, and bye follows 15 frames later.
  EXPECT_NEAR(hello->volume(), 0.5f, 1e-3);
  EXPECT_FALSE(Playing(bye));
  EXPECT_EQ(FramesUntilPlaying(bye), 15);
  EXPECT_FALSE(hello);
}

TEST_F(ManagerSoundTest, APausedHeadHoldsTheQueueUntilItsTimerEndsIt) {
  Sound hello = ManagerSound::PlayNarration(Clip("Narrations/en/hello"));
  Sound bye   = ManagerSound::PlayNarration(Clip("Narrations/en/bye"));
  Frames(10);
  hello->Pause(true);
  EXPECT_TRUE(hello->source->isPaused());
  // The end timer keeps running: hello is stopped at its length and bye follows.
  EXPECT_EQ(FramesUntilPlaying(bye), 20);
  EXPECT_FALSE(hello);
}

// --- channels, types and faults ----------------------------------------------------------

struct PlayCase {
  // One call of PlaySound and where its sound must end up. Being counted in a type's list is
  // separate from being in a channel, so the two are given apart.
  const char* what;
  int         channel;
  int         priority;
  int         type;
  bool        plays;   // heard at once
  bool        queued;  // in the channel's list
  const char* list;    // "B", "E" or "N"
};
void PrintTo(const PlayCase& c, std::ostream* os) { *os << c.what; }

class PlaySoundCases : public SoundFixture, public ::testing::WithParamInterface<PlayCase> {};

TEST_P(PlaySoundCases, ChannelFlagsAndTypeListDecideWhereASoundGoes) {
  const PlayCase& c = GetParam();
  // Three different volumes, so the volume of the new sound shows which type's factor it took.
  ManagerSound::SetEffectVolume(0.25f);
  ManagerSound::SetNarrationVolume(0.5f);
  ManagerSound::SetBackgroundVolume(0.75f);
  Sound s = ManagerSound::PlaySound(Clip("horn"), false, c.channel, c.priority, c.type);
  ASSERT_TRUE(s);
  EXPECT_EQ(s->channel, c.channel);
  EXPECT_EQ(Playing(s), c.plays);
  const auto& channel = ManagerSound::Channels[c.channel];
  // The emptiness test comes first because front() of an empty list is undefined.
  EXPECT_EQ(!channel.empty() && channel.front() == s, c.queued);

  // Made a std::string so that == compares the text. Comparing two char pointers would compare
  // addresses.
  const std::string want = c.list;
  ManagerSound::SourceList* list = want == "B" ? &ManagerSound::BackgroundsL
                                   : want == "N" ? &ManagerSound::NarrationsL
                                                 : &ManagerSound::EffectsL;
  ASSERT_EQ(list->size(), 1u);
  EXPECT_EQ(list->front(), s);
  // The sound points back at the very list that holds it.
  EXPECT_EQ(s->reference, list);
  EXPECT_EQ(LiveSounds(), 1u);
  float factor = want == "B" ? 0.75f : want == "N" ? 0.5f : 0.25f;
  EXPECT_FLOAT_EQ(s->volume(), factor);

  // Stopped with its type, whatever number it was played with.
  ManagerSound::StopType(c.type, 0);
  // The stop gets the same raw number as the play, so both must sort it the same way: 12 and 0
  // count as effects in each. It also has to reach sounds that are in no channel.
  EXPECT_EQ(LiveSounds(), 0u);
  EXPECT_TRUE(channel.empty());
}

using MS = ManagerSound;
// Valid channels run from 0 to 11, so 11 tests the upper edge. With no known flag the sound is
// still made and counted, but nothing places it in a channel or starts it, so it stays silent
// until its type is stopped.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlaySoundCases,
    ::testing::Values(
        PlayCase{"type 12 counts as an effect on the channel it names", 5, MS::FLAG_PRIORITY_LOW, 12, true, true, "E"},
        PlayCase{"type 0 counts as an effect", 3, MS::FLAG_PRIORITY_HIGH, 0, true, true, "E"},
        PlayCase{"a narration on channel 11", 11, MS::FLAG_PRIORITY_LOW, MS::TYPE_NARRATION, true, true, "N"},
        PlayCase{"music on a free channel", 4, MS::FLAG_CLEAR_CHANNEL, MS::TYPE_BACKGROUND, true, true, "B"},
        PlayCase{"clear wins over the other bits", 6, 7, MS::TYPE_EFFECT, true, true, "E"},
        PlayCase{"no flag: counted, in no channel, silent", 1, 0, MS::TYPE_EFFECT, false, false, "E"},
        PlayCase{"flag bits above 4 alone: silent", 1, 8, MS::TYPE_NARRATION, false, false, "N"}));

TEST_F(ManagerSoundTest, ClearChannelStopsEverythingInItsChannelOnly) {
  Sound a = ManagerSound::PlaySound(Clip("horn"), true, 4, ManagerSound::FLAG_PRIORITY_LOW, 2);
  Sound b = ManagerSound::PlaySound(Clip("pop"), true, 4, ManagerSound::FLAG_PRIORITY_LOW, 2);
  // Sits on the neighbouring channel with the same type, so a clear that went by type instead of
  // channel would silence it.
  Sound other = ManagerSound::PlaySound(Clip("pop"), true, 5, ManagerSound::FLAG_PRIORITY_LOW, 2);
  Sound c = ManagerSound::PlaySound(Clip("music"), true, 4, ManagerSound::FLAG_CLEAR_CHANNEL, 2);
  EXPECT_FALSE(Playing(a));
  ASSERT_EQ(ManagerSound::Channels[4].size(), 1u);
  EXPECT_EQ(ManagerSound::Channels[4].front(), c);
  EXPECT_TRUE(Playing(c));
  EXPECT_TRUE(Playing(other));
  Frames(1);
  // Fails if either handle is still alive.
  EXPECT_FALSE(a || b);
}

TEST_F(ManagerSoundTest, TheFirstFreeChannelFollowsPlaysOnIt) {
  // The search starts at 1, leaving out channel 0, where the music plays.
  EXPECT_EQ(ManagerSound::CH_FIRST_FREE, 1);
  ManagerSound::PlayEffect(Clip("pop"));  // channel 1 busy
  EXPECT_EQ(ManagerSound::CH_FIRST_FREE, 2);
  ManagerSound::PlayNarration(Clip("Narrations/en/hello"));
  EXPECT_EQ(ManagerSound::CH_FIRST_FREE, 3);
  ManagerSound::PlaySound(Clip("horn"), true, 5, ManagerSound::FLAG_PRIORITY_LOW, 2);
  EXPECT_EQ(ManagerSound::CH_FIRST_FREE, 3) << "a play on another channel leaves it";
  // Fills channels 3 to 11, with a second horn queued on 5. The loops do not end, so the channels
  // stay busy. Channel 0 is still empty afterwards, yet the value goes back to 1.
  for (int ch = 3; ch < ManagerSound::MAX_CHANNELS; ++ch)
    ManagerSound::PlaySound(Clip("horn"), true, ch, ManagerSound::FLAG_PRIORITY_LOW, 2);
  EXPECT_EQ(ManagerSound::CH_FIRST_FREE, 1) << "all busy";
}

struct FaultCase {
  const char* what;
  const char* clip;  // "" for none
  int         channel;
  bool        narration;
  const char* message;
};
void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.what; }

class PlayFaults : public SoundFixture, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(PlayFaults, AreLoggedAndPlayNothing) {
  const FaultCase& c = GetParam();
  // An empty name stands for no clip at all, so the manager gets a null pointer.
  ManagerSound::Clip clip = *c.clip ? Clip(c.clip) : nullptr;
  // Cleared after the clip is fetched, so that the message found below comes from the play call.
  engine::Log::Clear();
  // The narration path takes no channel, so the channel in those rows has no effect.
  Sound s = c.narration ? ManagerSound::PlayNarration(clip)
                        : ManagerSound::PlaySound(clip, false, c.channel, ManagerSound::FLAG_PRIORITY_HIGH, 2);
  EXPECT_FALSE(s);
  EXPECT_TRUE(Logged(std::string("ManagerSound error: ") + c.message)) << c.what;
  EXPECT_EQ(LiveSounds(), 0u);
  // Copies of the template are put in the persistent scene, so an empty one shows that the call
  // was refused before anything was created.
  EXPECT_TRUE(engine::SceneManager::PersistentScene()->rootObjects().empty()) << "no copy was made";
}

// "horn" is a real clip but has no namesake among the narrations, so the lookup gives null and
// ends in the same message as passing no clip.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlayFaults,
    ::testing::Values(
        FaultCase{"no clip", "", 1, false, "clip is NULL."},
        FaultCase{"a narration with no clip of that name in the language's folder", "horn", 2, true, "clip is NULL."},
        FaultCase{"a narration of no clip", "", 2, true, "clip is NULL."},
        FaultCase{"channel 12", "pop", 12, false, "channel is (<0) or (>MAX_CHANNELS)."},
        FaultCase{"channel -1", "pop", -1, false, "channel is (<0) or (>MAX_CHANNELS)."}));

TEST_F(ManagerSoundTest, AStopOfABadChannelIsLoggedAndHarmless) {
  Sound pop = ManagerSound::PlayEffect(Clip("pop"));
  // One number above the range and one below it. Both must be refused before they index the
  // channel array, and the pop on channel 1 must play on.
  ManagerSound::StopChannel(12, 0);
  ManagerSound::StopChannel(-3, 0);
  EXPECT_TRUE(Logged("ManagerSound error: channel is (<0) or (>MAX_CHANNELS)."));
  EXPECT_TRUE(Playing(pop));
}

TEST_F(ManagerSoundTest, WithoutATemplateNothingPlaysAndTheLogSaysWhy) {
  // The destruction takes effect in the next frame. The manager still has its reference to the
  // template and must notice that the object is gone.
  engine::GameObject::Destroy(template_);
  Frames(1);
  EXPECT_FALSE(ManagerSound::PlayEffect(Clip("pop")));
  EXPECT_TRUE(Logged("ManagerSound error: the sound template is missing"));
  EXPECT_EQ(LiveSounds(), 0u);
}

TEST_F(ManagerSoundTest, ASwitchedOffTemplateStillMakesSoundsThatPlay) {
  // A copy of an inactive object starts inactive too, so it has to be switched on before it can
  // play or run its end timer.
  template_->SetActive(false);
  Sound pop = ManagerSound::PlayEffect(Clip("pop"));
  EXPECT_TRUE(Playing(pop));
  EXPECT_EQ(FramesUntilGone(pop), 15);
}

// --- mute and volumes ----------------------------------------------------------------------

class MaximaFixture : public SoundFixture {
 protected:
  // Set in the constructor so that they are in place before SetUp runs. The 50 is a percentage
  // among fractions and has to come out as 0.5.
  MaximaFixture() {
    backgroundMax_ = 0.8f;
    effectMax_     = 0.6f;
    narrationMax_  = 50;
    globalMax_     = 1;
  }
};

TEST_F(MaximaFixture, MuteTwiceSilencesTheMusicAndBringsItBackLeavingTheRest) {
  // No frame runs in this test, so the volume changes must happen inside the calls, and the
  // narration has had no time to duck the others.
  Sound music = ManagerSound::PlayBackground(Clip("music"));
  Sound pop   = ManagerSound::PlaySound(Clip("pop"), true, 1, ManagerSound::FLAG_PRIORITY_HIGH, 2);
  Sound hello = ManagerSound::PlayNarration(Clip("Narrations/en/hello"));
  ASSERT_FLOAT_EQ(music->volume(), 0.8f);
  ASSERT_FLOAT_EQ(pop->volume(), 0.6f);
  ASSERT_FLOAT_EQ(hello->volume(), 0.5f);

  // A toggle that returns the new state: true for muted, false for audible again.
  EXPECT_TRUE(ManagerSound::Mute());
  EXPECT_TRUE(ManagerSound::MUTED);
  EXPECT_EQ(music->volume(), 0.0f);
  EXPECT_TRUE(Playing(music)) << "muted, not stopped";
  EXPECT_FLOAT_EQ(pop->volume(), 0.6f);
  EXPECT_FLOAT_EQ(hello->volume(), 0.5f);
  // Music started while muted is silent too.
  Sound music2 = ManagerSound::PlayBackground(Clip("music2"));
  EXPECT_EQ(music2->volume(), 0.0f);

  EXPECT_FALSE(ManagerSound::Mute());
  EXPECT_FALSE(ManagerSound::MUTED);
  // Read from music2, which replaced the first music while muted. It has to come back to the 0.8
  // maximum although it was never heard at that volume.
  EXPECT_FLOAT_EQ(music2->volume(), 0.8f);
  EXPECT_FLOAT_EQ(pop->volume(), 0.6f);
  EXPECT_FLOAT_EQ(hello->volume(), 0.5f);
}

TEST(ClampedVolume, ReadsFractionsAndPercentages) {
  struct Case {
    float in, want;
  };
  // Values up to 1 are taken as fractions and larger ones as percentages, so 1 is full volume but
  // 1.5 is 0.015. Negative numbers and NaN give 0, and anything over 100 gives 1.
  for (auto c : {Case{-2, 0}, Case{0, 0}, Case{0.3f, 0.3f}, Case{1, 1}, Case{1.5f, 0.015f}, Case{50, 0.5f},
                 Case{99, 0.99f}, Case{100, 1}, Case{150, 1}, Case{std::nanf(""), 0}})
    EXPECT_FLOAT_EQ(ManagerSound::ClampedVolume(c.in), c.want) << c.in;
}

TEST_F(ManagerSoundTest, GlobalMaximaAreClampedAndEveryLiveSoundFollowsTheGlobalFactor) {
  // The last argument is the global maximum: 50 is read as a percentage, 0.5. A sound's volume is
  // its type's factor times the global one, so the effect gets 0.5 * 0.5 = 0.25.
  ManagerSound::Init(template_, 1, 0.5f, 1, 50);
  EXPECT_FLOAT_EQ(ManagerSound::VOLUME_GLOBAL, 0.5f);
  EXPECT_FLOAT_EQ(ManagerSound::VOLUME_EFFECTS, 0.5f);
  Sound music = ManagerSound::PlayBackground(Clip("music"));
  Sound pop   = ManagerSound::PlayEffect(Clip("pop"));
  EXPECT_FLOAT_EQ(music->volume(), 0.5f);
  EXPECT_FLOAT_EQ(pop->volume(), 0.25f);

  ManagerSound::MAX_GLOBAL = 150;
  // 150 is clamped to 1, and both live sounds change in this same call: the music to 1 * 1 and the
  // effect to 0.5 * 1.
  ManagerSound::SetGlobalVolume(1);
  EXPECT_FLOAT_EQ(ManagerSound::VOLUME_GLOBAL, 1);
  EXPECT_FLOAT_EQ(music->volume(), 1);
  EXPECT_FLOAT_EQ(pop->volume(), 0.5f);

  // A type's own factor touches that type only.
  ManagerSound::SetEffectVolume(-1);
  // A negative factor is clamped to 0 and does not turn the signal over.
  EXPECT_EQ(pop->volume(), 0.0f);
  EXPECT_FLOAT_EQ(music->volume(), 1);
}

TEST_F(ManagerSoundTest, ASecondInitStopsTheSoundsOfTheFirst) {
  Sound music = ManagerSound::PlayBackground(Clip("music"));
  // Without this stop, the looping music would play on after the manager was set up again.
  ManagerSound::Init(template_);
  EXPECT_FALSE(Playing(music));
  Frames(1);
  EXPECT_FALSE(music);
}

// --- narration per language ----------------------------------------------------------------

TEST_F(ManagerSoundTest, NarrationPlaysTheClipOfTheChosenLanguage) {
  ASSERT_EQ(ManagerSound::Narrations.size(), 3u);
  EXPECT_EQ(ManagerSound::Narrations[0]->name(), "Narrations/en/bye");

  ManagerUser::ChangeLanguage("es");
  ASSERT_EQ(ManagerSound::Narrations.size(), 3u);
  // The match goes by the last part of the name, so the English clip serves as a key for the
  // Spanish one.
  auto spanish = ManagerSound::FindNarration(Clip("Narrations/en/hello"));
  ASSERT_TRUE(spanish);
  EXPECT_EQ(spanish->name(), "Narrations/es/hello");

  // Named by the English clip, heard in Spanish: 0.75 s, not 0.5 s.
  Sound hello = ManagerSound::PlayNarration(Clip("Narrations/en/hello"));
  ASSERT_TRUE(hello);
  EXPECT_EQ(NameOf(hello), "Narrations/es/hello");
  // The length separates the two recordings: 45 frames are 0.75 s, where the English one would be
  // gone after 30.
  EXPECT_EQ(FramesUntilGone(hello), 45);

  // An unknown code changes nothing.
  ManagerUser::ChangeLanguage("xx");
  // The Spanish clips stay loaded. A refused code must not empty the list or fall back to English.
  ASSERT_EQ(ManagerSound::Narrations.size(), 3u);
  EXPECT_EQ(ManagerSound::Narrations[0]->name(), "Narrations/es/bye");
}

TEST_F(ManagerSoundTest, InitLoadsTheRecordsLanguageAndAnEmptyFolderIsLogged) {
  // Written straight into the record, without ChangeLanguage, so the Spanish clips can come only
  // from Init reading it.
  ManagerUser::UserInfo.Language = "es";
  ManagerSound::Init(template_);
  ASSERT_FALSE(ManagerSound::Narrations.empty());
  EXPECT_EQ(ManagerSound::Narrations.front()->name(), "Narrations/es/bye");

  ManagerSound::LoadNarrations("pl");
  // The old language's clips are dropped even though nothing replaces them, so a narration then
  // fails with an error and is not spoken in the wrong language.
  EXPECT_TRUE(ManagerSound::Narrations.empty());
  EXPECT_TRUE(Logged("ManagerSound error: no narration clips in Narrations/pl."));
  EXPECT_FALSE(ManagerSound::PlayNarration(Clip("Narrations/en/hello")));
  EXPECT_TRUE(Logged("ManagerSound error: clip is NULL."));

  // Loaded again so that the unload has something to clear.
  ManagerSound::LoadNarrations("es");
  ManagerSound::UnloadNarrations();
  EXPECT_TRUE(ManagerSound::Narrations.empty());
}

}  // namespace

// --- ducking under narration -------------------------------------------------------------

TEST(ManagerSoundDuckGain, TheFullDipIsTenDecibelsOnMusicAndLessOnEffects) {
  // DUCK is static and runs from 0, no dip, to 1, the full dip. It is set by hand here and put
  // back to 0 at the end, or later tests could start ducked.
  ManagerSound::DUCK = 1;
  // 20 * log10 turns a gain into decibels, so -10 means a gain of about 0.316.
  EXPECT_NEAR(20 * std::log10(ManagerSound::DuckGain(ManagerSound::TYPE_BACKGROUND)), -10, 1e-3);
  const float effects = 20 * std::log10(ManagerSound::DuckGain(ManagerSound::TYPE_EFFECT));
  EXPECT_LT(effects, -3);
  EXPECT_GT(effects, -10);
  EXPECT_FLOAT_EQ(ManagerSound::DuckGain(ManagerSound::TYPE_NARRATION), 1) << "speech itself never ducks";
  ManagerSound::DUCK = 0;
}

TEST_F(ManagerSoundTest, MusicAndEffectsDuckWithinASixthOfASecondOfSpeechAndComeBackInHalfASecond) {
  Sound music = ManagerSound::PlayBackground(Clip("music"));
  // Looped and on a channel of its own, so it is still there to measure after the speech has
  // ended.
  Sound pop   = ManagerSound::PlaySound(Clip("pop"), true, 3, ManagerSound::FLAG_PRIORITY_HIGH, ManagerSound::TYPE_EFFECT);
  Frames(5);
  ASSERT_FLOAT_EQ(music->volume(), 1) << "no narration yet";
  ASSERT_FLOAT_EQ(pop->volume(), 1);

  Sound hello = ManagerSound::PlayNarration(Clip("Narrations/en/hello"));  // 0.5 s
  Frames(9);                                                                // 0.15 s
  // The full dip is reached within 9 frames, under the 10 that make a sixth of a second.
  EXPECT_NEAR(20 * std::log10(music->volume()), -10, 0.1);
  EXPECT_NEAR(pop->volume(), ManagerSound::DuckGain(ManagerSound::TYPE_EFFECT), 1e-6);
  EXPECT_LT(pop->volume(), 1);
  EXPECT_GT(pop->volume(), music->volume()) << "effects dip less than music";
  EXPECT_FLOAT_EQ(hello->volume(), 1);

  ASSERT_GT(FramesUntilGone(hello), 0);
  Frames(15);  // a quarter of a second after the speech: half way back
  // The way back is even in decibels, not in gain: halfway is -5 dB, a gain of about 0.56. A
  // straight line in gain would give about 0.66, or -3.6 dB, and miss the tolerance.
  EXPECT_NEAR(20 * std::log10(music->volume()), -5, 0.4);
  // 15 + 16 frames are just past the half second that the return takes.
  Frames(16);
  EXPECT_FLOAT_EQ(music->volume(), 1) << "back to full half a second after the speech";
  EXPECT_FLOAT_EQ(pop->volume(), 1);
}

TEST_F(ManagerSoundTest, MusicStartedDuringSpeechStartsDuckedAndMutedMusicStaysSilent) {
  ManagerSound::PlayNarration(Clip("Narrations/en/hello"));
  // Ten frames bring the dip to its full depth with 20 frames of speech left. The music started
  // next must take that depth at once, without a loud first moment.
  Frames(10);
  Sound music = ManagerSound::PlayBackground(Clip("music"));
  EXPECT_NEAR(20 * std::log10(music->volume()), -10, 0.1);
  ManagerSound::Mute();
  // Hello ends halfway through these frames and the volumes then rise for about 20 more, so the
  // muted music goes through many volume updates and must stay at 0 in them.
  Frames(40);
  EXPECT_FLOAT_EQ(music->volume(), 0) << "the way back from the dip must not unmute the music";
  // Mute is a toggle on static state, so this second call leaves the manager unmuted.
  ManagerSound::Mute();
}
