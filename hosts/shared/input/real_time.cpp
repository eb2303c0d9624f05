// The real time of day for the hosts for people.
#include "hosts/shared/input/real_time.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>

namespace sixteen {

double WallClockTimeOfDay() {
  using namespace std::chrono;
  const system_clock::time_point now = system_clock::now();
  const std::time_t seconds = system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&seconds, &local);
  const double fraction =
      std::clamp(duration<double>(now - system_clock::from_time_t(seconds)).count(), 0.0, 0.999999);
  return local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + fraction;
}

double RealTimeHost::TimeOfDay() {
  Query(NOTHING_DUE);
  return ClockNow();
}

uint8_t RealTimeHost::TickByte() {
  const double now = ClockNow();
  const double nextTick = (std::floor(now * TICKS_PER_SECOND) + 1.0) / TICKS_PER_SECOND;
  Query(Seconds() + (nextTick - now));
  return TickByteAt(ClockNow());
}

void RealTimeHost::StartClock() {
  startTimeOfDay_ = WallClockTimeOfDay();
  startSeconds_ = Seconds();
}

double RealTimeHost::SecondsUntil(double timeOfDay) const {
  double ahead = std::fmod(timeOfDay - ClockNow(), SECONDS_PER_DAY);
  if (ahead < 0) ahead += SECONDS_PER_DAY;
  // Half a day ahead is taken for a moment gone, and comes at once.
  return ahead > SECONDS_PER_DAY / 2 ? 0.0 : ahead;
}

double RealTimeHost::InputWaitEnd(double due, double idleWait) const {
  const double now = Seconds();
  double wakeAt = NOTHING_DUE;
  if (!InputWaitUntil(wakeAt)) return std::min(due, now + idleWait);
  return wakeAt == NOTHING_DUE ? due : std::min(due, now + SecondsUntil(wakeAt));
}

double RealTimeHost::ClockNow() const {
  return std::fmod(startTimeOfDay_ + Seconds() - startSeconds_, SECONDS_PER_DAY);
}

}  // namespace sixteen
