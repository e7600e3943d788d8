/*
 * Pins how Event treats handlers that change the subscription list from inside a running Invoke.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/event.h"

using engine::Event;
using engine::Subscription;

TEST(Events, HandlersRunInSubscriptionOrderAndCanUnsubscribeWhileRunning) {
  Event<int> ev;
  std::vector<int> seen;
  Subscription second = 0;
  ev.Subscribe([&](int v) { seen.push_back(v * 1); });
  second = ev.Subscribe([&](int v) {
    seen.push_back(v * 2);
    ev.Unsubscribe(second);
  });
  ev.Subscribe([&](int v) {
    seen.push_back(v * 3);
    ev.Subscribe([&](int w) { seen.push_back(w * 4); });  // joins from the next Invoke
  });
  ev.Invoke(1);
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
  seen.clear();
  ev.Invoke(10);
  EXPECT_EQ(seen, (std::vector<int>{10, 30, 40}));
  // The second handler removed itself, and each of the two Invokes added one w * 4 handler, so 3 -
  // 1 + 2 = 4 remain.
  EXPECT_EQ(ev.Count(), 4u);
}
