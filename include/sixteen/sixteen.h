// Everything a program on the toolkit uses: the session with its host, the
// screen, the pointer, start-up and the data files, every kind of widget,
// text and state access, the event loop, and the version. The machine
// layer, which hosts implement, is sixteen/machine.h: host authors, and
// programs that read the machine's clock or its random source themselves,
// include it.
#pragma once

#include "sixteen/controls.h"
#include "sixteen/dialogs.h"
#include "sixteen/directory.h"
#include "sixteen/event_loop.h"
#include "sixteen/events.h"
#include "sixteen/files.h"
#include "sixteen/font.h"
#include "sixteen/install_layout.h"
#include "sixteen/keys.h"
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
#include "sixteen/textarea.h"
#include "sixteen/textbox.h"
#include "sixteen/timers.h"
#include "sixteen/toolkit.h"
#include "sixteen/version.h"
#include "sixteen/widgets.h"

#ifdef SIXTEEN_PREFIX_AT_INSTALL
namespace sixteen {
// A program built against the installed package looks for its data files
// and its window module in that package last, wherever it was installed:
// the package is named before main, so that InitToolkit already finds it.
// It lies where this header is, which the compiler names by the path it was
// found at: when that path is absolute (CMake's package gives one), wherever
// the package has been moved since. A relative one (a relative
// PKG_CONFIG_PATH or -I) says nothing once the program runs elsewhere, so
// the prefix the package was installed to is taken then.
inline const bool INSTALLED_PACKAGE_SET = [] {
  const std::string_view header = __FILE__;
  if (header.starts_with('/')) {
    SetInstalledPackage(std::string(header.substr(0, header.rfind('/') + 1)) + SIXTEEN_PREFIX_FROM_HEADERS);
  } else {
    SetInstalledPackage(SIXTEEN_PREFIX_AT_INSTALL);
  }
  return true;
}();
}  // namespace sixteen
#endif
