/*
 * Holds one table of editor factories for the process, one per kind at most; registering a kind
 * again replaces its factory.
 */
#include "grid/grid_cell_editor.h"

#include <map>

namespace grid {

namespace {

std::map<TEditorType, TGridCellEditorFactory>& Factories() {
  // Made at the first call, so registering from a static initialiser works too.
  static std::map<TEditorType, TGridCellEditorFactory> factories;
  return factories;
}

}  // namespace

void RegisterGridCellEditor(TEditorType kind, TGridCellEditorFactory factory) {
  if (factory) {
    Factories()[kind] = std::move(factory);
  } else {
    Factories().erase(kind);
  }
}

TGridCellEditorFactory GridCellEditorFactory(TEditorType kind) {
  auto it = Factories().find(kind);
  return it == Factories().end() ? TGridCellEditorFactory() : it->second;
}

}  // namespace grid
