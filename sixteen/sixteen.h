// Everything a program on the toolkit uses: the session with its host, the
// screen, the pointer, start-up and the data files, every kind of widget,
// text and state access, the event loop, and the version.
#pragma once

#include "controls/controls.h"
#include "core/directory.h"
#include "core/events.h"
#include "core/toolkit.h"
#include "core/widgets.h"
#include "hosts/session/session.h"
#include "listbox/listbox.h"
#include "menu/menu.h"
#include "messagebox/messagebox.h"
#include "platform/files.h"
#include "platform/font.h"
#include "platform/machine.h"
#include "platform/pointer.h"
#include "platform/resources.h"
#include "platform/surface.h"
#include "progressbar/progressbar.h"
#include "scrollbar/scrollbar.h"
#include "sixteen/event_loop.h"
#include "sixteen/placement.h"
#include "sixteen/timers.h"
#include "sixteen/version.h"
#include "textbox/textbox.h"

#if defined(SIXTEEN_INSTALLED_DATA_FOLDER)
namespace sixteen {
// A program built against the installed package looks for its data files
// in the package's data folder last, wherever the package was installed:
// the folder is set before main, so that InitToolkit already finds it.
// CMake's package gives the full folder, the installed demonstration's
// build one relative to its executable.
inline const bool INSTALLED_DATA_FOLDER_SET =
    (SetDataFolder(SIXTEEN_INSTALLED_DATA_FOLDER), true);
}  // namespace sixteen
#elif __has_include("sixteen/install_layout.h")
#include "sixteen/install_layout.h"
namespace sixteen {
// Built against the installed headers otherwise (pkg-config, whose flags
// cannot carry a quoted path through the shell, or a plain -I), a program
// finds the data folder and the window module from where this header is,
// which the compiler names by the path it was found at: when that path is
// absolute, wherever the package has been moved since. A relative one says
// nothing once the program runs elsewhere, so the prefix the package was
// installed to is taken then.
inline const bool INSTALLED_DATA_FOLDER_SET = [] {
  const std::string_view header = __FILE__;
  if (header.starts_with('/')) {
    const std::string folder(header.substr(0, header.rfind('/') + 1));
    SetDataFolder(folder + SIXTEEN_DATA_FOLDER_FROM_HEADERS);
    SetWindowHostModule(folder + SIXTEEN_WINDOW_MODULE_FROM_HEADERS);
  } else {
    const std::string prefix = SIXTEEN_PREFIX_AT_INSTALL "/";
    SetDataFolder(prefix + SIXTEEN_DATA_FOLDER_FROM_PREFIX);
    SetWindowHostModule(prefix + SIXTEEN_WINDOW_MODULE_FROM_PREFIX);
  }
  return true;
}();
}  // namespace sixteen
#endif
#ifdef SIXTEEN_INSTALLED_WINDOW_MODULE
namespace sixteen {
// And it opens its windows through the package's window module.
inline const bool INSTALLED_WINDOW_MODULE_SET = (SetWindowHostModule(SIXTEEN_INSTALLED_WINDOW_MODULE), true);
}  // namespace sixteen
#endif
