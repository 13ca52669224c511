/*
 * Reads the current desktop's work area from the root window's properties and hands it, with the
 * screen's size, to the win layer. Nothing is kept between calls, so each one asks the server
 * again.
 */
#include "vcl/display/work_area.h"

#include <vector>

#include "vcl/display/xlib.h"
#include "win/system_info.h"

namespace vcl::display {

namespace {

// The root window's property of 32-bit values (CARDINAL); empty when it is not there.
std::vector<long> CardinalsOf(const XConnection& connection, XId property) {
  Atom type = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long after = 0;
  unsigned char* data = nullptr;
  std::vector<long> values;
  if (XGetWindowProperty(connection.Get(), connection.Root(), property, 0, 1024, False, XA_CARDINAL, &type, &format,
                         &count, &after, &data) == Success &&
      data != nullptr && format == 32) {
    // Xlib returns 32-bit items as an array of long, even where long has 64 bits, so they can't be
    // read as int.
    const auto* longs = reinterpret_cast<const long*>(data);
    values.assign(longs, longs + count);
  }
  // Outside the check above, because a reply of another format also carries a buffer to free.
  if (data != nullptr) XFree(data);
  return values;
}

}  // namespace

TRect ReadWorkArea(const XConnection& connection) {
  const TRect screen{0, 0, connection.ScreenWidth(), connection.ScreenHeight()};
  const std::vector<long> areas = CardinalsOf(connection, connection.Atoms().netWorkArea);
  const std::vector<long> current = CardinalsOf(connection, connection.Atoms().netCurrentDesktop);
  const size_t desktop = current.empty() ? 0 : static_cast<size_t>(current[0]);
  // Each desktop has four values: desktop 2 needs at least 12, its own starting at index 8. A
  // missing property leaves the list empty and gives the whole screen.
  if (areas.size() < 4 * (desktop + 1)) return screen;
  const long* area = &areas[4 * desktop];
  // The property holds x, y, width and height, while TRect takes edges: 0, 30, 1920, 1050 becomes
  // 0, 30, 1920, 1080.
  const TRect work{static_cast<int>(area[0]), static_cast<int>(area[1]), static_cast<int>(area[0] + area[2]),
                   static_cast<int>(area[1] + area[3])};
  // A window manager's odd value (none of the screen, or beyond it) is no work area.
  const TRect within = IntersectRect(work, screen);
  return within.IsEmpty() ? screen : within;
}

void ReportScreen(const XConnection& connection) {
  const TRect work = ReadWorkArea(connection);
  win::SetScreenSize(connection.ScreenWidth(), connection.ScreenHeight(),
                     win::RECT{work.Left, work.Top, work.Right, work.Bottom});
}

}  // namespace vcl::display
