#pragma once
// Cell editors that a library outside the grid supplies (the control kit's month picker and combo box):
// the grid never links that library; it asks a factory registered for the editor kind to make one hidden
// control per grid, shows it over a cell being edited with that kind, and takes its text back.
// Registration is process-wide and happens on the user-interface thread, before grids are made.

#include <functional>
#include <string>
#include <vector>

#include "grid/grid_types.h"

namespace vcl {
class TWinControl;
}  // namespace vcl

namespace grid {

class TAdvStringGrid;

class TGridCellEditor {
public:
  virtual ~TGridCellEditor() = default;
  // The control shown over the cell; the grid owns it (it is made with the grid as owner).
  virtual vcl::TWinControl& EditorControl() = 0;
  // The editing of a cell starts with its text and, for a list kind, the lines offered.
  virtual void StartEdit(const std::string& text, const std::vector<std::string>& items) = 0;
  // The text to write into the cell.
  virtual std::string EditText() const = 0;
};

// Makes the editor of one grid, owned by that grid.
using TGridCellEditorFactory = std::function<TGridCellEditor*(TAdvStringGrid& grid)>;

// An empty factory removes the kind's.
void RegisterGridCellEditor(TEditorType kind, TGridCellEditorFactory factory);
// The factory of the kind, or an empty one.
TGridCellEditorFactory GridCellEditorFactory(TEditorType kind);

}  // namespace grid
