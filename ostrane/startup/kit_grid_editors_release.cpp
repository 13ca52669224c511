// The control kit that this plug-in links files its grid-editor factories in the grid library, which
// outlives the plug-in when another plug-in holds it too. Those factories are this plug-in's code: they
// go with it, so that the grid library never calls into an unloaded plug-in (at its own unloading, or
// when a grid asks for an editor). Another plug-in's kit files its own again when it reads its layouts.

#include "grid/grid_cell_editor.h"

namespace ostrane {

namespace {

struct KitGridEditorsRelease {
  ~KitGridEditorsRelease() {
    grid::RegisterGridCellEditor(grid::edNuvComboBox, nullptr);
    grid::RegisterGridCellEditor(grid::edjwQuillonDateEdit, nullptr);
  }
} release;

}  // namespace

}  // namespace ostrane
