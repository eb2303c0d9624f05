// The choice of host for a program on the desktop: the window, or the
// headless host with its script.
#include <cstdio>

#include "hosts/headless/headless_host.h"
#include "hosts/sdl/window_host.h"
#include "hosts/session/host.h"

namespace sixteen {

namespace {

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
      std::fprintf(stderr, "%s\n", error.c_str());
      EndProgram(2, "script failed");
    }
    host = CreateHeadlessHost(std::move(script), options.keyboard,
                              HeadlessFiles{WriteScreenshot, WriteRunningState});
  } else {
    WindowOptions window;
    window.title = std::string(title);
    window.scale = options.scale;
    window.fullscreen = options.fullscreen;
    window.mouse = !options.keyboard;
    window.hostKeys = !options.noHostKeys;
    window.record = options.record;
    window.describePress = DescribePress;
    host = CreateWindowHost(window, error);
    if (host == nullptr) {
      std::fprintf(stderr, "%s\n", error.c_str());
      EndProgram(2, "no window");
    }
  }
  return host;
}

}  // namespace sixteen
