// What the hosts for people (the window and the web page) share as
// machines: the real time of day, asked for after the events that came
// have been taken in, so that a program waiting on the clock still sees
// its input.
#pragma once

#include <cstdint>
#include <limits>

#include "sixteen/machine.h"

namespace sixteen {

// Seconds since local midnight now, from the system's clock.
double WallClockTimeOfDay();

// For a query with no time of its own by which it must end.
inline constexpr double NOTHING_DUE = std::numeric_limits<double>::infinity();

class RealTimeHost : public Machine {
 public:
  double TimeOfDay() override;
  // A wait on the clock is woken by its next tick.
  uint8_t TickByte() override;

 protected:
  // Sets the clock to the wall clock's time of day, once the host runs.
  void StartClock();
  // Host seconds from now until the clock shows the time of day given
  // (which may lie past midnight); 0 for one just gone.
  double SecondsUntil(double timeOfDay) const;
  // When a wait for input that finds nothing new must end, in host
  // seconds: what the query says is due, and what the event loop said is
  // (sixteen/machine.h); outside its own questions, idleWait from now.
  double InputWaitEnd(double due, double idleWait) const;
  // Seconds since the host started, from its own counter.
  virtual double Seconds() const = 0;
  // Every query of the machine: the events that came are taken in. A host
  // that finds nothing new may wait for the next event, but not past due
  // (host seconds).
  virtual void Query(double due) = 0;

 private:
  // The time of day now.
  double ClockNow() const;

  double startTimeOfDay_ = 0.0;  // the time of day when the clock started
  double startSeconds_ = 0.0;    // Seconds() then
};

}  // namespace sixteen
