// What a driven program's dump lists under "open": the pull-downs and
// boxes up, for the tests that press their parts by id.
#pragma once

#include <nlohmann/json.hpp>

#include <vector>

#include "sixteen/testing.h"

namespace sixteen::testing {

// Null while nothing is open.
inline nlohmann::json OpenOverlays(const Driver& form) {
  const nlohmann::json dump = nlohmann::json::parse(form.StateDump());
  return dump.contains("open") ? dump.at("open") : nlohmann::json();
}

// The ids of one overlay's parts, in its order.
inline std::vector<int> PartIds(const nlohmann::json& overlay) {
  std::vector<int> ids;
  for (const auto& part : overlay.at("parts")) ids.push_back(part.at("id").get<int>());
  return ids;
}

}  // namespace sixteen::testing
