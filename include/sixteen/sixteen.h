// Everything a program on the toolkit uses: the session with its host, the
// screen, the pointer, start-up and the data files, every kind of widget,
// text and state access, the event loop, and the version. The machine
// layer, which hosts implement, is sixteen/machine.h: host authors, and
// programs that read the machine's clock or its random source themselves,
// include it.
#pragma once

#include "sixteen/controls.h"
#include "sixteen/directory.h"
#include "sixteen/event_loop.h"
#include "sixteen/events.h"
#include "sixteen/files.h"
#include "sixteen/font.h"
#include "sixteen/listbox.h"
#include "sixteen/menu.h"
#include "sixteen/messagebox.h"
#include "sixteen/placement.h"
#include "sixteen/pointer.h"
#include "sixteen/progressbar.h"
#include "sixteen/resources.h"
#include "sixteen/scrollbar.h"
#include "sixteen/session.h"
#include "sixteen/surface.h"
#include "sixteen/textbox.h"
#include "sixteen/timers.h"
#include "sixteen/toolkit.h"
#include "sixteen/version.h"
#include "sixteen/widgets.h"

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
