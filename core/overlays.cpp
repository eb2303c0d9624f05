// The overlays the modal loops show, in the order shown.
#include "core/overlays.h"

#include <vector>

#include "core/expect.h"

namespace sixteen {

namespace {

struct OverlayState {
  std::vector<Overlay> shown;  // bottom first
};
OverlayState state;

}  // namespace

void ShowOverlay(Overlay overlay) { state.shown.push_back(std::move(overlay)); }

void CloseOverlay() {
  SIXTEEN_EXPECT(!state.shown.empty(), "an overlay is closed only after it was shown");
  state.shown.pop_back();
}

std::span<const Overlay> Overlays() { return state.shown; }

const Overlay* TopOverlay() { return state.shown.empty() ? nullptr : &state.shown.back(); }

void ResetOverlays() { state = OverlayState{}; }

}  // namespace sixteen
