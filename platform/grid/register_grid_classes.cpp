/*
 * Registers the string grid's and the tree's class objects in the registry passed in.
 */
#include "grid/register_grid_classes.h"

#include "grid/adv_string_grid.h"
#include "grid/virtual_string_tree.h"

namespace grid {

void RegisterGridClasses(rtl::ClassRegistry& registry) {
  registry.Register(TAdvStringGrid::StaticClass());
  registry.Register(TVirtualStringTree::StaticClass());
}

}  // namespace grid
