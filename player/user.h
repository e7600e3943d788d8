// The player record and its per-game entry: everything remembered between runs.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// One game's entry: its best score, how many times it was finished and when it last was.
struct Score {
  std::string  level;        // the game's scene name
  std::int32_t score   = 0;  // best score reached
  std::int32_t counter = 0;  // completions, from 1
  std::int64_t lastPlayed = 0;  // the last completion, seconds since 1970 (UTC); 0: not known

  Score() = default;
  Score(std::string game, std::int32_t score, std::int32_t counter)
      : level(std::move(game)), score(score), counter(counter) {}
  bool operator==(const Score&) const = default;
};

// The one player record, saved whole after every change.
struct User {
  std::string               Name            = " ";   // printed only
  std::string               Language        = "en";  // one of Main::Languages
  std::int32_t              Money           = 0;     // tickets as last saved (ManagerMoney is live)
  std::vector<Score>        Scores;                  // one per game completed, in order of first completion
  std::vector<std::int32_t> Items;                   // collected card ids, in order, no duplicates
  bool                      FirstTime       = true;  // the menu's first-visit narration is due
  bool                      FirstTimeVarrow = true;  // the same for each host's card page
  bool                      FirstTimePimsy  = true;
  bool                      FirstTimeGandle = true;
  bool                      Muted           = false; // the drop-down's sound toggle is off
  bool                      Advertisment    = true;  // interstitials may be shown

  bool operator==(const User&) const = default;
};
