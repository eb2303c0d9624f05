// Loads the window host's module when a window is first asked for, hands
// it the program's services and wraps the window it opens as the machine.
// The module reaches the program only through the table below, so there
// is one surface and one machine, as with a host linked in.
#include "hosts/sdl/window_loader.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <link.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "hosts/headless/script.h"
#include "hosts/shared/png/png.h"
#include "hosts/sdl/window_host.h"
#include "hosts/sdl/window_module.h"
#include "platform/messages.h"
#include "sixteen/keys.h"

namespace sixteen {

namespace {

namespace fs = std::filesystem;

struct LoaderState {
  std::string module;                   // SetWindowHostModule's
  SixteenWindowEntry entry = nullptr;   // once loaded
  std::string loaded;                   // the module it was loaded from
  PressDescriber describePress = nullptr;
  WidgetFinder clickTarget = nullptr;
  WidgetFinder widgetUnder = nullptr;
  FocusFinder focusedBox = nullptr;
};
// The module may be set while other files' globals are still being made
// (before main), and a std::string global is made at run time too, after
// or before them: so the state is made on first use.
LoaderState& State() {
  static LoaderState state;
  return state;
}

// Copies text into a C buffer of size bytes with its terminator; returns
// the text's whole length.
size_t CopyOut(const std::string& text, char* into, size_t size) {
  if (size > 0) {
    const size_t length = std::min(text.size(), size - 1);
    std::memcpy(into, text.data(), length);
    into[length] = '\0';
  }
  return text.size();
}

size_t DescribePressFor(int16_t x, int16_t y, char* text, size_t size) {
  return CopyOut(State().describePress(x, y), text, size);
}

// What the module may use of the program.
SixteenWindowServices Services(bool describes, bool finds) {
  SixteenWindowServices services{};
  services.pixels = [] { return SurfacePixels(); };
  services.generation = [] { return SurfaceGeneration(); };
  services.changes = [] { return &SurfaceChangeRecord(); };
  services.clearChanges = [] { ClearSurfaceChanges(); };
  services.dac = [] { return DacRegisters().data(); };
  services.tickByteAt = [](double timeOfDay) { return TickByteAt(timeOfDay); };
  services.inputWaitUntil = [](double* timeOfDay) { return InputWaitUntil(*timeOfDay) ? 1 : 0; };
  services.writePng = [](const char* path, int width, int height, const uint8_t* pixels, const DacColour* palette,
                         int newOnly, char* error, size_t errorSize) {
    std::string cause;
    if (WriteIndexedPng(path, width, height, pixels, std::span<const DacColour, COLOUR_COUNT>(palette, COLOUR_COUNT),
                        &cause, newOnly != 0 ? Replacing::Nothing : Replacing::RegularFile)) {
      return 1;
    }
    CopyOut(cause, error, errorSize);
    return 0;
  };
  services.keyName = [](const char* code, size_t length, char* name, size_t size) {
    return CopyOut(KeyName(std::string_view(code, length)), name, size);
  };
  services.describePress = describes ? DescribePressFor : nullptr;
  if (finds) {
    services.clickTarget = [](int16_t x, int16_t y) { return State().clickTarget(x, y); };
    services.widgetUnder = [](int16_t x, int16_t y) { return State().widgetUnder(x, y); };
    services.focusedBox = [] { return State().focusedBox(); };
  }
  services.printMessage = [](const char* text, size_t length) { PrintMessage(std::string_view(text, length)); };
  services.end = [](int status, const char* ending, size_t length) {
    EndProgram(status, std::string_view(ending, length));
  };
  return services;
}

// The window the module opened, as the machine.
class ModuleWindow final : public Machine {
 public:
  explicit ModuleWindow(const SixteenWindowHost& window) : window_(window) {}
  ModuleWindow(const ModuleWindow&) = delete;
  ModuleWindow& operator=(const ModuleWindow&) = delete;
  ~ModuleWindow() override { window_.close(window_.host); }

  double TimeOfDay() override { return window_.timeOfDay(window_.host); }
  uint8_t TickByte() override { return window_.tickByte(window_.host); }
  std::string ReadKey() override {
    char key[2];
    const size_t length = window_.readKey(window_.host, key);
    return std::string(key, std::min<size_t>(length, 2));
  }
  void MouseInterrupt(MouseRegisters& registers) override { window_.mouseInterrupt(window_.host, &registers); }
  bool QuitRequested() override { return window_.quitRequested(window_.host) != 0; }
  bool TakeWheelTurn(WheelTurn& turn) override { return window_.takeWheelTurn(window_.host, &turn) != 0; }
  void SetClosesHeard(bool heard) override { window_.setClosesHeard(window_.host, heard ? 1 : 0); }
  bool TakeClose() override { return window_.takeClose(window_.host) != 0; }
  void AnswerClose(bool ends) override { window_.answerClose(window_.host, ends ? 1 : 0); }
  void CopyText(std::string_view latin1) override { window_.copyText(window_.host, latin1.data(), latin1.size()); }

