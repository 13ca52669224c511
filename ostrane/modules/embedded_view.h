#pragma once
// The shared steps of the host's view exports: the view fills the parent control, borderless and
// maximised, and the parent owns it; the export itself never lets an exception reach the host.

#include <cstdint>

#include "vcl/kernel/object.h"

namespace vcl {
class TForm;
class TWinControl;
}  // namespace vcl

namespace ostrane {

// Shows the view without modality inside the parent, filling its client area.
void EmbedInParent(vcl::TForm& view, vcl::TWinControl& parent);

// A new view of the class embedded in the parent, which owns it (it goes with the host's window, or frees
// itself when closed); no other reference is kept, so none outlives it.
template <class TView>
void EmbedNewView(vcl::TWinControl& parent) {
  EmbedInParent(*vcl::Create<TView>(&parent), parent);
}

// For an export of nine pointer-sized arguments: nothing for a null parent; otherwise the application
// handle becomes the plug-in's and show() builds the view in the parent. Failures are logged under name.
void RunViewExport(const char* name, intptr_t appHandle, intptr_t parent, void (*show)(vcl::TWinControl& parent));

}  // namespace ostrane
