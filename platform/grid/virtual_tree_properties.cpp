// The published properties of the virtual tree, as layout files set them.
#include "grid/virtual_string_tree.h"

namespace grid {

// Builds the table once, on the first call, and returns the same one afterwards. It starts from
// the TWinControl table, so the inherited properties stay available.
const rtl::PropertyTable<TVirtualStringTree>& TVirtualStringTree::StaticProperties() {
  static const rtl::PropertyTable<TVirtualStringTree> table = [] {
    using C = TVirtualStringTree;
    rtl::PropertyTable<C> t("TVirtualStringTree", vcl::TWinControl::StaticProperties());
    // Values are written through the tree's setters, so a layout file takes the same path as code.
    // The option names stand in the order of TVTOption; a new option belongs at the same place in
    // both lists, as the set is passed as bare bits.
    t.AddInteger("DefaultNodeHeight", &C::DefaultNodeHeight, &C::SetDefaultNodeHeight)
        .AddInteger("Indent", &C::Indent, &C::SetIndent)
        .AddSet(
            "Options", {"toFullRowSelect", "toShowButtons", "toShowHorzGridLines", "toShowVertGridLines", "toHotTrack",
                        "toHideRootButtons"},
            [](const C& c) { return c.Options().Bits(); },
            [](C& c, uint32_t bits) { c.SetOptions(TVTOptions::FromBits(bits)); })
        .AddInteger(
            "HeaderHeight", [](const C& c) { return c.Header().Height(); },
            [](C& c, int height) { c.Header().SetHeight(height); })
        .AddSet(
            "HeaderOptions", {"hoVisible", "hoOwnerDraw"}, [](const C& c) { return c.Header().Options().Bits(); },
            [](C& c, uint32_t bits) { c.Header().SetOptions(TVTHeaderOptions::FromBits(bits)); });
    return t;
  }();
  return table;
}

}  // namespace grid
