// What the progress bar's own files, the kinds table and the tests use.
// Not installed.
#pragma once

#include <cstdint>

#include "core/directory_rows.h"
#include "core/kinds.h"
#include "sixteen/progressbar.h"

namespace sixteen {

struct ProgressBarRecord {
  Rect rect;                 // the whole bar, bevel included
  int16_t minimum = 0;       // an empty track
  int16_t maximum = 0;       // a full track; > minimum
  int16_t value = 0;         // within minimum .. maximum
  bool showPercent = false;  // the centred percentage caption is drawn
};

// The progress-bar table, slots 1 .. 30; slot 0 is the empty record.
ProgressBarRecord& ProgressBarAt(int16_t slot);

extern const KindOperations PROGRESS_BAR_KIND;

// The smallest sides that leave a track inside the outline and bevel.
inline constexpr int16_t MIN_PROGRESS_SIDE = 6;

// Pixels of the track filled, and the percentage shown, for a value.
int ProgressFill(const ProgressBarRecord& bar, int trackLength);
int ProgressPercent(const ProgressBarRecord& bar);

}  // namespace sixteen
