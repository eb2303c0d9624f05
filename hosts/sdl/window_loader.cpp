// Loads the window host's module when a window is first asked for, hands
// it the program's services and wraps the window it opens as the machine.
// The module reaches the program only through the table below, so there
// is one surface and one machine, as with a host linked in.
#include "hosts/sdl/window_loader.h"

#include <dlfcn.h>

#include <algorithm>
#include <cstring>
#include <filesystem>

#include "hosts/headless/script.h"
#include "hosts/png/png.h"
#include "hosts/sdl/window_host.h"
#include "hosts/sdl/window_module.h"
#include "platform/messages.h"
#include "platform/mouse_driver.h"

namespace sixteen {

namespace {

namespace fs = std::filesystem;

struct LoaderState {
  std::string module;                   // SetWindowHostModule's
  SixteenWindowEntry entry = nullptr;   // once loaded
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

MouseDriver& DriverOf(void* driver) { return *static_cast<MouseDriver*>(driver); }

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
  services.mouseInterrupt = [](void* driver, MouseRegisters* registers) { DriverOf(driver).Interrupt(*registers); };
  services.mouseMovedTo = [](void* driver, int x, int y) { DriverOf(driver).DeviceMovedTo(x, y); };
  services.mouseTakePositionSet = [](void* driver, int16_t* x, int16_t* y) {
    return DriverOf(driver).TakePositionSet(*x, *y) ? 1 : 0;
  };
  services.tickByteAt = [](double timeOfDay) { return TickByteAt(timeOfDay); };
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

 private:
  SixteenWindowHost window_;
};

bool Within(const fs::path& path, const fs::path& folder) {
  const fs::path inner = path.lexically_normal();
  const fs::path outer = folder.lexically_normal();
  const auto [end, at] = std::mismatch(outer.begin(), outer.end(), inner.begin(), inner.end());
  // A trailing separator leaves an empty last element.
  return end == outer.end() || (std::next(end) == outer.end() && end->empty());
}

WindowModuleSearch ThisProgramsSearch() {
  WindowModuleSearch search;
  search.chosen = State().module;
  std::error_code fault;
  const fs::path program = fs::read_symlink("/proc/self/exe", fault);
  if (!fault) search.program = program.string();
  search.buildTree = SIXTEEN_BUILD_TREE;
  search.built = SIXTEEN_BUILT_WINDOW_MODULE;
  search.bindir = SIXTEEN_INSTALL_BINDIR;
  search.libdir = SIXTEEN_INSTALL_LIBDIR;
  search.installed = std::string(SIXTEEN_INSTALL_FULL_LIBDIR) + "/sixteen/" + WINDOW_MODULE_NAME;
  return search;
}

// The entry of the first module that loads, or nullptr with the reasons
// of every place tried; a module of another ABI ends the search with a
// one-line reason naming both versions.
SixteenWindowEntry LoadEntry(std::string& error) {
  LoaderState& state = State();
  if (state.entry != nullptr) return state.entry;
  const WindowModuleSearch search = ThisProgramsSearch();
  std::string reasons;
  if (!search.chosen.empty() && !fs::path(search.chosen).is_absolute()) {
    reasons += "\n  " + search.chosen + ": not an absolute path, not looked at";
  }
  for (const std::string& place : WindowModulePlaces(search)) {
    std::error_code fault;
    if (!fs::is_regular_file(place, fault)) {
      reasons += "\n  " + place + ": not found";
      continue;
    }
    // Kept loaded until the process ends: the host it makes lives as long.
    void* module = dlopen(place.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr) {
      reasons += "\n  " + std::string(dlerror());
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
    return entry;
  }
  error = std::string("the window host module ") + WINDOW_MODULE_NAME + " cannot be loaded:" + reasons;
  return nullptr;
}

}  // namespace

std::vector<std::string> WindowModulePlaces(const WindowModuleSearch& search) {
  std::vector<std::string> places;
  auto add = [&places](const fs::path& place) {
    if (!place.is_absolute()) return;
    const std::string normal = place.lexically_normal().string();
    if (std::find(places.begin(), places.end(), normal) == places.end()) places.push_back(normal);
  };
  if (!search.chosen.empty()) add(search.chosen);
  const fs::path program(search.program);
  if (program.is_absolute()) {
    const fs::path folder = program.parent_path();
    add(folder / WINDOW_MODULE_NAME);
    if (!search.buildTree.empty() && Within(program, search.buildTree)) add(search.built);
    // An installed program in PREFIX/BINDIR takes its own prefix's module,
    // wherever the prefix was moved.
    const fs::path bindir = fs::path(search.bindir).lexically_normal();
    if (!search.bindir.empty() && bindir.is_relative()) {
      fs::path prefix = folder;
      for (auto part = bindir.begin(); part != bindir.end(); ++part) prefix = prefix.parent_path();
      if ((prefix / bindir).lexically_normal() == folder.lexically_normal()) {
        add(prefix / search.libdir / "sixteen" / WINDOW_MODULE_NAME);
      }
    }
  }
  if (!search.installed.empty()) add(search.installed);
  return places;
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
    error = call.error;
    return nullptr;
  }
  return std::make_unique<ModuleWindow>(call.window);
}

}  // namespace sixteen
