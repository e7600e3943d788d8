// Playing "Piano" through real frames and taps: the wait for the start button, right, early
// and wrong keys, missed notes, a won song with its reward playback up to the finish screen, a
// lost song with its lose screen and the next song, and free play when no song can be read.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/game_object.h"
#include "engine/animation/animator.h"
#include "engine/ui/image.h"
#include "level/progress_bar.h"
#include "player/wallet.h"
#include "tests/games/piano/piano_fixture.h"

namespace {

using Piano::Controller;

// Drives the controller from the outside and checks the effects of each tap. Play() loads the
// scene, and most tests then swap in a song of known notes with GiveSong, whose restart must come
// before the tap on StartButton. From there UntilANoteFalls waits for a note, LowestAt sets its
// height and a tap on a key judges it. The outcome is read from the controller's score and active
// notes, the log, the live effects and the counted level events. A counter sees only the raises
// after its Count call, so where that call stands matters.
class PianoPlay : public PianoFixture {};

TEST_F(PianoPlay, NothingFallsBeforeTheStartButtonWhichStopsTheInstruction) {
  Controller* game = Play();
  ASSERT_NE(game, nullptr);
  // The song is already chosen while the button waits, so the four seconds below show that the
  // notes are held back, not that a song is lacking.
  EXPECT_TRUE(Logged("Playing song: "));
  EXPECT_FALSE(ManagerSound::NarrationsL.empty()) << "the instruction is spoken at the start";
  Advance(4);
  EXPECT_TRUE(game->activeNotes.empty());
  EXPECT_FALSE(Logged("Creating note with id:  "));

  Tap("StartButton");
  EXPECT_TRUE(ManagerSound::NarrationsL.empty()) << "pressing start stops the instruction";
  EXPECT_TRUE(Sounding("start"));
  EXPECT_EQ(Active("StartButton"), nullptr) << "the button goes once pressed";
  // The short limit is part of the check: the first note has to appear within 0.2 s of the press.
  UntilANoteFalls(*game, 0.2);
  ASSERT_EQ(game->activeNotes.size(), 1u);
  const Piano::Note* first = game->activeNotes.front().Get();
  const auto&        song  = game->songsHolder.songs[std::size_t(game->songIndex)];
  // Songs number their notes from 1 and keys count from 0, so a 3 in a song belongs to PianoKey2.
  EXPECT_EQ(first->id, song.notes[0] - 1);
  EXPECT_NEAR(first->transform().position().x, game->keyPositions[std::size_t(first->id)].x, 1e-4);
  EXPECT_NEAR(game->fallTime(), 2.35, 0.01) << "3.76 world units at 1.6 a second";
}

TEST_F(PianoPlay, AKeyWithNoNoteOrNotTheLowestNoteIsWrongAndSilent) {
  Controller* game = Play();
  ASSERT_NE(game, nullptr);
  auto wrong = Count(Level::OnAnswerWrong);
  // The start button has not been pressed yet, so no note is falling and the tap has nothing to
  // match.
  Tap(KeyName(3));
  EXPECT_EQ(*wrong, 1);
  EXPECT_TRUE(Logged("WRONG!"));
  EXPECT_TRUE(Sounding("wrongAnswer"));
  EXPECT_FALSE(Sounding("key3"));

  GiveSong(*game, {2, 5}, {1, 1});  // keys 1 and 4
  Tap("StartButton");
  UntilANoteFalls(*game);
  // 1.2 s is past the one beat that parts the two notes but short of the 2.35 s fall, so both are
  // in the air and key 1's note is still the lowest.
  Advance(1.2);  // the second note falls above the first
  ASSERT_EQ(game->activeNotes.size(), 2u);
  Tap(KeyName(4));  // the later note's key
  // The counter still holds the tap made before the song, so this second wrong answer brings it to
  // 2.
  EXPECT_EQ(*wrong, 2);
  EXPECT_FALSE(Sounding("key4"));
  EXPECT_EQ(game->activeNotes.size(), 2u);
  EXPECT_EQ(game->_score, 0);
}

TEST_F(PianoPlay, AHitScoresByItsDistanceFromTheKeysAndATooSoonOneLeavesTheNote) {
  struct Case {
    float       distance;  // world units above the key line
    const char* line;
    float       share;  // of scorePerNote
    bool        stays;
  };
  // The case that leaves its note comes first, so no earlier hit in this test can have logged
  // "Note played" when its absence is checked.
  for (const Case& c : {Case{1.5f, "Too soon!", 0, true}, Case{0.8f, "Not bad!", 0.5f, false},
                        Case{0.2f, "Well done!", 1, false}}) {
    SCOPED_TRACE(c.line);
    Controller* game = Play();
    ASSERT_NE(game, nullptr);
    // Ten equal notes make key 2 right whichever note is lowest, and give 5 / 10 = 0.5 a note: the
    // three cases score 0, 0.25 and 0.5.
    GiveSong(*game, {3, 3, 3, 3, 3, 3, 3, 3, 3, 3}, std::vector<float>(10, 1));
    Tap("StartButton");
    UntilANoteFalls(*game);
    auto wrong = Count(Level::OnAnswerWrong);
    ASSERT_NE(LowestAt(*game, c.distance), nullptr);
    // Read before the tap, because a burst is recognised by the growth of the particle count.
    const int stars = Wallet::instance->starsPS->particleCount();
    Tap(KeyName(2));
    EXPECT_TRUE(Logged(c.line));
    EXPECT_TRUE(Sounding("key2")) << "the right key sounds, even too soon";
    EXPECT_FLOAT_EQ(game->_score, game->scorePerNote * c.share);
    EXPECT_FLOAT_EQ(game->scorePerNote, 0.5f) << "5 / 10 notes";
    EXPECT_EQ(game->activeNotes.size(), c.stays ? 1u : 0u);
    EXPECT_EQ(*wrong, c.stays ? 1 : 0);
    EXPECT_EQ(Logged("Note played"), !c.stays);
    EXPECT_EQ(Wallet::instance->starsPS->particleCount() > stars, !c.stays) << "stars burst on a hit";
  }
}

TEST_F(PianoPlay, AMissedNoteDisappearsBelowTheKeysWithoutAPenalty) {
  Controller* game = Play();
  ASSERT_NE(game, nullptr);
  // The first beat lasts 4, longer than the 2.35 s fall, so the second note cannot appear before
  // the first is gone and the list can be seen empty.
  GiveSong(*game, {1, 1, 1, 1, 1, 1}, {4, 1, 1, 1, 1, 1});
  Tap("StartButton");
  UntilANoteFalls(*game);
  auto wrong = Count(Level::OnAnswerWrong);
  // Stops 0.1 s before the note reaches the keys; the 0.2 s that follow carry it across.
  Advance(game->fallTime() - 0.1);
  ASSERT_EQ(game->activeNotes.size(), 1u);
  Advance(0.2);
  EXPECT_TRUE(game->activeNotes.empty());
  EXPECT_EQ(*wrong, 0);
  EXPECT_EQ(game->_score, 0);
  // The note's object must be gone from the scene too, not just its entry in the list.
  EXPECT_EQ(engine::GameObject::Find("Note"), nullptr);
}

TEST_F(PianoPlay, FourPerfectHitsOfTwentyWinThePianoPlaysTheSongBackLockedAndAReplayStartsAfresh) {
  Controller* game = Play();
  ASSERT_NE(game, nullptr);
  // Twenty notes are worth 5 / 20 = 0.25 each, so four full hits reach exactly 1, a full bar.
  GiveSong(*game, std::vector<int>(20, 5), std::vector<float>(20, 1));
  EXPECT_FLOAT_EQ(game->scorePerNote, 0.25f);
  Tap("StartButton");
  auto good = Count(Level::OnAnswerGood);
  auto end  = Count(Level::OnEnd);
  for (int hit = 0; hit < 4; ++hit) {
    // A hit empties the list, so each round waits about a beat for the next note; LowestAt then
    // brings it down at once instead of letting it fall.
    UntilANoteFalls(*game);
    LowestAt(*game, 0.1f);
    Tap(KeyName(4));
  }
  EXPECT_FLOAT_EQ(game->_score, 1);
  // The other sixteen notes fall unplayed; the song is over when the last reaches the keys.
  const std::size_t warningsBefore = Warnings().size();
  // Sixteen beats and the last fall take under 20 s, so the 30 s limit ends the loop only if the
  // win never comes.
  for (int frame = 0; frame < 60 * 30 && *good == 0; ++frame) Frames(1);
  ASSERT_EQ(*good, 1) << "a full bar is a right answer";
  for (auto& key : game->keys) EXPECT_TRUE(key->locked);
  auto wrong = Count(Level::OnAnswerWrong);
  Tap(KeyName(0));
  EXPECT_EQ(*wrong, 0) << "locked keys do nothing";

  // Twenty beats at playSongNegraDuration, after a 0.2 s lead.
  const double playback = 0.2 + 20 * game->playSongNegraDuration;
  // Stops short of the computed end and then steps 0.4 s, so OnEnd has to come inside that window,
  // neither early nor late.
  Advance(playback - 0.3);
  EXPECT_EQ(*end, 0);
  // Every note of the song is a 5, which is key 4, so this key is still moving near the end of the
  // playback.
  EXPECT_TRUE(game->keys[4]->anim->IsInState(Piano::Key::kAnimState));
  Advance(0.4);
  EXPECT_EQ(*end, 1);
  Advance(1);
  EXPECT_NE(engine::GameObject::Find("FinishScreen"), nullptr);
  const auto warnings = Warnings();
  // Starts at the count taken before the song ended, so warnings from loading the scene don't fail
  // the test, while each later one is reported by itself.
  for (std::size_t i = warningsBefore; i < warnings.size(); ++i) ADD_FAILURE() << "warning: " << warnings[i];

  // The finish screen's replay: a new song at once, from an empty bar, on live keys.
  game->Restart();
  EXPECT_TRUE(Logged("Restarting game..."));
  EXPECT_EQ(game->_score, 0);
  for (auto& key : game->keys) EXPECT_FALSE(key->locked);
  UntilANoteFalls(*game, 0.2);
  EXPECT_EQ(game->activeNotes.size(), 1u);
}

TEST_F(PianoPlay, ALostSongShowsTheLoseScreenThenANewSongAtOnceFromZero) {
  Controller* game = Play();
  ASSERT_NE(game, nullptr);
  // Five notes are worth 1 each, so the "Not bad!" hit below earns 0.5.
  GiveSong(*game, {1, 2, 3, 4, 5}, {1, 1, 1, 1, 1});
  Tap("StartButton");
  UntilANoteFalls(*game);
  LowestAt(*game, 0.8f);
  Tap(KeyName(0));  // one early hit of five: half a bar
  ASSERT_FLOAT_EQ(game->_score, 0.5f);
  auto good = Count(Level::OnAnswerGood);
  engine::GameObject* lose = game->loseScreen.Get();
  ASSERT_NE(lose, nullptr);
  // The other four notes fall unplayed; the wait ends on the frame the lose screen opens, which
  // the timing below counts from.
  for (int frame = 0; frame < 60 * 10 && !lose->activeSelf(); ++frame) Frames(1);
  ASSERT_TRUE(lose->activeSelf());
  EXPECT_EQ(*good, 0);
  EXPECT_TRUE(Sounding("sadTrumpet"));
  // 2.9 s and then 0.2 s more bracket the 3 s the lose screen stays up.
  Advance(2.9);
  EXPECT_TRUE(lose->activeSelf());
  Advance(0.2);
  EXPECT_FALSE(lose->activeSelf());
  EXPECT_TRUE(Logged("Restarting game..."));
  EXPECT_EQ(game->_score, 0) << "a new song starts from an empty bar";
  // The list still holds just the test's five-note song, so the new draw gives 5 / 5 = 1 again.
  EXPECT_FLOAT_EQ(game->scorePerNote, 1);
  EXPECT_FALSE(game->keys[0]->locked);
  UntilANoteFalls(*game, 0.2);
  EXPECT_EQ(game->activeNotes.size(), 1u) << "no start button the second time";
  // Gives the bar time to follow the score down to zero; the new note needs 2.35 s to land, so
  // nothing else changes meanwhile.
  Advance(0.6);
  EXPECT_FLOAT_EQ(game->progressBar->contentMask->fillAmount, 0);
}

TEST_F(PianoPlay, WithNoPlayableSongTheKeysOnlySound) {
  // Registers the scene again under the same name, so that the path is changed once BuildScene has
  // made the controller but before it reads its songs.
  engine::SceneManager::Register(Piano::kScene, [](engine::Scene& scene) {
    Piano::BuildScene(scene);
    engine::GameObject::Find("PianoController")->GetComponent<Controller>()->songsResource = "games/piano/none";
  });
  Controller* game = Play();
  ASSERT_NE(game, nullptr);
  EXPECT_TRUE(game->freeMode);
  EXPECT_TRUE(Logged("Missing") || Logged("is missing"));
  EXPECT_TRUE(Logged("free play"));
  EXPECT_EQ(Active("StartButton"), nullptr);
  auto wrong = Count(Level::OnAnswerWrong);
  Tap(KeyName(6));
  EXPECT_TRUE(Sounding("key6"));
  EXPECT_EQ(*wrong, 0);
  // Twice the fall time and more, with no note appearing.
  Advance(5);
  EXPECT_TRUE(game->activeNotes.empty());
}

}  // namespace
