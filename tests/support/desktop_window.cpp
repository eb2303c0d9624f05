// What the desktop window test asks of the X server that xdotool cannot:
//   desktop-window maximise WINDOW  asks the window manager to maximise it
//   desktop-window pointer          says whether the pointer shows where
//                                   it is ("shown") or is blank ("hidden")
#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace {

// A _NET_WM_STATE request, as a pager sends one, to the root window.
int Maximise(Display* display, Window window) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display, "_NET_WM_STATE", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = 1;  // add
  event.xclient.data.l[1] = static_cast<long>(XInternAtom(display, "_NET_WM_STATE_MAXIMIZED_VERT", False));
  event.xclient.data.l[2] = static_cast<long>(XInternAtom(display, "_NET_WM_STATE_MAXIMIZED_HORZ", False));
  event.xclient.data.l[3] = 1;  // from an application
  const Status sent = XSendEvent(display, DefaultRootWindow(display), False,
                                 SubstructureRedirectMask | SubstructureNotifyMask, &event);
  XSync(display, False);
  return sent != 0 ? 0 : 1;
}

// A blank pointer has no pixel that is not wholly transparent.
int Pointer(Display* display) {
  int eventBase = 0;
  int errorBase = 0;
  if (!XFixesQueryExtension(display, &eventBase, &errorBase)) {
    std::fprintf(stderr, "desktop-window: the X server has no XFIXES\n");
    return 1;
  }
  XFixesCursorImage* image = XFixesGetCursorImage(display);
  if (image == nullptr) return 1;
  bool shown = false;
  for (int i = 0; i < image->width * image->height; ++i) shown = shown || (image->pixels[i] >> 24) != 0;
  XFree(image);
  std::puts(shown ? "shown" : "hidden");
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string_view command = argc > 1 ? argv[1] : "";
  if (!((command == "maximise" && argc == 3) || (command == "pointer" && argc == 2))) {
    std::fprintf(stderr, "usage: desktop-window maximise WINDOW-ID | desktop-window pointer\n");
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fprintf(stderr, "desktop-window: cannot open the display\n");
    return 1;
  }
  const int status = command == "maximise" ? Maximise(display, std::strtoul(argv[2], nullptr, 0))
                                           : Pointer(display);
  XCloseDisplay(display);
  return status;
}
