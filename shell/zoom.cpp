// The desktop's zoom as the program offers it. The platform shows every window at the
// zoom; the program only chooses it, keeps it and checks its item.

#include "shell/zoom.h"

#include "app/activity.h"
#include "app/app_state.h"
#include "app/command_ids.h"
#include "settings/settings_file.h"

namespace {

constexpr int16_t ZoomItemCount = IdZoom300 - IdZoom100 + 1;
static_assert(ZoomItemCount == MaxDesktopZoom, "one item for each zoom the desktop shows");
constexpr int16_t PercentPerFactor = 100;

void CheckZoomItem() {
  const int16_t zoom = GetDesktopZoom();
  for (int16_t i = 0; i < ZoomItemCount; ++i) SetItemCheck(IdZoom100 + i, i + 1 == zoom);
}

// True when the desktop now shows the program at `factor`; otherwise the person is told why
// and the zoom stays as it was.
bool ZoomTo(int16_t factor) {
  if (SetDesktopZoom(factor)) {
    CheckZoomItem();
    return true;
  }
  char text[WsprintfSize];
  wsprintf(text,
           "At %i %% the window would not fit the screen.\nMake the window smaller and choose "
           "the zoom again.\nThe zoom stays at %i %%.",
           factor * PercentPerFactor, GetDesktopZoom() * PercentPerFactor);
  MessageBox(App.MainWnd, text, ProgramTitle, MB_OK | MB_ICONEXCLAMATION);
  return false;
}

}  // namespace

int16_t CommandLineZoom(LPCSTR cmdLine) {
  int16_t factor = 0;
  return cmdLine && ScanSetting(cmdLine, "--zoom %i", &factor) == 1 ? factor : 0;
}

void ApplyStartZoom(LPCSTR cmdLine) {
  int16_t factor = CommandLineZoom(cmdLine);
  if (factor == 0) factor = ReadDesktopZoom();
  if (factor == GetDesktopZoom() || !ZoomTo(factor)) CheckZoomItem();
}

void OnZoom(int16_t index) {
  const int16_t factor = index + 1;
  if (factor != GetDesktopZoom() && ZoomTo(factor)) WriteDesktopZoom(factor);
}
