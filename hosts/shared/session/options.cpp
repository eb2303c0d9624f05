// The program options every host understands and their usage text.
#include "hosts/shared/session/host.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace sixteen {

namespace {

inline constexpr int MAX_SCALE = 16;

// Whether argv[i] is the option `name` with a value, given as "--name VALUE"
// (i then moves past the value) or as "--name=VALUE".
enum class ValueMatch { Other, Taken, Missing };
ValueMatch TakeValue(std::string_view name, int argc, const char* const* argv, int& i,
                     std::string& value) {
  const std::string_view argument = argv[i];
  if (argument == name) {
    if (i + 1 >= argc) return ValueMatch::Missing;
    value = argv[++i];
    return value.empty() ? ValueMatch::Missing : ValueMatch::Taken;
  }
  if (argument.size() > name.size() && argument.starts_with(name) &&
      argument[name.size()] == '=') {
    value = std::string(argument.substr(name.size() + 1));
    return value.empty() ? ValueMatch::Missing : ValueMatch::Taken;
  }
  return ValueMatch::Other;
}

bool ParseScale(std::string_view text, int& scale) {
  if (text.empty() || text.size() > 2) return false;
  int value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  if (value < 1 || value > MAX_SCALE) return false;
  scale = value;
  return true;
}

}  // namespace

namespace {

// Reads the command line; kept is null for the strict form, which refuses
// whatever it does not know, and otherwise collects the indices of the
// arguments the toolkit leaves to the program.
OptionsOutcome Parse(int argc, const char* const* argv, HostOptions& options, std::string& message,
                     std::vector<int>* kept) {
  options = HostOptions{};
  const struct {
    std::string_view name;
    bool* flag;
  } flags[] = {{"--headless", &options.headless},
               {"--fullscreen", &options.fullscreen},
               {"--keyboard", &options.keyboard},
               {"--no-host-keys", &options.noHostKeys},
               {"--extended", &options.extended}};
  const struct {
    std::string_view name;
    std::string* value;
  } files[] = {{"--script", &options.script},
               {"--screenshot", &options.screenshot},
               {"--state", &options.state},
               {"--record", &options.record}};

  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    // What follows "--" is the program's; the "--" stays with it, so that
    // its own reading of options stops there too.
    if (kept != nullptr && argument == "--") {
      for (; i < argc; ++i) kept->push_back(i);
      break;
    }
    if (argument == "--help" || argument == "-h") return OptionsOutcome::Help;
    if (argument == "--version") return OptionsOutcome::Version;
    bool known = false;
    for (const auto& flag : flags) {
      if (argument != flag.name) continue;
      *flag.flag = true;
      known = true;
    }
    for (const auto& file : files) {
      if (known) break;
      const ValueMatch match = TakeValue(file.name, argc, argv, i, *file.value);
      if (match == ValueMatch::Missing) {
        message = "option '" + std::string(file.name) + "' needs a file name";
        return OptionsOutcome::Invalid;
      }
      known = match == ValueMatch::Taken;
    }
    if (known) continue;
    std::string scale;
    switch (TakeValue("--scale", argc, argv, i, scale)) {
      case ValueMatch::Taken:
        if (ParseScale(scale, options.scale)) continue;
        [[fallthrough]];
      case ValueMatch::Missing:
        message = "option '--scale' needs a whole number from 1 to 16";
        return OptionsOutcome::Invalid;
      case ValueMatch::Other:
        break;
    }
    if (kept != nullptr) {
      kept->push_back(i);
      continue;
    }
    message = argument.starts_with("-") ? "unknown option '" + std::string(argument) + "'"
                                        : "unexpected argument '" + std::string(argument) + "'";
    return OptionsOutcome::Invalid;
  }
  if (!options.script.empty() && !options.headless) {
    message = "option '--script' needs '--headless'";
    return OptionsOutcome::Invalid;
  }
  if (!options.record.empty() && options.headless) {
    message = "option '--record' records a window session and cannot go with '--headless'";
    return OptionsOutcome::Invalid;
  }
  return OptionsOutcome::Run;
}

