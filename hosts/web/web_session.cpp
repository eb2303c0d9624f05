// The session's host and ending in a web page: the page is the one host,
// and when the program ends the page shows how, keeping the last screen.
#include <emscripten/emscripten.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "hosts/shared/session/host.h"
#include "hosts/web/web_host.h"
#include "hosts/web/web_mirror.h"
#include "platform/messages.h"

namespace sixteen {

namespace {

// What the page shows, then the end of the program; there are no files to
// write, and leaving through exit closes the host, which shows the last
// screen once more.
[[noreturn]] void EndInPage(int status, std::string_view ending) {
  ShowWebEnding(status, ending);
  std::fflush(stdout);
  std::exit(status);
}

}  // namespace

std::unique_ptr<Machine> CreateHost(const HostOptions& options, std::string_view title) {
  // A page has no script to play, no files to write and no screen to fill.
  // The keys the browser keeps for itself never reach the program; the
  // others come as --no-host-keys hands them over.
  const struct {
    bool asked;
    const char* option;
  } unavailable[] = {{options.headless, "--headless"},
                     {!options.script.empty(), "--script"},
                     {!options.screenshot.empty(), "--screenshot"},
                     {!options.state.empty(), "--state"},
                     {!options.record.empty(), "--record"},
                     {options.fullscreen, "--fullscreen"}};
  for (const auto& option : unavailable) {
    if (!option.asked) continue;
    PrintMessage("option '" + std::string(option.option) + "' is not available in a web page");
    std::exit(2);
  }
  WebOptions web;
  web.title = std::string(title);
  web.scale = options.scale;
  web.mouse = !options.keyboard;
  return CreateWebHost(web);
}

void InstallSessionEnding(const HostOptions&) { InstallProgramEnding(EndInPage); }

}  // namespace sixteen

// The page reads the mirror's data here, or null when it is as at the last
// call; the text lasts until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* sixteen_web_mirror() {
  static std::string data;
  std::string now = sixteen::ComposeMirrorData();
  if (now == data) return nullptr;
  data = std::move(now);
  return data.c_str();
}

extern "C" EMSCRIPTEN_KEEPALIVE int sixteen_web_on_text_box(int x, int y) {
  return sixteen::OnTextBox(x, y) ? 1 : 0;
}