 private:
  SixteenWindowHost window_;
};

// The entry of the first module that loads, or nullptr with the reasons
// of every place tried; a module of another ABI ends the search with a
// one-line reason naming both versions.
SixteenWindowEntry LoadEntry(std::string& error) {
  LoaderState& state = State();
  if (state.entry != nullptr) return state.entry;
  std::string reasons;
  if (!state.module.empty() && !fs::path(state.module).is_absolute()) {
    reasons += "\n  " + state.module + ": not an absolute path, not looked at";
  }
  const std::vector<PackagePlace> places = PackagePlaces(ThisProgramsSearch(state.module), ThisBuildsLayout());
  for (const std::string& place : WindowModulePlaces(places)) {
    std::error_code fault;
    if (!fs::is_regular_file(place, fault)) {
      reasons += "\n  " + place + ": not found";
      continue;
    }
    // The file checked is the file loaded: it is loaded through the
    // descriptor it was checked by.
    const int fd = open(place.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
      reasons += "\n  " + place + ": " + std::strerror(errno);
      continue;
    }
    if (const std::string damage = ModuleFileFault(fd); !damage.empty()) {
      close(fd);
      reasons += "\n  " + place + ": " + damage;
      continue;
    }
    // Kept loaded until the process ends: the host it makes lives as long.
    void* module = dlopen(("/proc/self/fd/" + std::to_string(fd)).c_str(), RTLD_NOW | RTLD_LOCAL);
    close(fd);
    if (module == nullptr) {
      reasons += "\n  " + place + ": " + dlerror();
      continue;
    }
    auto entry = reinterpret_cast<SixteenWindowEntry>(dlsym(module, WINDOW_MODULE_ENTRY));
    if (entry == nullptr) {
      reasons += "\n  " + place + ": no " + WINDOW_MODULE_ENTRY;
      dlclose(module);
      continue;
    }
    // Asked for a version no module has, the entry only names its own.
    const uint32_t abi = entry(0, nullptr);
    if (abi != WINDOW_MODULE_ABI) {
      error = "the window module " + place + " has ABI version " + std::to_string(abi) +
              "; this program needs version " + std::to_string(WINDOW_MODULE_ABI);
      return nullptr;
    }
    state.entry = entry;
    state.loaded = place;
    return entry;
  }
  error = "the window host module " + fs::path(ThisBuildsLayout().module).filename().string() +
          " cannot be loaded:" + reasons;
  return nullptr;
}

}  // namespace

std::string ModuleFileFault(int fd) {
  struct stat file {};
  if (fstat(fd, &file) != 0) return std::strerror(errno);
  const auto size = static_cast<uint64_t>(file.st_size);
  // Whether [offset, offset + length) lies in the file, without overflow.
  const auto within = [size](uint64_t offset, uint64_t length) { return offset <= size && length <= size - offset; };
  const auto read = [fd](void* into, size_t length, uint64_t offset) {
    return pread(fd, into, length, static_cast<off_t>(offset)) == static_cast<ssize_t>(length);
  };
  ElfW(Ehdr) header{};
  if (!read(&header, sizeof header, 0) || std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0) {
    return "not a module (no ELF header)";
  }
  if (header.e_ident[EI_CLASS] != (sizeof(void*) == 8 ? ELFCLASS64 : ELFCLASS32) ||
      header.e_phentsize != sizeof(ElfW(Phdr))) {
    return "not a module of this machine's word size";
  }
  const auto cut = [size](const char* what) {
    return std::string("cut short: its ") + what + " reach past its " + std::to_string(size) + " bytes";
  };
  if (!within(header.e_phoff, uint64_t{header.e_phnum} * sizeof(ElfW(Phdr)))) return cut("program headers");
  if (!within(header.e_shoff, uint64_t{header.e_shnum} * header.e_shentsize)) return cut("section headers");
  for (uint64_t i = 0; i < header.e_phnum; ++i) {
    ElfW(Phdr) segment{};
    if (!read(&segment, sizeof segment, header.e_phoff + i * sizeof segment)) return cut("program headers");
    if (segment.p_type != PT_NULL && !within(segment.p_offset, segment.p_filesz)) return cut("segments");
  }
  return {};
}

std::vector<std::string> WindowModulePlaces(const std::vector<PackagePlace>& places) {
  std::vector<std::string> modules;
  for (const PackagePlace& place : places) {
    if (!fs::path(place.module).is_absolute()) continue;
    if (std::find(modules.begin(), modules.end(), place.module) == modules.end()) modules.push_back(place.module);
  }
  return modules;
}

void SetWindowHostModule(std::string path) { State().module = std::move(path); }

std::unique_ptr<Machine> CreateWindowHost(const WindowOptions& options, std::string& error) {
  const SixteenWindowEntry entry = LoadEntry(error);
  if (entry == nullptr) return nullptr;
  State().describePress = options.describePress;
  State().clickTarget = options.clickTarget;
  State().widgetUnder = options.widgetUnder;
  State().focusedBox = options.focusedBox;
  // Kept for the module's life: the window uses the table as long as it runs.
  static SixteenWindowServices services;
  services = Services(options.describePress != nullptr,
                      options.clickTarget != nullptr && options.widgetUnder != nullptr &&
                          options.focusedBox != nullptr);
  const SixteenWindowOptions given{options.title.c_str(), options.scale, options.fullscreen ? 1 : 0,
                                   options.mouse ? 1 : 0, options.hostKeys ? 1 : 0, options.record.c_str()};
  SixteenWindowCall call{};
  call.services = &services;
  call.options = &given;
  entry(WINDOW_MODULE_ABI, &call);
  if (call.window.host == nullptr) {
    // The reason is read no further than its buffer, ended or not.
    const size_t length = strnlen(call.error, sizeof call.error);
    error.assign(call.error, length);
    if (length == sizeof call.error) {
      error = "the window module " + State().loaded + " gave a reason without its end: " + error;
    }
    return nullptr;
  }
  return std::make_unique<ModuleWindow>(call.window);
}

}  // namespace sixteen
