// The photo safari through real frames: when animals come out and for how long, which animal
// comes, where, and what a tap on it does; the album, the end and a restart.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "engine/input/pointer_router.h"
#include "engine/skeleton/animation_state.h"
#include "engine/skeleton/skeleton_data.h"
#include "engine/skeleton/skeleton_graphic.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "games/safari/foto.h"
#include "player/wallet.h"
#include "tests/games/safari/safari_fixture.h"

namespace {

class SafariPlay : public SafariFixture {};

constexpr double kFrame = 1.0 / 60;

// The appearances while each target is hunted come 2.0, 1.9, 1.8, 1.7, 1.6 s apart, each animal
// out for 1.85, 1.7, 1.55, 1.4, 1.25 s; the first comes 2 s after the start. Five photos fill
// the album in order and end the level.
TEST_F(SafariPlay, AppearancesComeFasterWithEachTargetUntilTheAlbumIsFull) {
  Safari::Controller* game = Play();
  ASSERT_NE(game, nullptr);
  auto good = Count(Level::OnAnswerGood);
  auto end  = Count(Level::OnEnd);
  while (appearances_.empty() && engine::Time::time() - startedAt_ < 3) Step();
  ASSERT_FALSE(appearances_.empty());
  EXPECT_NEAR(appearances_[0].time - startedAt_, 2.0, 1.5 * kFrame) << "the first appearance";
  EXPECT_TRUE(Logged(std::string("Safari: target ") + game->NameOf(game->currentTarget)));

  const double intervals[] = {2.0, 1.9, 1.8, 1.7, 1.6};
  const double out[]       = {1.85, 1.7, 1.55, 1.4, 1.25};
  std::vector<int> photographed;
  for (int t = 0; t < 5; ++t) {
    SCOPED_TRACE("target " + std::to_string(t + 1) + ": " + game->NameOf(game->currentTarget));
    EXPECT_NEAR(game->spotFreqTime, intervals[t], 1e-4);
    EXPECT_NEAR(game->spotStartTime, out[t], 1e-4);
    // Two whole intervals of this target, then its photo.
    const std::size_t from = appearances_.size();
    while (appearances_.size() < from + 3) Step();
    for (std::size_t i = from + 1; i < from + 3; ++i)
      EXPECT_NEAR(appearances_[i].time - appearances_[i - 1].time, intervals[t], 1.5 * kFrame);
    const int target = game->currentTarget;
    ASSERT_TRUE(PhotographTarget());
    photographed.push_back(target);
    EXPECT_EQ(game->currentLevel, t + 1);
    EXPECT_EQ(*good, t + 1);
    if (t < 4) {
      EXPECT_NE(game->currentTarget, target) << "a new target at once";
    }
  }
  EXPECT_TRUE(game->gameFinished);
  EXPECT_EQ(*end, 1);
  // The last animal is still out and still the target: a second tap must not end the game again.
  const int last = OutAt(photographed.back());
  ASSERT_GE(last, 0);
  TapSpot(last);
  EXPECT_EQ(*end, 1);
  EXPECT_EQ(*good, 5);
  EXPECT_EQ(game->currentLevel, 5);
  EXPECT_EQ(game->animalsCaptured, photographed);
  EXPECT_EQ(std::set<int>(photographed.begin(), photographed.end()).size(), 5u) << "no animal photographed twice";
  StepSeconds(Safari::Foto::kFadeTime + 0.1);
  for (int i = 0; i < 5; ++i) {
    Safari::Foto* slot = game->fotosFoto[std::size_t(i)].Get();
    EXPECT_EQ(slot->foto->sprite, game->animals[std::size_t(photographed[std::size_t(i)])].foto) << "slot " << i;
    EXPECT_FLOAT_EQ(slot->canvasGroup->alpha, 1) << "slot " << i;
  }
  const std::size_t seen = appearances_.size();
  StepSeconds(4);
  EXPECT_EQ(appearances_.size(), seen) << "no animal comes out after the end";
  for (const std::string& w : Warnings()) ADD_FAILURE() << "warning: " << w;
}

// Tapping another animal does nothing; tapping the target twice counts once: the second tap
// finds a new target. A photo fades its slot in, clicks, flashes and bursts stars.
TEST_F(SafariPlay, OnlyTheTargetIsPhotographedAndADoubleTapCountsOnce) {
  Safari::Controller* game = Play();
  auto good = Count(Level::OnAnswerGood);
  auto bad  = Count(Level::OnAnswerWrong);
  StepSeconds(2.1);
  // Another animal, tapped while it stands out.
  int other = -1;
  for (int i = 0; i < 60 * 40 && other < 0; ++i) {
    for (auto& s : game->spots)
      if (s->animal != game->currentTarget && FullyOut(*s))
        other = s->index;
    if (other < 0) Step();
  }
  ASSERT_GE(other, 0);
  const int target = game->currentTarget;
  engine::GameObject* otherSpot = Active("Spot" + std::to_string(other));
  engine::GameObject* hit = engine::PointerRouter::ObjectAt(*engine::ObjectLocator::ScreenPointOf(*otherSpot));
  while (hit && hit != otherSpot) hit = hit->parent();  // its pad is a child
  EXPECT_EQ(hit, otherSpot) << "the tap lands on that animal";
  TapSpot(other);
  EXPECT_EQ(game->currentLevel, 0);
  EXPECT_EQ(game->currentTarget, target);
  EXPECT_TRUE(game->animalsCaptured.empty());
  EXPECT_FALSE(Playing("cameraClick")) << "no sound for another animal";

  int k = -1;
  for (int i = 0; i < 60 * 40 && k < 0; ++i)
    if ((k = OutAt(target)) < 0) Step();
  ASSERT_GE(k, 0);
  TapSpot(k);
  TapSpot(k);  // again, at once
  EXPECT_EQ(game->currentLevel, 1);
  EXPECT_EQ(game->animalsCaptured, std::vector<int>{target});
  EXPECT_EQ(*good, 1);
  EXPECT_EQ(*bad, 0);
  EXPECT_TRUE(Playing("cameraClick"));
  auto* flash = engine::GameObject::Find("Flash")->GetComponent<engine::Image>();
  EXPECT_GT(flash->color.a, 0.5f) << "the flash lights up";
  ASSERT_TRUE(Wallet::instance && Wallet::instance->starsPS);
  EXPECT_EQ(Wallet::instance->starsPS->particleCount(), 42) << "one burst of stars";
  Safari::Foto* slot = game->fotosFoto[0].Get();
  EXPECT_GT(slot->canvasGroup->alpha, 0);
  EXPECT_LT(slot->canvasGroup->alpha, 0.2f) << "fading in";
  StepSeconds(0.8);
  EXPECT_FLOAT_EQ(slot->canvasGroup->alpha, 1);
  EXPECT_FLOAT_EQ(flash->color.a, 0) << "and fades";
  EXPECT_FLOAT_EQ(game->fotosFoto[1]->canvasGroup->alpha, 0);
  EXPECT_TRUE(game->spots[std::size_t(k)]->shown) << "the photographed animal hides on its own time";
}

// Quick appearances that fill every spot: an animal goes only to a free spot, an appearance with
// none free is skipped, and the target comes at least once in every maxWrongAnimals + 1.
TEST_F(SafariPlay, TheTargetComesWithinEveryEightAppearancesAndNoSpotTakesTwoAnimals) {
  Safari::Controller* game = Play();
  StepSeconds(2.1);  // the first target is chosen
  game->spotFreqTime  = 0.25f;
  game->spotStartTime = 3;  // out for twelve intervals: the spots fill up
  std::vector<bool> busy(game->spots.size());
  for (int i = 0; i < 60 * 60; ++i) {
    for (std::size_t k = 0; k < busy.size(); ++k) busy[k] = game->spots[k]->shown;
    const std::size_t before = appearances_.size();
    Step();
    for (std::size_t a = before; a < appearances_.size(); ++a)
      EXPECT_FALSE(busy[std::size_t(appearances_[a].spot)]) << "spot " << appearances_[a].spot << " was in use";
  }
  EXPECT_GT(LoggedCount("Safari: every spot is in use; no animal this time"), 10);
  const std::string target = game->NameOf(game->currentTarget);
  ASSERT_GT(appearances_.size(), 100u);
  int run = 0, longest = 0;
  for (const Appearance& a : appearances_) {
    run     = a.animal == target ? 0 : run + 1;
    longest = std::max(longest, run);
  }
  EXPECT_LE(longest, game->maxWrongAnimals) << "at most 7 others in a row";
  EXPECT_EQ(longest, game->maxWrongAnimals) << "and the eighth forced, over so many appearances";
}

// Figures grow to the spot's size times the animal's and mirror once for each flag.
TEST_F(SafariPlay, AFigureTakesItsSpotsSizeAndMirroring) {
  Safari::Controller* game = Play();
  game->StopRoutine(game->routine);  // only the animals this test sends
  std::set<std::pair<bool, bool>> flags;
  for (auto& s : game->spots) {
    for (int a = 0; a < int(game->animals.size()); ++a) {
      const Safari::Animal& kind = game->animals[std::size_t(a)];
      s->ShowAnimal(a, 0.5f);
      StepSeconds(0.4);
      auto* figure = s->graphic.Get();
      EXPECT_FLOAT_EQ(s->transform().localScale().x, s->sizeFactor * kind.sizeFactor) << kind.name;
      EXPECT_EQ(figure->flipX, kind.flipped != s->flipped) << kind.name << " at spot " << s->index;
      ASSERT_NE(figure->state(), nullptr) << kind.name;
      const engine::AnimationData* idle = figure->state()->current(0);
      ASSERT_NE(idle, nullptr) << kind.name << " plays its Idle";
      EXPECT_EQ(idle->name, "Idle");
      EXPECT_GT(idle->bones.size(), 1u) << kind.name << ": more than the body moves";
      flags.insert({kind.flipped, s->flipped});
      StepSeconds(0.5);
      EXPECT_FALSE(s->shown) << kind.name << " has hidden again";
      EXPECT_FALSE(figure->enabled()) << "and takes no taps";
    }
  }
  EXPECT_EQ(flags.size(), 4u) << "every combination of the two flags is met";
}

// A photographed animal is not chosen as a target again while others are left; when every one
// has been photographed a target is still chosen.
TEST_F(SafariPlay, APhotographedAnimalIsNotTheTargetAgainWhileOthersAreLeft) {
  Safari::Controller* game = Play();
  game->iterations = 100;  // Next may choose on and on
  const int animals = int(game->animals.size());
  for (int captured = 0; captured <= animals; ++captured) {
    game->animalsCaptured.clear();
    for (int a = 0; a < captured; ++a) game->animalsCaptured.push_back((a * 3) % animals);
    for (int draw = 0; draw < 30; ++draw) {
      game->Next();
      ASSERT_GE(game->currentTarget, 0);
      if (captured < animals) {
        EXPECT_EQ(std::count(game->animalsCaptured.begin(), game->animalsCaptured.end(), game->currentTarget), 0)
            << game->NameOf(game->currentTarget) << " with " << captured << " photographed";
      }
    }
  }
  EXPECT_FALSE(game->gameFinished);
}

// An album of four slots ends the game after four photos.
TEST_F(SafariPlay, FewerAlbumSlotsThanIterationsEndTheGameWhenTheAlbumIsFull) {
  engine::SceneManager::Register("SafariFour", [](engine::Scene& scene) {
    Safari::BuildScene(scene);
    Safari::Controller* game = Game();
    engine::GameObject::Destroy(&game->fotosFoto.back()->gameObject());
    game->fotosFoto.pop_back();
  });
  Safari::Controller* game = Play("SafariFour");
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(game->iterations, 4);
  EXPECT_TRUE(Logged("Safari: 5 photos asked for, the album holds 4"));
  auto end = Count(Level::OnEnd);
  StepSeconds(2.1);
  for (int i = 0; i < 4; ++i) ASSERT_TRUE(PhotographTarget()) << "photo " << i + 1;
  EXPECT_TRUE(game->gameFinished);
  EXPECT_EQ(*end, 1);
  EXPECT_EQ(game->animalsCaptured.size(), 4u);
}

// A restart in place empties the album and the target, restores the timings and starts the
// appearances again after its delay.
TEST_F(SafariPlay, ARestartBeginsAFreshSafari) {
  Safari::Controller* game = Play();
  StepSeconds(2.1);
  for (int i = 0; i < 2; ++i) ASSERT_TRUE(PhotographTarget());
  StepSeconds(1);
  const int targets = LoggedCount("Safari: target ");
  game->Restart();
  EXPECT_EQ(game->currentLevel, 0);
  EXPECT_TRUE(game->animalsCaptured.empty());
  EXPECT_FLOAT_EQ(game->spotFreqTime, 2.1f);
  EXPECT_FLOAT_EQ(game->spotStartTime, 2);
  EXPECT_FALSE(game->targetImage->enabled()) << "no target until the delay is over";
  for (auto& slot : game->fotosFoto) EXPECT_FLOAT_EQ(slot->canvasGroup->alpha, 0);
  StepSeconds(1.9);
  EXPECT_EQ(LoggedCount("Safari: target "), targets);
  StepSeconds(0.2);
  EXPECT_EQ(LoggedCount("Safari: target "), targets + 1);
  EXPECT_TRUE(game->targetImage->enabled());
  for (int i = 0; i < 5; ++i) ASSERT_TRUE(PhotographTarget()) << "photo " << i + 1;
  EXPECT_TRUE(game->gameFinished) << "five more photos: a whole game";
}

}  // namespace
