// The kinds table, and the reset of the whole toolkit, which installs it.
#include "sixteen/kinds.h"

#include "controls/controls_internal.h"
#include "core/directory_internal.h"
#include "core/events.h"
#include "core/interaction_internal.h"
#include "core/toolkit.h"
#include "listbox/listbox_internal.h"
#include "menu/menu_internal.h"
#include "platform/pointer_internal.h"
#include "platform/resources_internal.h"
#include "platform/surface_internal.h"
#include "progressbar/progressbar_internal.h"
#include "scrollbar/scrollbar_internal.h"
#include "sixteen/timers_internal.h"
#include "textbox/textbox_internal.h"

namespace sixteen {

namespace {

// Ties the widget kinds to the objects that implement them and puts the toolkit back to its
// starting state. None holds the first two places because code 1 stands for no kind, which keeps
// PushButton at index 2; the static_assert holds the lines to code order. ResetToolkit hands the
// table to the core, then clears the shared state area by area.
constexpr KindTable TABLE = {{
    {WidgetKind::None, &NO_KIND},
    {WidgetKind::None, &NO_KIND},
    {WidgetKind::PushButton, &PUSH_BUTTON_KIND},
    {WidgetKind::PictureButton, &PICTURE_BUTTON_KIND},
    {WidgetKind::CheckBox, &CHECK_BOX_KIND},
    {WidgetKind::OptionButton, &OPTION_BUTTON_KIND},
    {WidgetKind::ScrollBar, &SCROLL_BAR_KIND},
    {WidgetKind::Label, &LABEL_KIND},
    {WidgetKind::TextBox, &TEXT_BOX_KIND},
    {WidgetKind::ProgressBar, &PROGRESS_BAR_KIND},
    {WidgetKind::ListBox, &LIST_BOX_KIND},
    {WidgetKind::MenuBar, &MENU_BAR_KIND},
}};
static_assert(LinesInCodeOrder(TABLE), "every kind of WidgetKind has its line here, in code order");

}  // namespace

constinit const KindTable KINDS = TABLE;

void InstallKinds() { InstallKindTable(KINDS); }

void ResetToolkit() {
  // The table goes in first, ahead of the clearing, so that it is in place before another widget
  // is created.
  InstallKinds();
  ClearDirectory();
  ResetInteraction();
  ResetPointer();
  ResetResources();
  ResetSurface();
  ResetEvents();
  ResetDeferredRemovals();
  ResetTimers();
}

}  // namespace sixteen
