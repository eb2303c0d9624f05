// The file boxes: a folder's listing, folders first, a name field and two
// buttons on the message box's frame, by pointer and by keys, over the
// machine's own files (the page's are its own).
#include <algorithm>
#include <array>
#include <filesystem>
#include <system_error>
#include <vector>

#include "controls/controls_kind.h"
#include "core/interaction.h"
#include "core/kind_author.h"
#include "dialogs/dialogs_internal.h"
#include "messagebox/box_parts.h"
#include "platform/stages.h"
#include "sixteen/dialogs.h"
#include "sixteen/font.h"
#include "sixteen/messagebox.h"
#include "sixteen/pointer.h"
#include "sixteen/surface.h"

namespace sixteen {

namespace {

namespace fs = std::filesystem;

constexpr int INNER_WIDTH = 400;
constexpr int ROW_HEIGHT = FILE_BOX_ROW_HEIGHT;
constexpr int ARROW_SIZE = 16;      // the scroll arrows' squares
constexpr int MIN_THUMB = 8;
constexpr int LABEL_WIDTH = 48;     // "Name:" and a gap
constexpr int FIELD_HEIGHT = 16;
constexpr int WHEEL_ROWS = 3;       // rows a notch of the wheel scrolls
constexpr std::string_view UP_NAME = "..";

// What takes the keys, in Tab's order.
enum class Stop { Listing, Name, Take, Cancel };
constexpr int STOP_COUNT = 4;

struct Entry {
  std::string name;  // as the folder holds it, any bytes
  bool folder = false;
};

struct FileBox {
  FileLayout layout;
  std::string title;
  std::array<std::string_view, 2> captions;
  bool saving = false;
  fs::path folder;
  std::vector<Entry> entries;  // ".." first where the folder has one, then folders, then files
  bool unreadable = false;     // the folder could not be read, or not wholly
  int selected = -1;           // the entry chosen in the listing, -1 for none
  int top = 0;                 // the entry on the listing's first row
  Stop focus = Stop::Listing;
  bool marked = false;         // the buttons' marks: under Extended from the start, else once Tab moved the focus
  LineField name;
  DialogOverlay* overlay = nullptr;  // told of every change once the box is up
};

// A folder as the box keeps it: absolute, without "." or "..", and with no
// separator at its end but the root's.
fs::path Normal(const fs::path& folder) {
  std::error_code error;
  fs::path normal = fs::absolute(folder.empty() ? fs::path(".") : folder, error).lexically_normal();
  if (error) normal = folder.lexically_normal();
  if (!normal.has_filename() && normal != normal.root_path()) normal = normal.parent_path();
  return normal;
}

bool HasParent(const fs::path& folder) { return folder.has_relative_path(); }

void ReadFolder(FileBox& box, const fs::path& folder) {
  box.folder = folder;
  box.entries.clear();
  if (HasParent(folder)) box.entries.push_back({std::string(UP_NAME), true});
  std::vector<Entry> folders, files;
  std::error_code error;
  for (fs::directory_iterator at(folder, error), end; !error && at != end; at.increment(error)) {
    std::error_code kindError;
    const bool isFolder = at->is_directory(kindError);
    (isFolder ? folders : files).push_back({at->path().filename().string(), isFolder});
  }
  box.unreadable = static_cast<bool>(error);
  const auto byName = [](const Entry& a, const Entry& b) { return a.name < b.name; };
  std::sort(folders.begin(), folders.end(), byName);
  std::sort(files.begin(), files.end(), byName);
  box.entries.insert(box.entries.end(), folders.begin(), folders.end());
  box.entries.insert(box.entries.end(), files.begin(), files.end());
  box.selected = box.entries.empty() ? -1 : 0;
  box.top = 0;
}

int LastTop(const FileBox& box) { return std::max(0, static_cast<int>(box.entries.size()) - FILE_BOX_ROWS); }

void ScrollTo(FileBox& box, int top) { box.top = std::clamp(top, 0, LastTop(box)); }

// The selection moved, the listing scrolled as little as keeps it in
// sight, and a file's name offered in the field.
void Select(FileBox& box, int index) {
  if (box.entries.empty()) return;
  box.selected = std::clamp(index, 0, static_cast<int>(box.entries.size()) - 1);
  if (box.selected < box.top) box.top = box.selected;
  if (box.selected >= box.top + FILE_BOX_ROWS) box.top = box.selected - FILE_BOX_ROWS + 1;
  const Entry& entry = box.entries[static_cast<std::size_t>(box.selected)];
  if (!entry.folder) SetLineFieldText(box.name, entry.name);
}

// The end of the folder's path that fits its line, "..." before it when cut.
std::string FolderLine(const FileBox& box) {
  constexpr std::string_view LEAD = "Folder: ";
  const std::size_t room = INNER_WIDTH / 8 - LEAD.size();
  std::string path = PrintableText(box.folder.string());
  if (path.size() > room) path = "..." + path.substr(path.size() - (room - 3));
  return std::string(LEAD) + path;
}

void DrawListing(const FileBox& box) {
  const Rect& r = box.layout.listing;
  FillBox(r.x + 1, r.y + 1, r.x + r.width - 1, r.y + r.height - 1, COLOUR_DARK);
  DrawBox(r.x, r.y, r.x + r.width, r.y + r.height, box.focus == Stop::Listing ? COLOUR_LIGHT : COLOUR_OUTLINE);
  const int textWidth = r.width - 6;
  for (int row = 0; row < FILE_BOX_ROWS; ++row) {
    const int index = box.top + row;
    const int y = r.y + 2 + row * ROW_HEIGHT;
    if (index >= static_cast<int>(box.entries.size())) {
      // Under the entries of a folder that could not be read, the reason.
      if (box.unreadable && index == static_cast<int>(box.entries.size())) {
        DrawText("This folder cannot be read.", r.x + 3, y + 1, textWidth, 8, COLOUR_OUTLINE, -1, 0);
      }
      continue;
    }
    const Entry& entry = box.entries[static_cast<std::size_t>(index)];
    const bool chosen = index == box.selected;
    if (chosen) FillBox(r.x + 2, y, r.x + r.width - 2, y + ROW_HEIGHT - 1, COLOUR_LIGHT);
    std::string shown = PrintableText(entry.name);
    if (entry.folder && entry.name != UP_NAME) shown += '/';
    DrawText(shown, r.x + 3, y + 1, textWidth, 8, chosen ? COLOUR_DARK : COLOUR_LIGHT, -1, 0);
  }
}

// The thumb's top row and height on the track; a height of 0 when the
// listing fits and there is nothing to scroll.
struct Thumb {
  int top = 0;
  int height = 0;
};
Thumb ThumbOf(const FileBox& box) {
  const Rect& t = box.layout.track;
  const int count = static_cast<int>(box.entries.size());
  if (count <= FILE_BOX_ROWS) return {t.y, 0};
  const int height = std::max(MIN_THUMB, t.height * FILE_BOX_ROWS / count);
  return {t.y + (t.height - height) * box.top / LastTop(box), height};
}

void DrawScrollColumn(const FileBox& box) {
  const FileLayout& l = box.layout;
  ButtonFace(l.upArrow.x, l.upArrow.y, l.upArrow.width, l.upArrow.height);
  ArrowGlyph(l.upArrow.x, l.upArrow.y, l.upArrow.width, l.upArrow.height, ArrowDirection::Up);
  ButtonFace(l.downArrow.x, l.downArrow.y, l.downArrow.width, l.downArrow.height);
  ArrowGlyph(l.downArrow.x, l.downArrow.y, l.downArrow.width, l.downArrow.height, ArrowDirection::Down);
  const Rect& t = l.track;
  FillBox(t.x, t.y, t.x + t.width, t.y + t.height, COLOUR_DARK);
  const Thumb thumb = ThumbOf(box);
  if (thumb.height > 0) ButtonFace(t.x, thumb.top, t.width, thumb.height);
}

void DrawButtons(const FileBox& box) {
  for (std::size_t i = 0; i < box.layout.buttons.size(); ++i) {
    const Stop stop = i == 0 ? Stop::Take : Stop::Cancel;
    DrawBoxButton(box.layout.buttons[i], box.captions[i], box.marked, i == 0, box.focus == stop);
  }
}

// The box as tests and the page's mirror see it: its folder, the rows
// the listing shows, the arrows beside them, the name field and the
// buttons.
Overlay FileOverlay(const FileBox& box) {
  const FileLayout& l = box.layout;
  Overlay overlay{"dialog", 0, box.title, FolderLine(box), 0, {}};
  const int shown = std::min(FILE_BOX_ROWS, static_cast<int>(box.entries.size()) - box.top);
  for (int row = 0; row < shown; ++row) {
    const Entry& entry = box.entries[static_cast<std::size_t>(box.top + row)];
    std::string text = PrintableText(entry.name);
    if (entry.folder && entry.name != UP_NAME) text += '/';
    const Rect face{l.listing.x, static_cast<int16_t>(l.listing.y + 2 + row * ROW_HEIGHT), l.listing.width,
                    ROW_HEIGHT};
    overlay.parts.push_back(DialogPart(face, std::move(text), FileBoxRowId(row)));
  }
  overlay.parts.push_back(DialogPart(l.upArrow, "Scroll up", FILE_BOX_UP_ID));
  overlay.parts.push_back(DialogPart(l.downArrow, "Scroll down", FILE_BOX_DOWN_ID));
  overlay.parts.push_back(DialogPart(box.name.rect, PrintableText(box.name.text), DIALOG_FIELD_ID));
  for (std::size_t i = 0; i < l.buttons.size(); ++i) {
    overlay.parts.push_back(
        DialogPart(l.buttons[i], std::string(box.captions[i]), MessageButtonId(static_cast<int>(i))));
  }
  return overlay;
}

// Everything that changes as the box is used, drawn again.
void DrawParts(FileBox& box) {
  box.name.focused = box.focus == Stop::Name;
  PointerCall(POINTER_HIDE);
  DrawListing(box);
  DrawScrollColumn(box);
  DrawLineField(box.name);
  DrawButtons(box);
  PointerCall(POINTER_SHOW);
  if (box.overlay != nullptr) box.overlay->Renew(FileOverlay(box));
}

void DrawWhole(FileBox& box) {
  const FileLayout& l = box.layout;
  PointerCall(POINTER_HIDE);
  DrawBoxFrame(l.box, box.title);
  DrawText(FolderLine(box), l.box.x + BOX_PAD, l.folderTop, INNER_WIDTH, 8, COLOUR_OUTLINE, -1, 0);
  DrawText("Name:", l.box.x + BOX_PAD, l.nameTop + 4, LABEL_WIDTH, 8, COLOUR_OUTLINE, -1, 0);
  DrawParts(box);
}

// Into a folder of the listing or up, choosing the folder left when going up.
void OpenFolder(FileBox& box, const fs::path& folder) {
  const fs::path left = box.folder;
  ReadFolder(box, Normal(folder));
  if (left.parent_path() == box.folder) {
    const auto came = std::find_if(box.entries.begin(), box.entries.end(),
                                   [&](const Entry& e) { return e.folder && e.name == left.filename().string(); });
    if (came != box.entries.end()) Select(box, static_cast<int>(came - box.entries.begin()));
  }
  DrawWhole(box);
}

void Say(const FileBox& box, const std::string& text) { MessageBox(box.title, text, "OK"); }

// The name typed or chosen: a folder is opened (a typed one leaves the
// field, a chosen one keeps a name offered there), a file answered as the
// box is for; anything else is said, and the box stays.
std::optional<std::string> TakeName(FileBox& box, std::string name, bool typed) {
  if (name.empty()) return std::nullopt;
  const fs::path target = (box.folder / name).lexically_normal();
  const std::string shown = PrintableText(name);
  std::error_code error;
  const fs::file_status status = fs::status(target, error);
  if (fs::is_directory(status)) {
    if (typed) SetLineFieldText(box.name, "");
    OpenFolder(box, target);
    return std::nullopt;
  }
  if (!box.saving) {
    if (fs::is_regular_file(status)) return target.string();
    Say(box, "There is no file named " + shown + " to open.");
    return std::nullopt;
  }
  if (fs::exists(status)) {
    if (!fs::is_regular_file(status)) {
      Say(box, shown + " is not a file that can be saved to.");
      return std::nullopt;
    }
    if (MessageBox(box.title, shown + " exists already. Replace it?", "Yes|No", 1, 1) == 0) return target.string();
    return std::nullopt;
  }
  if (!fs::is_directory(fs::status(target.parent_path(), error))) {
    Say(box, "There is no folder to save " + shown + " in.");
    return std::nullopt;
  }
  return target.string();
}

// The entry chosen in the listing, opened or taken.
std::optional<std::string> TakeSelected(FileBox& box) {
  if (box.selected < 0) return std::nullopt;
  const Entry entry = box.entries[static_cast<std::size_t>(box.selected)];
  if (entry.name == UP_NAME) {
    OpenFolder(box, box.folder.parent_path());
    return std::nullopt;
  }
  return TakeName(box, entry.name, false);
}

// The first button, Enter in the field: the name typed, or without one
// the entry chosen.
std::optional<std::string> TakeField(FileBox& box) {
  return box.name.text.empty() ? TakeSelected(box) : TakeName(box, box.name.text, true);
}

bool MoveInListing(FileBox& box, std::string_view key) {
  int to = box.selected;
  if (key == "Up") to -= 1;
  else if (key == "Down") to += 1;
  else if (key == "PageUp") to -= FILE_BOX_ROWS - 1;
  else if (key == "PageDown") to += FILE_BOX_ROWS - 1;
  else if (key == "Home") to = 0;
  else if (key == "End") to = static_cast<int>(box.entries.size()) - 1;
  else return false;
  Select(box, to);
  return true;
}

// What a press answers: the outcome when it settles the box.
struct PressOutcome {
  bool handled = false;             // it fell on a part of the box
  bool settled = false;             // the box is answered
  std::optional<std::string> path;  // the answer, when settled
};

PressOutcome PressFileBox(FileBox& box, int16_t x, int16_t y) {
  const FileLayout& l = box.layout;
  if (RectCovers(l.listing, x, y)) {
    const int index = box.top + (y - l.listing.y - 2) / ROW_HEIGHT;
    const bool again = index == box.selected && box.focus == Stop::Listing;
    box.focus = Stop::Listing;
    if (index >= 0 && index < static_cast<int>(box.entries.size())) {
      if (again) {
        std::optional<std::string> path = TakeSelected(box);
        if (path) return {true, true, path};
      } else {
        Select(box, index);
      }
    }
  } else if (RectCovers(l.upArrow, x, y)) {
    ScrollTo(box, box.top - 1);
  } else if (RectCovers(l.downArrow, x, y)) {
    ScrollTo(box, box.top + 1);
  } else if (RectCovers(l.track, x, y)) {
    // Above the thumb a page back, below it a page on.
    const Thumb thumb = ThumbOf(box);
    if (y < thumb.top) ScrollTo(box, box.top - FILE_BOX_ROWS);
    if (y >= thumb.top + thumb.height) ScrollTo(box, box.top + FILE_BOX_ROWS);
  } else if (RectCovers(box.name.rect, x, y)) {
    box.focus = Stop::Name;
    PlaceLineFieldCaret(box.name, x);
  } else {
    for (std::size_t i = 0; i < l.buttons.size(); ++i) {
      if (!RectCovers(l.buttons[i], x, y)) continue;
      if (!TrackButtonPress(l.buttons[i])) return {true, false, std::nullopt};
      if (i == 1) return {true, true, std::nullopt};
      std::optional<std::string> path = TakeField(box);
      return {true, path.has_value(), path};
    }
    return {};
  }
  DrawParts(box);
  return {true, false, std::nullopt};
}

Stop Step(Stop from, int step) {
  return static_cast<Stop>((static_cast<int>(from) + step + STOP_COUNT) % STOP_COUNT);
}

// Polls until the box is answered. The pointer is shown.
std::optional<std::string> AwaitFile(FileBox& box) {
  BoxListener listener;
  for (BoxInput input; listener.Next(input);) {
    if (input.notches != 0) {
      ScrollTo(box, box.top + WHEEL_ROWS * input.notches);
      DrawParts(box);
      continue;
    }
    // Without a mouse Enter comes as the left button: a press where the
    // pointer is, as a mouse's, but Enter over the field that has the
    // focus or off the box's parts.
    if (input.pressed && (MousePresent() != 0 || !RectCovers(box.name.rect, input.x, input.y) ||
                          box.focus != Stop::Name)) {
      const PressOutcome outcome = PressFileBox(box, input.x, input.y);
      if (outcome.settled) return outcome.path;
      if (outcome.handled || MousePresent() != 0) continue;
    }
    if (input.pressed) input.name = "Enter";
    if (input.name == "Esc") return std::nullopt;
    if (input.name == "Tab" || input.name == "Shift+Tab") {
      box.focus = Step(box.focus, input.name == "Tab" ? 1 : -1);
      box.marked = true;
      DrawParts(box);
      continue;
    }
    const bool presses = input.name == "Enter" || (input.name == "Space" && box.focus != Stop::Name);
    if (presses && box.focus == Stop::Cancel) return std::nullopt;
    std::optional<std::string> path;
    if (presses) {
      path = box.focus == Stop::Listing ? TakeSelected(box) : TakeField(box);
      if (path) return path;
    } else if (box.focus == Stop::Listing) {
      if (!MoveInListing(box, input.name)) continue;
    } else if (box.focus == Stop::Name) {
      if (!EditLineField(box.name, input.key)) continue;
    } else {
      continue;
    }
    DrawParts(box);
  }
  return std::nullopt;
}

std::optional<std::string> ShowFileBox(std::string_view operation, std::string_view title, std::string_view folder,
                                       std::string_view name, bool saving) {
  FileBox box;
  box.layout = LayOutFileBox();
  box.saving = saving;
  box.captions = {saving ? "Save" : "Open", "Cancel"};
  box.title = CutBoxTitle(operation, title, INNER_WIDTH / 8);
  const FileLayout& l = box.layout;
  box.name.capacity = DIALOG_TEXT_CAPACITY;
  box.name.rect = {static_cast<int16_t>(l.box.x + BOX_PAD + LABEL_WIDTH), static_cast<int16_t>(l.nameTop),
                   static_cast<int16_t>(INNER_WIDTH - LABEL_WIDTH), FIELD_HEIGHT};
  ReadFolder(box, Normal(fs::path(std::string(folder))));
  if (!SetLineFieldText(box.name, name)) {
    ReportMisuse(operation, 0, "the name is cut to its first " + std::to_string(DIALOG_TEXT_CAPACITY) + " characters");
  }
  box.focus = saving ? Stop::Name : Stop::Listing;
  box.marked = ExtendedInteraction();
  const ScreenBeneath beneath(l.box);
  DrawWhole(box);
  DialogOverlay overlay(FileOverlay(box));
  box.overlay = &overlay;
  return AwaitFile(box);
}

}  // namespace

FileLayout LayOutFileBox() {
  FileLayout l{};
  const int width = INNER_WIDTH + 2 * BOX_PAD;
  const int folderTop = 3 + BOX_TITLE_HEIGHT + BOX_PAD - 4;
  const int listTop = folderTop + 14;
  const int listHeight = FILE_BOX_ROWS * ROW_HEIGHT + 4;
  const int nameTop = listTop + listHeight + 8;
  const int buttonsTop = nameTop + FIELD_HEIGHT + BOX_PAD;
  const int height = buttonsTop + BOX_BUTTON_HEIGHT + BOX_PAD;
  l.box = CentredBox(width, height);
  const int x = l.box.x;
  const int y = l.box.y;
  const auto r = [](int rx, int ry, int rw, int rh) {
    return Rect{static_cast<int16_t>(rx), static_cast<int16_t>(ry), static_cast<int16_t>(rw),
                static_cast<int16_t>(rh)};
  };
  l.folderTop = y + folderTop;
  const int left = x + BOX_PAD;
  const int columnX = left + INNER_WIDTH - ARROW_SIZE;
  l.listing = r(left, y + listTop, INNER_WIDTH - ARROW_SIZE - 2, listHeight);
  l.upArrow = r(columnX, y + listTop, ARROW_SIZE, ARROW_SIZE);
  l.downArrow = r(columnX, y + listTop + listHeight - ARROW_SIZE, ARROW_SIZE, ARROW_SIZE);
  l.track = r(columnX, y + listTop + ARROW_SIZE + 1, ARROW_SIZE, listHeight - 2 * ARROW_SIZE - 2);
  l.nameTop = y + nameTop;
  // Both buttons as wide as Cancel, so that Open and Save stand alike.
  const int button = BoxButtonWidth("Cancel");
  l.buttons = CentredButtonRow(l.box, y + buttonsTop, {button, button});
  return l;
}

std::optional<std::string> OpenFileBox(std::string_view title, std::string_view folder) {
  if (!Reached("OpenFileBox", Stage::Toolkit)) return std::nullopt;
  return ShowFileBox("OpenFileBox", title, folder, "", false);
}

std::optional<std::string> SaveFileBox(std::string_view title, std::string_view folder, std::string_view name) {
  if (!Reached("SaveFileBox", Stage::Toolkit)) return std::nullopt;
  return ShowFileBox("SaveFileBox", title, folder, name, true);
}

}  // namespace sixteen
