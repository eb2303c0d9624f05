// The event loop run until its machine asks it to end, with every event
// the reaction heard, in order.
#pragma once

#include <vector>

#include "sixteen/sixteen.h"

namespace sixteen::testing {

inline std::vector<Event> HeardEvents() {
  std::vector<Event> heard;
  RunEventLoop([&heard](const Event& event) {
    heard.push_back(event);
    return false;
  });
  return heard;
}

}  // namespace sixteen::testing
