// Invariants of the toolkit's own code that guard memory. They stay in
// every build: an assert would vanish under NDEBUG, in the build people run.
#pragma once

namespace sixteen {

// Prints "file:line: broken rule: RULE" to stderr and aborts.
[[noreturn]] void BrokenRule(const char* file, int line, const char* rule);

}  // namespace sixteen

#define SIXTEEN_EXPECT(condition, rule) \
  ((condition) ? static_cast<void>(0) : ::sixteen::BrokenRule(__FILE__, __LINE__, rule))
