// The choice of host for a program on the desktop: the window, or the
// headless host with its script.
#include <cstdio>

#include "hosts/headless/headless_host.h"
#include "hosts/sdl/window_host.h"
#include "hosts/shared/session/host.h"
#include "platform/messages.h"

namespace sixteen {

namespace {

// Whether the message is a location line of the file, "FILE:LINE: ...",
// which is written as a compiler writes one, without the program's name,
// so that editors and tools that read such lines find the place.
bool IsLocationLine(std::string_view message, std::string_view file) {
  if (!message.starts_with(file) || message.substr(file.size()).size() < 2 || message[file.size()] != ':') {
    return false;
  }
  const std::string_view rest = message.substr(file.size() + 1);
  const std::size_t digits = rest.find_first_not_of("0123456789");
  return digits != 0 && digits != std::string_view::npos && rest[digits] == ':';
}

// What a script's `state` step writes.
bool WriteRunningState(const std::string& path, std::string& error) {
  return WriteStateDump(path, "running", 0, error);
}

}  // namespace

std::unique_ptr<Machine> CreateHost(const HostOptions& options, std::string_view title) {
  std::string error;
  std::unique_ptr<Machine> host;
  if (options.headless) {
    Script script;
    if (!options.script.empty() && !LoadScript(options.script, script, error)) {
      if (IsLocationLine(error, options.script)) {
        std::fprintf(stderr, "%s\n", error.c_str());
      } else {
        PrintMessage(error);
      }
      EndProgram(2, "script failed");
    }
    host = CreateHeadlessHost(std::move(script), options.keyboard,
                              HeadlessFiles{WriteScreenshot, WriteRunningState}, {},
                              WidgetLookup{WidgetCentre, WidgetUnder, IsTextBox, FocusedBox});
  } else {
    WindowOptions window;
    window.title = std::string(title);
    window.scale = options.scale;
    window.fullscreen = options.fullscreen;
    window.mouse = !options.keyboard;
    window.hostKeys = !options.noHostKeys;
    window.record = options.record;
    window.describePress = DescribePress;
    window.clickTarget = ClickTarget;
    window.widgetUnder = WidgetUnder;
    window.focusedBox = FocusedBox;
    host = CreateWindowHost(window, error);
    if (host == nullptr) {
      PrintMessage(error);
      EndProgram(2, "no window");
    }
  }
  return host;
}

}  // namespace sixteen
