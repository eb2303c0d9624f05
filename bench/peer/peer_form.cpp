// The peer the window is measured beside (make bench-peer): the
// demonstration's form built with FLTK, the same widgets in the same
// places at the window's default scale of 2, centred where the window
// opens, with the first text box focused. Its buttons do nothing: the
// measure times only how soon a press or a key shows.
#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Check_Button.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Round_Button.H>
#include <FL/Fl_Scrollbar.H>
#include <FL/x.H>

#include <cstdlib>

namespace {

constexpr int SCALE = 2;
constexpr int WIDTH = 640 * SCALE;
constexpr int HEIGHT = 480 * SCALE;

enum class Make { Label, TextBox, Frame, Button, Option, Check, Bar };

// A widget as the demonstration places it, in surface pixels.
struct Part {
  Make make;
  int x, y, width, height;
  const char* text;
};

// As the demonstration's form lays them out; buttons sized 0 by it take
// their text's size there, given here.
constexpr Part FORM[] = {
    {Make::Label, 20, 455, 600, 20, ""},
    {Make::TextBox, 200, 200, 150, 20, ""},
    {Make::TextBox, 200, 250, 150, 20, "Hello"},
    {Make::Label, 20, 20, 200, 14, "What is your name?"},
    {Make::TextBox, 20, 40, 400, 20, ""},
    {Make::Frame, 10, 85, 140, 150, ""},
    {Make::Button, 400, 400, 100, 20, "Bye Bye!!!"},
    {Make::Option, 350, 430, 80, 16, "Disable"},
    {Make::Option, 500, 430, 80, 16, "Enable"},
    {Make::Button, 50, 250, 124, 20, "Transfer Data"},
    {Make::Check, 500, 50, 130, 16, "Are you here?"},
    {Make::Option, 50, 100, 80, 16, "Here"},
    {Make::Option, 50, 150, 80, 16, "There"},
    {Make::Option, 50, 200, 90, 16, "Anywhere"},
    {Make::Label, 200, 100, 150, 12, "Hello."},
    {Make::Label, 200, 150, 200, 15, ""},
    {Make::Label, 100, 350, 200, 20, ""},
    {Make::Label, 100, 300, 200, 20, ""},
    {Make::Bar, 100, 400, 200, 28, ""},
    {Make::Bar, 400, 100, 200, 30, ""},
    {Make::Bar, 360, 175, 250, 19, ""},
    {Make::Bar, 360, 210, 59, 20, ""},
    {Make::Bar, 440, 210, 60, 20, ""},
    {Make::Bar, 50, 300, 20, 100, ""},
    {Make::Button, 400, 290, 30, 30, "@8->"},
    {Make::Button, 430, 320, 30, 30, "@6->"},
    {Make::Button, 400, 350, 30, 30, "@2->"},
    {Make::Button, 370, 320, 30, 30, "@4->"},
    {Make::Button, 400, 320, 30, 30, "Rnd"},
    {Make::Label, 500, 265, 120, 20, "About?"},
    {Make::Button, 500, 300, 75, 50, "About"},
};

Fl_Widget* Build(const Part& part) {
  const int x = part.x * SCALE, y = part.y * SCALE, w = part.width * SCALE, h = part.height * SCALE;
  switch (part.make) {
    case Make::Label:
      return new Fl_Box(x, y, w, h, part.text);
    case Make::TextBox: {
      auto* input = new Fl_Input(x, y, w, h);
      input->value(part.text);
      return input;
    }
    case Make::Frame:
      return new Fl_Box(FL_ENGRAVED_FRAME, x, y, w, h, part.text);
    case Make::Button:
      return new Fl_Button(x, y, w, h, part.text);
    case Make::Option: {
      auto* option = new Fl_Round_Button(x, y, w, h, part.text);
      option->type(FL_RADIO_BUTTON);
      return option;
    }
    case Make::Check:
      return new Fl_Check_Button(x, y, w, h, part.text);
    case Make::Bar: {
      auto* bar = new Fl_Scrollbar(x, y, w, h);
      bar->type(w > h ? FL_HORIZONTAL : FL_VERTICAL);
      bar->value(50, 10, 0, 100);
      return bar;
    }
  }
  return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
  Fl::visual(FL_DOUBLE | FL_INDEX);
  // Where the window opens on the measure's 1920x1200 screen.
  const int left = argc > 2 ? std::atoi(argv[1]) : 320;
  const int top = argc > 2 ? std::atoi(argv[2]) : 120;
  Fl_Double_Window window(left, top, WIDTH, HEIGHT, "peer form");
  window.color(FL_GRAY);
  Fl_Widget* focused = nullptr;
  for (const Part& part : FORM) {
    Fl_Widget* widget = Build(part);
    widget->labelsize(14 * SCALE / 2);
    // A click leaves the typing where it was, as on the demonstration's
    // form.
    if (part.make != Make::TextBox) widget->clear_visible_focus();
    if (part.make == Make::TextBox && part.y == 40) focused = widget;
  }
  window.end();
  window.show();
  // Only a shown widget takes the focus; the measure's X server has no
  // window manager to give the window the keyboard, so it takes it.
  Fl::wait(0);
  XSetInputFocus(fl_display, fl_xid(&window), RevertToParent, CurrentTime);
  Fl::wait(0);
  if (focused != nullptr) focused->take_focus();
  return Fl::run();
}
