#include "main_grid.h"

#include <algorithm>

#include "grid/adv_string_grid.h"
#include "grid/virtual_string_tree.h"
#include "vcl/controls/find_control.h"

namespace m7host {

namespace {

bool IsGrid(const vcl::TControl* control) {
  return dynamic_cast<const grid::TAdvStringGrid*>(control) != nullptr ||
         dynamic_cast<const grid::TVirtualStringTree*>(control) != nullptr;
}

int Area(const vcl::TControl& control) { return control.Width() * control.Height(); }

vcl::TControl* Larger(vcl::TControl* one, vcl::TControl* other) {
  if (one == nullptr) return other;
  if (other == nullptr) return one;
  return Area(*other) > Area(*one) ? other : one;
}

// The largest grid showing among the control and the controls it holds.
vcl::TControl* LargestGridIn(vcl::TControl& control) {
  if (!control.Showing()) return nullptr;
  if (IsGrid(&control)) return &control;
  auto* holder = dynamic_cast<vcl::TWinControl*>(&control);
  vcl::TControl* largest = nullptr;
  for (int i = 0; holder != nullptr && i < holder->ControlCount(); ++i) {
    largest = Larger(largest, LargestGridIn(*holder->Controls(i)));
  }
  return largest;
}

// The same for the views placed in the window by handle (a view embedded, a wrapper form holding it).
vcl::TControl* LargestGrid(win::HWND window) {
  vcl::TControl* largest = nullptr;
  for (win::HWND child = win::GetWindow(window, win::GW_CHILD); child != 0;
       child = win::GetWindow(child, win::GW_HWNDNEXT)) {
    if (vcl::TWinControl* control = vcl::FindControl(child)) largest = Larger(largest, LargestGridIn(*control));
    largest = Larger(largest, LargestGrid(child));
  }
  return largest;
}

}  // namespace

// Row 0 holds the column titles also when an emptied grid keeps it alone (no fixed rows left).
int StringGridRows(const grid::TAdvStringGrid& grid) {
  int rows = 0;
  for (int row = std::max(grid.FixedRows(), 1); row < grid.RowCount(); ++row) {
    if (grid.IsHiddenRow(row)) continue;
    for (int col = 0; col < grid.ColCount(); ++col) {
      if (!grid.Cells(col, row).empty()) {
        ++rows;
        break;
      }
    }
  }
  return rows;
}

std::optional<int> MainGridRows(win::HWND window) {
  vcl::TControl* found = LargestGrid(window);
  if (auto* grid = dynamic_cast<grid::TAdvStringGrid*>(found)) return StringGridRows(*grid);
  if (auto* tree = dynamic_cast<grid::TVirtualStringTree*>(found)) return static_cast<int>(tree->TotalCount());
  return std::nullopt;
}

}  // namespace m7host
