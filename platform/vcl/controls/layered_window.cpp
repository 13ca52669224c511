/*
 * Keeps the latest picture of each layered window in one map shared by the writer and the reader.
 * Entries of destroyed windows stay until LayeredWindows next walks the map.
 */
#include "vcl/controls/layered_window.h"

#include <map>

#include "win/window.h"

namespace vcl {

namespace {

struct KeptPicture {
  Surface picture;
  unsigned version = 0;
};

std::map<win::HWND, KeptPicture>& KeptPictures() {
  static std::map<win::HWND, KeptPicture> kept;
  return kept;
}

}  // namespace

void UpdateLayeredWindow(win::HWND window, const Surface& picture) {
  // The first update creates the entry at version 0, so a reader sees 1 for it.
  KeptPicture& kept = KeptPictures()[window];
  kept.picture = picture;
  ++kept.version;
}

std::vector<LayeredPicture> LayeredWindows() {
  std::vector<LayeredPicture> windows;
  auto& kept = KeptPictures();
  for (auto entry = kept.begin(); entry != kept.end();) {
    if (!win::IsWindow(entry->first)) {
      entry = kept.erase(entry);  // destroyed: its picture goes with it
      continue;
    }
    // Points into the map rather than copying the pixels, so a later call that drops this window
    // also ends the pointer.
    windows.push_back({entry->first, &entry->second.picture, entry->second.version});
    ++entry;
  }
  return windows;
}

}  // namespace vcl
