// Tests of the event queue: order, the merging of changes, the capacity
// and the reset.
#include <gtest/gtest.h>

#include <vector>

#include "sixteen/events.h"

namespace sixteen {
namespace {

// Taking the events empties the queue, so the table test below can run case after case without a
// reset between them.
std::vector<Event> Drain() {
  std::vector<Event> out;
  Event event;
  while (TakeEvent(event)) out.push_back(event);
  return out;
}

class EventQueueTest : public ::testing::Test {
 protected:
  // Posting and taking name no queue object: the tests share one queue, and events left by one
  // would turn up in the next.
  void SetUp() override { ResetEvents(); }
  void TearDown() override { ResetEvents(); }
};

TEST_F(EventQueueTest, EventsComeOutInTheOrderPosted) {
  struct Case {
    const char* what;
    std::vector<Event> posted;
    std::vector<Event> taken;
  };
  const Case cases[] = {
      {"nothing posted", {}, {}},
      {"changes of two widgets stay apart",
       {{1, EventKind::Changed, 3}, {2, EventKind::Changed, 4}, {1, EventKind::Changed, 5}},
       {{1, EventKind::Changed, 3}, {2, EventKind::Changed, 4}, {1, EventKind::Changed, 5}}},
      {"a change following one of the same widget replaces it",
       {{1, EventKind::Changed, 3}, {1, EventKind::Changed, 4}, {1, EventKind::Changed, 9}},
       {{1, EventKind::Changed, 9}}},
      {"an entry between two changes keeps both",
       {{1, EventKind::Changed, 3}, {1, EventKind::Entered, 3}, {1, EventKind::Changed, 4}},
       {{1, EventKind::Changed, 3}, {1, EventKind::Entered, 3}, {1, EventKind::Changed, 4}}},
      {"entries and activations are never merged",
       {{1, EventKind::Entered, 3}, {1, EventKind::Entered, 3}, {1, EventKind::Activated, 0},
        {1, EventKind::Activated, 0}},
       {{1, EventKind::Entered, 3}, {1, EventKind::Entered, 3}, {1, EventKind::Activated, 0},
        {1, EventKind::Activated, 0}}},
  };
  for (const Case& c : cases) {
    // Everything is posted before anything is taken, because a change can only replace one still
    // waiting: values 3, 4 and 9 come out as a single 9.
    for (const Event& e : c.posted) PostEvent(e);
    EXPECT_EQ(Drain(), c.taken) << c.what;
  }
}

TEST_F(EventQueueTest, AsManyEventsAsAPressPostsWaitInOrderAndNoneIsLost) {
  // Well past the 64 an earlier queue held, taken from and added to as it fills.
  constexpr int POSTED = 5000;
  for (int i = 0; i < POSTED; ++i) PostEvent({static_cast<WidgetId>(i + 1), EventKind::Entered, 0});
  Event first;
  ASSERT_TRUE(TakeEvent(first));
  EXPECT_EQ(first.id, 1);
  PostEvent({POSTED + 1, EventKind::Entered, 0});
  const std::vector<Event> rest = Drain();
  ASSERT_EQ(rest.size(), static_cast<std::size_t>(POSTED));
  for (std::size_t i = 0; i < rest.size(); ++i) {
    if (rest[i].id != static_cast<WidgetId>(i + 2)) {
      ADD_FAILURE() << "event " << i << " has id " << rest[i].id << ", expected " << i + 2;
      break;
    }
  }
}

TEST_F(EventQueueTest, AResetDropsWhatWaits) {
  PostEvent({1, EventKind::Changed, 2});
  ResetEvents();
  EXPECT_TRUE(Drain().empty());
  // Same widget and kind as the dropped change, so it would be lost if it were merged into that
  // one.
  PostEvent({1, EventKind::Changed, 3});
  EXPECT_EQ(Drain(), (std::vector<Event>{{1, EventKind::Changed, 3}})) << "a change after a reset merges with nothing";
}

}  // namespace
}  // namespace sixteen
