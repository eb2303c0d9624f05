// Loads the window host's module when a window is first asked for. The
// module finds the toolkit's functions in the program itself, which
// exports them, so there is one surface and one machine, as with a host
// linked in.
#include <dlfcn.h>

#include <filesystem>
#include <vector>

#include "hosts/sdl/window_host.h"

namespace sixteen {

namespace {

constexpr const char* MODULE_NAME = "sixteen-window.so";

struct LoaderState {
  std::string module;               // looked for first; empty: where the build put it
  OpenWindowEntry entry = nullptr;  // once loaded
};
// The module may be set while other files' globals are still being made
// (before main), and a std::string global is made at run time too, after
// or before them: so the state is made on first use.
LoaderState& State() {
  static LoaderState state;
  return state;
}

// Where the module is looked for, in order. An installed program takes the
// module installed with it before any build's, which may be of another
// version than the toolkit the program holds.
std::vector<std::string> ModulePlaces() {
  const LoaderState& state = State();
  std::vector<std::string> places;
  if (!state.module.empty()) places.push_back(state.module);
  std::error_code fault;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", fault);
  if (!fault) {
    const std::filesystem::path folder = program.parent_path();
    places.push_back(folder / MODULE_NAME);
    places.push_back(folder / ".." / "lib" / "sixteen" / MODULE_NAME);
    places.push_back(folder / ".." / SIXTEEN_INSTALL_LIBDIR / "sixteen" / MODULE_NAME);
  }
  if (state.module.empty()) places.push_back(SIXTEEN_BUILT_WINDOW_MODULE);
  places.push_back(std::string(SIXTEEN_INSTALL_FULL_LIBDIR) + "/sixteen/" + MODULE_NAME);
  return places;
}

// The entry of the first module that loads; the reasons of every place
// tried when none does.
OpenWindowEntry LoadEntry(std::string& error) {
  LoaderState& state = State();
  if (state.entry != nullptr) return state.entry;
  std::string reasons;
  for (const std::string& place : ModulePlaces()) {
    std::error_code fault;
    if (!std::filesystem::is_regular_file(place, fault)) {
      reasons += "\n  " + place + ": not found";
      continue;
    }
    // Kept loaded until the process ends: the host it makes lives as long.
    void* module = dlopen(place.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr) {
      reasons += "\n  " + std::string(dlerror());
      continue;
    }
    if (void* entry = dlsym(module, WINDOW_HOST_ENTRY)) {
      state.entry = reinterpret_cast<OpenWindowEntry>(entry);
      return state.entry;
    }
    reasons += "\n  " + place + ": no " + WINDOW_HOST_ENTRY;
    dlclose(module);
  }
  error = std::string("the window host module ") + MODULE_NAME + " cannot be loaded:" + reasons;
  return nullptr;
}

}  // namespace

void SetWindowHostModule(std::string path) { State().module = std::move(path); }

std::unique_ptr<Machine> CreateWindowHost(const WindowOptions& options, std::string& error) {
  const OpenWindowEntry entry = LoadEntry(error);
  if (entry == nullptr) return nullptr;
  return std::unique_ptr<Machine>(entry(options, error));
}

}  // namespace sixteen
