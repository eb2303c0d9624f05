// The whole toolkit at once.
#pragma once

namespace sixteen {

// Installs the kinds table and brings every area back to its start: no
// widgets, the pointer reset with the built-in shape, no markers loaded,
// every pixel and colour register 0. Defined with the kinds table, above
// every kind's folder.
void ResetToolkit();

}  // namespace sixteen
