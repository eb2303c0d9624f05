// The whole toolkit at once.
#pragma once

namespace sixteen {

// Every area back to its start: no widgets, the pointer reset with the
// built-in shape, no markers loaded, every pixel and colour register 0. The
// kinds' press handlers stay as they were set up when the program loaded.
void ResetToolkit();

}  // namespace sixteen
