#pragma once
// Test helpers: mouse input straight into a control, a look at a cell's pixels, and settings kept in a map.

#include <map>
#include <memory>
#include <string>
#include <utility>

#include "grid/settings_store.h"
#include "vcl/controls/control.h"
#include "vcl/graphics/form_renderer.h"
#include "vcl/graphics/surface.h"
#include "vcl/kernel/message.h"
#include "win/messages.h"

namespace grid::testing {

inline void MouseDownAt(vcl::TControl& control, int x, int y) {
  control.Perform(win::WM_LBUTTONDOWN, vcl::MK_LBUTTON, win::MAKELPARAM(x, y));
}

inline void ClickAt(vcl::TControl& control, int x, int y) {
  MouseDownAt(control, x, y);
  control.Perform(win::WM_LBUTTONUP, 0, win::MAKELPARAM(x, y));
}

// A click in the middle of the grid's cell.
template <class Grid>
void ClickCellCentre(Grid& grid, int col, int row) {
  const vcl::TRect rect = grid.CellRect(col, row);
  ClickAt(grid, (rect.Left + rect.Right) / 2, (rect.Top + rect.Bottom) / 2);
}

// True when some pixel of the cell, as the grid paints it now, has the colour.
template <class Grid>
bool CellShowsColour(Grid& grid, int col, int row, vcl::TColor colour) {
  const vcl::Surface picture = vcl::RenderToSurface(grid);
  const vcl::TRect rect = grid.CellRect(col, row);
  for (int y = rect.Top; y < rect.Bottom; ++y) {
    for (int x = rect.Left; x < rect.Right; ++x) {
      if (picture.Pixel(x, y) == colour) return true;
    }
  }
  return false;
}

inline void DblClickAt(vcl::TControl& control, int x, int y) {
  ClickAt(control, x, y);
  control.Perform(win::WM_LBUTTONDBLCLK, vcl::MK_LBUTTON, win::MAKELPARAM(x, y));
  control.Perform(win::WM_LBUTTONUP, 0, win::MAKELPARAM(x, y));
}

inline void MoveTo(vcl::TControl& control, int x, int y) {
  control.Perform(win::WM_MOUSEMOVE, 0, win::MAKELPARAM(x, y));
}

class MapSettings : public SettingsStore {
public:
  std::string ReadString(const std::string& section, const std::string& key, const std::string& def) override {
    auto it = values.find({section, key});
    return it == values.end() ? def : it->second;
  }
  void WriteString(const std::string& section, const std::string& key, const std::string& value) override {
    values[{section, key}] = value;
  }
  std::map<std::pair<std::string, std::string>, std::string> values;
};

// Controls are freed with Free, as the library makes them.
template <class T>
using Owned = std::unique_ptr<T, vcl::Freer>;

template <class T>
Owned<T> Make() {
  return Owned<T>(vcl::Create<T>(nullptr));
}

}  // namespace grid::testing
