// What the event loop needs of widget removal, which is no kind's: the
// removals asked for while a press was being handled. Not installed.
#pragma once

namespace sixteen {

// The removals asked for while a reaction heard an event during a press,
// carried out in the order asked; nothing while a reaction still hears one.
void RemoveDeferredWidgets();
void ResetDeferredRemovals();

}  // namespace sixteen
