// What ResetToolkit puts back of the event loop's settings. Not installed.
#pragma once

namespace sixteen {

// Every loop ends at a close again (HearCloses(false)).
void ResetLoopSettings();

}  // namespace sixteen
