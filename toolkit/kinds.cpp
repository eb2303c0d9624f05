// The kinds table, and the reset of the whole toolkit, which installs it.
#include "toolkit/kinds.h"

#include "controls/controls_kind.h"
#include "controls/removal.h"
#include "core/directory_rows.h"
#include "core/interaction.h"
#include "core/overlays.h"
#include "listbox/listbox_kind.h"
#include "menu/menu_kind.h"
#include "platform/pointer_access.h"
#include "platform/resource_formats.h"
#include "platform/surface_access.h"
#include "progressbar/progressbar_kind.h"
#include "scrollbar/scrollbar_kind.h"
#include "sixteen/events.h"
#include "sixteen/machine.h"
#include "toolkit/loop_settings_internal.h"
#include "toolkit/timers_internal.h"
#include "sixteen/toolkit.h"
#include "textarea/textarea_kind.h"
#include "textbox/textbox_kind.h"

namespace sixteen {

namespace {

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
    {WidgetKind::TextArea, &TEXT_AREA_KIND},
}};
static_assert(LinesInCodeOrder(TABLE), "every kind of WidgetKind has its line here, in code order");

}  // namespace

constinit const KindTable KINDS = TABLE;

void InstallKinds() { InstallKindTable(KINDS); }

void ResetToolkit() {
  InstallKinds();
  ClearDirectory();
  ResetInteraction();
  ResetOverlays();
  ResetPointer();
  ResetResources();
  ResetSurface();
  ResetEvents();
  ResetDeferredRemovals();
  ResetTimers();
  ResetLoopSettings();
  ResetInputWaits();
}

}  // namespace sixteen
