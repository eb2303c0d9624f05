// The closes a host's user asks for, and the program's answers.
#include "hosts/shared/input/close_requests.h"

#include "sixteen/machine.h"

namespace sixteen {

bool QuitsAt(CloseOutcome outcome) {
  if (outcome == CloseOutcome::End) EndProgram(0, "closed");
  return outcome == CloseOutcome::Quit;
}

void CloseRequests::SetHeard(bool heard) {
  heard_ = heard;
  if (!heard_ && waiting_) quit_ = true;
}

CloseOutcome CloseRequests::Asked(double seconds) {
  // A program that agreed to end and still runs is finishing its files;
  // a user who closes again does not wait for them.
  if (accepted_) return CloseOutcome::End;
  if (quit_ || !heard_) {
    quit_ = true;
    return CloseOutcome::Quit;
  }
  if (asked_) return seconds - askedAt_ >= CLOSE_ANSWER_SECONDS ? CloseOutcome::End : CloseOutcome::Wait;
  asked_ = waiting_ = true;
  askedAt_ = seconds;
  return CloseOutcome::Wait;
}

bool CloseRequests::Take() {
  if (!waiting_) return false;
  waiting_ = false;
  return true;
}

void CloseRequests::Answered(bool ends) {
  asked_ = waiting_ = false;
  if (ends) quit_ = accepted_ = true;
}

}  // namespace sixteen
