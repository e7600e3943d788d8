// The mix's last stage: quiet sums pass through (less the headroom), loud ones bend under full
// scale and keep their order, however many sounds land at once.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/audio/audio_mix.h"

namespace {

using namespace engine::detail;

TEST(SoftLimit, QuietSamplesLoseOnlyTheHeadroomAndLoudOnesStayUnderTheCeiling) {
  std::vector<float> s = {0.0f, 0.25f, -0.5f, 0.7f, 1.0f, -1.0f, 2.0f, 4.0f, -8.0f, 100.0f};
  const std::vector<float> in = s;
  SoftLimit(s.data(), s.size());
  EXPECT_FLOAT_EQ(s[0], 0);
  EXPECT_FLOAT_EQ(s[1], 0.25f * kMixHeadroom);
  EXPECT_FLOAT_EQ(s[2], -0.5f * kMixHeadroom);
  for (std::size_t i = 0; i < s.size(); ++i) {
    EXPECT_LT(std::fabs(s[i]), kLimitCeil + 1e-6f) << "input " << in[i];
    EXPECT_EQ(s[i] < 0, in[i] < 0) << "input " << in[i];
  }
  // Louder in, louder (or as loud) out: no fold-over that would sound like a crackle.
  EXPECT_LT(s[3], s[4]);
  EXPECT_LT(s[4], s[6]);
  EXPECT_LE(s[6], s[7]);
  EXPECT_LE(s[7], s[9]);
  EXPECT_GT(s[4], 0.7f) << "a full-scale peak is still loud";
}

}  // namespace
