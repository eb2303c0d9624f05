// The installed kinds table and the always-on invariant check.
#include "core/kinds.h"

#include <cstdio>
#include <cstdlib>

#include "core/expect.h"

namespace sixteen {

namespace {

struct KindsState {
  // Indexed by code; empty until the toolkit installs its table, and
  // KindOf answers an empty entry with NO_KIND.
  std::array<const KindOperations*, KIND_CODES> operations{};
};
KindsState state;

}  // namespace

constinit const KindOperations NO_KIND{};

void BrokenRule(const char* file, int line, const char* rule) {
  std::fprintf(stderr, "%s:%d: broken rule: %s\n", file, line, rule);
  std::abort();
}

void InstallKindTable(const KindTable& table) {
  SIXTEEN_EXPECT(LinesInCodeOrder(table), "the kinds table has every code's line, in code order");
  for (std::size_t code = 0; code < table.size(); ++code) {
    const KindLine& line = table[code];
    SIXTEEN_EXPECT(line.operations != nullptr, "every line of the kinds table has a record");
    SIXTEEN_EXPECT(line.operations->kind == line.kind, "a kind's line holds that kind's record");
    state.operations[code] = line.operations;
  }
}

const KindOperations& KindOf(WidgetKind kind) {
  const auto code = static_cast<std::size_t>(kind);
  if (code >= state.operations.size() || state.operations[code] == nullptr) return NO_KIND;
  return *state.operations[code];
}

}  // namespace sixteen
