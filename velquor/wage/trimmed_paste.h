#pragma once
// The wage-entry dialogs' edits take a paste as their whole new text, trimmed: a wage copied from a sheet
// with blanks or a line end around it replaces what was typed instead of joining it. Without text on the
// clipboard a paste does nothing.

namespace vcl {
class TComponent;
}

namespace velquor {

// Every kit edit the form owns pastes that way (Ctrl+V, Shift+Insert).
void PasteReplacesTextIn(vcl::TComponent& form);

}  // namespace velquor
