// The record of a window session as a script for the headless host,
// written as the session goes. The window host reports what the program
// saw (each status poll's answer, each key it read, each wheel turn it
// took) and counts its queries of the machine; the record turns that into
// the script's commands. Input the program never took (keys still in the
// buffer when the window closed) is not recorded, as a replay would give
// it to the program. A key is recorded when the host hands it over, which
// it does only at the event loop's own poll and after every click before
// it has been handled: the record holds the keys the program used, for the
// widget that took them, and none lost to a full buffer. A close the
// program takes to answer is recorded as `close`. The record goes into a temporary file beside the one
// named and takes its name when the session ends, so that a file of that
// name stays as it was until then; a session killed outright (SIGKILL, a
// crash) leaves the old file, and the record up to the kill in the
// temporary ".NAME.PID.N.tmp".
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "hosts/shared/png/whole_file.h"
#include "hosts/sdl/window_host.h"
#include "sixteen/machine.h"

namespace sixteen {

// Waits shorter than this are left out before the steps that the headless
// host plays only once the program is idle (a frame without drawing): the
// replay waits that long anyway.
inline constexpr int RECORD_SHORTEST_WAIT_MS = 16;

class SessionRecord {
 public:
  SessionRecord() = default;
  SessionRecord(const SessionRecord&) = delete;
  SessionRecord& operator=(const SessionRecord&) = delete;
  // Ends the record as Close does.
  ~SessionRecord();

  // Starts the file and writes how to replay it; false and the reason when
  // it cannot be (the name is a folder or a device, the folder cannot be
  // written). keyboard: the session has no mouse.
  bool Open(const std::string& path, bool keyboard, PressDescriber describe, std::string& error);
  bool Recording() const { return file_.IsOpen(); }
  // With the program's answers the record gives a click that falls on a
  // widget and is let go on it as `click-widget ID`, and typing into the
  // focused text box as `type-into ID "TEXT"`, and a wheel turn over a
  // widget as `wheel-widget ID N`, so that the record replays on a form
  // whose widgets have moved. Without them, and without a mouse, it gives
  // every step by place.
  void FindWidgets(WidgetFinder clickTarget, WidgetFinder widgetUnder, FocusFinder focusedBox);
  // The record takes its name; false and the reason when it cannot, the
  // file of that name then staying as it was.
  bool Close(std::string& error);

  // Every query of the machine (the time, the tick, a key, the mouse
  // driver), which the headless clock counts as one millisecond.
  void Queried() { ++queries_; }
  // A status poll answered the program with these buttons and position.
  // seconds: the session's time now, for waits and comments.
  void Reported(int16_t buttons, int16_t x, int16_t y, double seconds);
  // The driver's position after another of its functions: the program set
  // it (or narrowed the limits around it), which a replay does alike.
  void PositionSet(int16_t x, int16_t y);
  // The program read a key (a pasted character among them).
  void KeyRead(std::string_view key, double seconds);
  // The program took a wheel turn.
  void WheelTaken(const WheelTurn& turn, double seconds);
  // The program took a close to answer, which its replay asks for alike.
  void CloseTaken(double seconds);

 private:
  // A wait before the next step. Before a release it counts the program's
  // queries since the last step was taken in, as the headless clock will,
  // so that a held arrow steps as often in the replay; before the other
  // steps, which the replay plays only once the program is idle, it is the
  // time that passed.
  void WaitBefore(bool release, double seconds);
  void Wait(int64_t ms);
  void TakenIn(double seconds);
  void Line(const std::string& line);
  void TypeCharacter(char c, int16_t box);
  void EndTypedRun() { inTypedRun_ = false; }
  // At the release of a press that fell on a widget: whether it is given
  // by the widget, and if so the press's lines rewritten as the step.
  bool ClickByWidget(int16_t x, int16_t y);

  WholeFile file_;
  std::string path_;                // the name the record takes at the end
  PressDescriber describe_ = nullptr;
  bool keyboard_ = false;          // no mouse: every step as it came
  WidgetFinder clickTarget_ = nullptr;
  WidgetFinder widgetUnder_ = nullptr;
  FocusFinder focusedBox_ = nullptr;
  int16_t pressTarget_ = 0;        // the widget the left button went down on, by id; 0 for none
  long pressStart_ = 0;            // where the press's comment starts in the file
  std::string pressComment_;       // that comment
  int16_t pressX_ = 0;             // where the press fell
  int16_t pressY_ = 0;
  int64_t queries_ = 0;            // queries of the machine so far
  int64_t takenQuery_ = 0;         // the query at which the last step was taken in
  double takenSeconds_ = 0.0;      // ... and the session's time then
  int16_t x_ = 320;                // the position and buttons the program last saw
  int16_t y_ = 240;
  int16_t buttons_ = 0;
  bool inTypedRun_ = false;        // the last line is a `type` still growing
  long typedRunStart_ = 0;         // where that line starts in the file
  std::string typedRun_;           // its characters
  int16_t typedRunBox_ = 0;        // the text box they go into, by id; 0 for a plain `type`
};

}  // namespace sixteen
