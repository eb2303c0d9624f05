// The monkey: seeded random input played against the headless
// demonstration (presses, drags, unpaired downs and ups, keys, typed bytes
// and waits, in mouse and in keyboard mode), with the state dump checked
// against the form's invariants every few hundred events. A failing seed
// prints the script that reproduces it.
//
//   monkey DEMO DATA-FOLDER EVENTS SEED [JOBS]
//
// plays EVENTS events in runs of RUN_EVENTS, half of them in each mode,
// JOBS runs at a time, and prints how many were played.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr int RUN_EVENTS = 2000;   // events a run of the program plays
constexpr int CHECK_EVERY = 250;   // events between two state dumps
constexpr int TEXT_BOX_CAPACITY = 116;
constexpr int LABEL_CAPACITY = 119;
// The start-up message stays 36 ticks, about two seconds: input starts once
// the form is there.
constexpr const char* FORM_BUILT = "wait 2500\n";

struct Rect {
  int x, y, width, height;
};

// What the runs share: the program, its data, and the form as built.
struct Setup {
  std::string demo;
  fs::path data;
  fs::path work;
  json form;                 // the state dump of the form before any input
  std::vector<Rect> widgets; // where presses are aimed
  Rect exitButton{};         // kept clear of presses in mouse mode
};

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Runs the demonstration on a script; its status, stderr in err.
int RunDemo(const Setup& setup, const fs::path& script, const fs::path& state, bool keyboard,
            std::string& err) {
  const fs::path errFile = script.string() + ".err";
  const std::string command = "cd '" + setup.data.string() + "' && timeout 900 '" + setup.demo +
                              "' --headless --script '" + script.string() + "' --state '" +
                              state.string() + "'" + (keyboard ? " --keyboard" : "") + " 2> '" +
                              errFile.string() + "'";
  const int status = std::system(command.c_str());
  err = ReadAll(errFile);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// A point a monkey would press: mostly on a widget, sometimes anywhere,
// now and then off the surface.
struct Point {
  int x, y;
};
Point SomePoint(std::mt19937_64& random, const Setup& setup) {
  std::uniform_int_distribution<int> percent(0, 99);
  if (percent(random) < 70) {
    const Rect& r = setup.widgets[random() % setup.widgets.size()];
    return {r.x + static_cast<int>(random() % (r.width + 1)),
            r.y + static_cast<int>(random() % (r.height + 1))};
  }
  std::uniform_int_distribution<int> x(-30, 669), y(-30, 509);
  return {x(random), y(random)};
}

bool Inside(const Rect& r, Point p) {
  return p.x >= r.x && p.x <= r.x + r.width && p.y >= r.y && p.y <= r.y + r.height;
}

const char* const KEYS[] = {"Enter", "Esc",  "Tab",    "Backspace", "Up",     "Down", "Left",
                            "Right", "Home", "End",    "PageUp",    "PageDown", "Insert",
                            "Delete", "F1",  "F10",    "F12"};

// One event as script lines. Presses in mouse mode keep off the exit
// button, so that a run plays all its events.
std::string SomeEvent(std::mt19937_64& random, const Setup& setup, bool keyboard) {
  std::uniform_int_distribution<int> kind(0, 99);
  const int k = kind(random);
  auto press = [&] {
    Point p = SomePoint(random, setup);
    while (!keyboard && Inside(setup.exitButton, p)) p = SomePoint(random, setup);
    return p;
  };
  auto at = [](Point p) { return std::to_string(p.x) + " " + std::to_string(p.y); };
  const char* button = random() % 5 == 0 ? " right" : "";
  if (k < 25) return "click " + at(press()) + "\n";
  if (k < 35) {
    std::string drag = "move " + at(press()) + "\ndown" + button + "\n";
    for (int i = static_cast<int>(random() % 4); i >= 0; --i) drag += "move " + at(SomePoint(random, setup)) + "\n";
    if (random() % 3 == 0) drag += "wait " + std::to_string(random() % 700) + "\n";
    return drag + "up" + button + "\n";
  }
  if (k < 40) return "move " + at(press()) + "\ndown" + button + "\n";  // a down left unpaired
  if (k < 45) return std::string("up") + button + "\n";                  // an up with nothing down
  if (k < 55) return "move " + at(SomePoint(random, setup)) + "\n";
  if (k < 70) return std::string("key ") + KEYS[random() % std::size(KEYS)] + "\n";
  if (k < 90) {
    // Bytes 1 to 255; a line end cannot stand in a script's text.
    std::string text;
    for (int i = static_cast<int>(random() % 6); i >= 0; --i) {
      char c = static_cast<char>(1 + random() % 255);
      if (c == '\n') c = 'n';
      if (c == '"' || c == '\\') text += '\\';
      text += c;
    }
    return "type \"" + text + "\"\n";
  }
  if (k < 95) {
    const int notches = static_cast<int>(random() % 25) - 12;
    return "wheel " + at(SomePoint(random, setup)) + " " + std::to_string(notches) + "\n";
  }
  return "wait " + std::to_string(random() % 1500) + "\n";
}

// Characters of a dump's text: its bytes 128 to 255 come back from the
// JSON as two UTF-8 bytes each.
std::size_t Characters(const std::string& text) {
  return static_cast<std::size_t>(
      std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

const json& Row(const json& dump, int id) {
  for (const json& row : dump.at("widgets")) {
    if (row.at("id") == id) return row;
  }
  throw std::runtime_error("no widget " + std::to_string(id));
}

// The form's invariants in one dump; empty when they hold.
std::string Broken(const json& dump, const json& form) {
  std::ostringstream out;
  const json& rows = dump.at("widgets");
  const json& formRows = form.at("widgets");
  if (rows.size() != formRows.size()) out << "the directory has " << rows.size() << " rows; ";
  int focused = 0;
  std::map<int, int> selected;
  for (std::size_t i = 0; i < std::min(rows.size(), formRows.size()); ++i) {
    const json& row = rows[i];
    const json& was = formRows[i];
    for (const char* key : {"row", "id", "kind", "slot", "rect"}) {
      if (row.at(key) != was.at(key)) out << "row " << i + 1 << " changed its " << key << "; ";
    }
    const std::string kind = row.at("kindName");
    if (kind == "scroll bar") {
      const int value = row.at("value");
      if (value < row.at("minimum").get<int>() || value > row.at("maximum").get<int>()) {
        out << "bar " << row.at("id") << " holds " << value << " outside its range; ";
      }
    } else if (kind == "text box") {
      focused += row.at("focus").get<int>();
      if (Characters(row.at("text")) > TEXT_BOX_CAPACITY) {
        out << "text box " << row.at("id") << " holds more than 116 characters; ";
      }
    } else if (kind == "label") {
      if (Characters(row.at("text")) > LABEL_CAPACITY) {
        out << "label " << row.at("id") << " holds more than 119 characters; ";
      }
    } else if (kind == "option button") {
      selected[row.at("group").get<int>()] += row.at("state").get<int>();
    }
  }
  if (focused != 1) out << focused << " text boxes have the focus; ";
  for (const auto& [group, count] : selected) {
    if (count != 1) out << "group " << group << " has " << count << " selected; ";
  }
  const json& pointer = dump.at("pointer");
  const int px = pointer.at("x"), py = pointer.at("y");
  if (px < 0 || px > 639 || py < 0 || py > 479) out << "the pointer is off the screen; ";

  const bool disableSelected = Row(dump, 398).at("state") == 1;
  if ((Row(dump, 101).at("disabled") == 1) != disableSelected) {
    out << "the exit button's state does not follow \"Disable\"; ";
  }
  const std::string expected401 = Row(dump, 201).at("state") != 0 ? "Hello." : "Where are you?";
  if (Row(dump, 401).at("text") != expected401) out << "label 401 does not follow the check box; ";
  if (Row(dump, 403).at("text") != std::to_string(Row(dump, 601).at("value").get<int>()) + " Deg.") {
    out << "label 403 is not the caption of bar 601; ";
  }
  const std::string caption402 = Row(dump, 402).at("text");
  bool known = false;
  for (int bar = 602; bar <= 605; ++bar) {
    known = known || caption402 == std::to_string(Row(dump, bar).at("value").get<int>()) +
                                       " in Bar " + std::to_string(bar - 601);
  }
  if (!known) out << "label 402 is the caption of none of bars 602 to 605; ";
  const std::string about = Row(dump, 404).at("text");
  if (about != "About?" && about != "'About' what?") out << "label 404 reads '" << about << "'; ";
  return out.str();
}

struct RunResult {
  bool passed = true;
  int played = 0;       // events played and checked
  std::string report;   // on failure: what broke and the script
};

RunResult PlayRun(const Setup& setup, uint64_t seed, int index, int events, bool keyboard) {
  std::mt19937_64 random(seed * 1000003u + static_cast<uint64_t>(index));
  const fs::path folder = setup.work / ("run" + std::to_string(index));
  fs::create_directories(folder);
  std::string script = FORM_BUILT;
  std::vector<int> checkpoints;  // events played before each dump
  for (int e = 0; e < events; ++e) {
    if (e % CHECK_EVERY == 0) {
      script += "state " + (folder / ("check" + std::to_string(checkpoints.size()) + ".json")).string() + "\n";
      checkpoints.push_back(e);
    }
    script += SomeEvent(random, setup, keyboard);
  }
  const fs::path scriptPath = folder / "script.txt";
  const fs::path finalState = folder / "final.json";
  std::ofstream(scriptPath, std::ios::binary) << script;

  RunResult result;
  // The script as far as the dump that failed: it reproduces the failure.
  auto fail = [&](const std::string& what, std::size_t checkpoint = std::string::npos) {
    if (checkpoint + 1 < checkpoints.size()) {
      const std::string next = "state " + (folder / ("check" + std::to_string(checkpoint + 1) + ".json")).string();
      script = script.substr(0, script.find(next));
      std::ofstream(scriptPath, std::ios::binary) << script;
    }
    result.passed = false;
    result.report = "monkey: seed " + std::to_string(seed) + ", run " + std::to_string(index) +
                    (keyboard ? " (keyboard mode)" : " (mouse mode)") + ": " + what +
                    "\nThe script that reproduces it (" + scriptPath.string() + "), played with " +
                    "--headless" + (keyboard ? " --keyboard" : "") + " in the data folder:\n" +
                    script;
    return result;
  };
  std::string err;
  const int status = RunDemo(setup, scriptPath, finalState, keyboard, err);
  if (status != 0) return fail("the program ended with status " + std::to_string(status) + ":\n" + err);
  json last;
  try {
    last = json::parse(ReadAll(finalState));
  } catch (const std::exception& e) {
    return fail(std::string("the final state dump cannot be read: ") + e.what());
  }
  const std::string ending = last.at("ended");
  for (std::size_t c = 0; c < checkpoints.size(); ++c) {
    const fs::path path = folder / ("check" + std::to_string(c) + ".json");
    // The exit button can end a keyboard run early: the rest is not played.
    if (!fs::exists(path) && ending == "exit") break;
    try {
      const std::string broken = Broken(json::parse(ReadAll(path)), setup.form);
      if (!broken.empty()) return fail("after " + std::to_string(checkpoints[c]) + " events: " + broken, c);
    } catch (const std::exception& e) {
      return fail("dump " + path.string() + ": " + e.what());
    }
    result.played = checkpoints[c];
  }
  std::string broken;
  try {
    broken = Broken(last, setup.form);
  } catch (const std::exception& e) {
    broken = e.what();
  }
  if (!broken.empty()) return fail("at the end: " + broken);
  if (ending == "closed") {
    result.played = events;
  } else if (ending != "exit") {
    return fail("the program ended '" + ending + "'");
  }
  fs::remove_all(folder);
  return result;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 5 || argc > 6) {
    std::cerr << "usage: monkey DEMO DATA-FOLDER EVENTS SEED [JOBS]\n";
    return 2;
  }
  Setup setup;
  setup.demo = fs::absolute(argv[1]).string();
  setup.data = fs::absolute(argv[2]);
  const long events = std::atol(argv[3]);
  const uint64_t seed = std::strtoull(argv[4], nullptr, 10);
  const int jobs = argc == 6 ? std::max(1, std::atoi(argv[5])) : 1;
  setup.work = fs::temp_directory_path() / ("sixteen-monkey-" + std::to_string(getpid()));
  fs::create_directories(setup.work);

  // The form as built, before any input.
  const fs::path formScript = setup.work / "form.txt";
  const fs::path formState = setup.work / "form.json";
  std::ofstream(formScript) << FORM_BUILT << "state " << formState.string() << "\n";
  std::string err;
  if (RunDemo(setup, formScript, setup.work / "form-final.json", false, err) != 0) {
    std::cerr << "monkey: the demonstration does not start:\n" << err;
    return 1;
  }
  setup.form = json::parse(ReadAll(formState));
  for (const json& row : setup.form.at("widgets")) {
    const json& r = row.at("rect");
    const Rect rect{r.at("x"), r.at("y"), r.at("width"), r.at("height")};
    if (row.at("id") == 101) setup.exitButton = rect;
    setup.widgets.push_back(rect);
  }
  if (const std::string broken = Broken(setup.form, setup.form); !broken.empty()) {
    std::cerr << "monkey: the form as built already breaks an invariant: " << broken << "\n";
    return 1;
  }

  // Runs alternate between mouse and keyboard mode.
  const int runs = static_cast<int>((events + RUN_EVENTS - 1) / RUN_EVENTS);
  std::atomic<int> next{0};
  std::atomic<long> played[2] = {0, 0};
  std::mutex reportLock;
  std::string firstFailure;
  std::vector<std::thread> workers;
  for (int j = 0; j < jobs; ++j) {
    workers.emplace_back([&] {
      for (int index; (index = next++) < runs;) {
        const int count = static_cast<int>(std::min<long>(RUN_EVENTS, events - long{index} * RUN_EVENTS));
        const bool keyboard = index % 2 == 1;
        const RunResult result = PlayRun(setup, seed, index, count, keyboard);
        played[keyboard ? 1 : 0] += result.played;
        if (!result.passed) {
          const std::lock_guard<std::mutex> hold(reportLock);
          if (firstFailure.empty()) firstFailure = result.report;
          next = runs;
        }
      }
    });
  }
  for (std::thread& worker : workers) worker.join();
  if (!firstFailure.empty()) {
    std::cerr << firstFailure;
    return 1;
  }
  fs::remove_all(setup.work);
  std::cout << "monkey: seed " << seed << ": " << played[0] + played[1] << " events played and checked ("
            << played[0] << " in mouse mode, " << played[1] << " in keyboard mode), invariants held\n";
  return 0;
}