// Why a file cannot be written at the path, from what the system says of
// its folder and of the path itself; empty when nothing stands in the way.
std::string OutputFault(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
  struct stat about {};
  if (::stat(folder.c_str(), &about) != 0) return std::strerror(errno);
  if (!S_ISDIR(about.st_mode)) return std::strerror(ENOTDIR);
  if (::access(folder.c_str(), W_OK | X_OK) != 0) return std::strerror(errno);
  if (slash == path.size() - 1) return std::strerror(EISDIR);
  if (::stat(path.c_str(), &about) == 0 && S_ISDIR(about.st_mode)) return std::strerror(EISDIR);
  return {};
}

}  // namespace

OptionsOutcome ParseHostOptions(int argc, const char* const* argv, HostOptions& options,
                                std::string& message) {
  return Parse(argc, argv, options, message, nullptr);
}

OptionsOutcome ParseHostOptions(int argc, const char* const* argv, HostOptions& options,
                                std::string& message, std::vector<int>& kept) {
  kept.clear();
  return Parse(argc, argv, options, message, &kept);
}

bool CheckOutputFiles(const HostOptions& options, std::string& message) {
  const struct {
    const std::string& path;
    std::string_view option;
  } outputs[] = {{options.screenshot, "--screenshot"},
                 {options.state, "--state"},
                 {options.record, "--record"}};
  for (const auto& output : outputs) {
    if (output.path.empty()) continue;
    const std::string fault = OutputFault(output.path);
    if (fault.empty()) continue;
    message = output.path + ": cannot be written (" + std::string(output.option) + "): " + fault;
    return false;
  }
  return true;
}

std::string HostUsage(std::string_view program, std::string_view programOptions) {
  return HostOptionsText(program) + std::string(programOptions) + HostUsageFooter();
}

std::string HostOptionsText(std::string_view program) {
  const std::string name(program);
  return "Usage: " + name + " [options]\n"
         "With no options the program runs in a window.\n"
         "\n"
         "Options:\n"
         "  --headless          run without a window, on a virtual clock\n"
         "  --script FILE       play the input in FILE (with --headless)\n"
         "  --screenshot FILE   write the final screen to FILE as a PNG\n"
         "  --state FILE        write the final state to FILE as JSON\n"
         "  --scale N           enlarge the window N times (1 to 16)\n"
         "  --fullscreen        fill the screen, keeping the picture's shape\n"
         "  --keyboard          act as if no mouse were present: arrow keys move\n"
         "                      the pointer, Enter and Esc are its buttons\n"
         "  --record FILE       write the window session to FILE as a script\n"
         "  --no-host-keys      hand F11, Alt+Enter, F12 and Ctrl+V to the program\n"
         "                      instead of toggling fullscreen, taking a\n"
         "                      screenshot and pasting\n"
         "  --extended          the Extended interaction: a caret in text boxes, every\n"
         "                      control by keyboard, dimmed disabled widgets\n"
         "  -h, --help          print these options\n"
         "  --version           print the version of Sixteen the program is built on\n";
}

std::string HostUsageFooter() {
  return "The folders of FILE for --screenshot, --state and --record are checked\n"
         "before the program starts.\n"
         "\n"
         "Keys of the window (without --no-host-keys):\n"
         "  F11, Alt+Enter      fullscreen on and off\n"
         "  F12                 save the screen as sixteen-DATE-TIME.png in the folder\n"
         "                      the program was started from\n"
         "  Ctrl+V              paste the clipboard into the focused text box\n"
         "  middle button       paste the selected text into the focused text box\n"
         "\n"
         "Exit status:\n"
         "  0    the program ended, or its window was closed\n"
         "  1    a start-up or picture file is missing or unusable (\"File not found\")\n"
         "  2    a wrong option, a file that cannot be written, a failed script,\n"
         "       or no window to open\n"
         "  3    the connection to the display was lost\n"
         "  128+N  ended by signal N (SIGHUP, SIGINT, SIGTERM)\n"
         "\n"
         "Documentation: docs/ in the source tree, installed in share/doc/sixteen\n"
         "under the installation's prefix (/usr/share/doc/sixteen from the Debian\n"
         "package); the manual pages sixteen-demo(1) and sixteen-convert(1).\n";
}

}  // namespace sixteen
