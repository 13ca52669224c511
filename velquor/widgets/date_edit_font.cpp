/*
 * Changes the font object of the date edit's inner edit in place, so nothing has to be assigned
 * back.
 */
#include "velquor/widgets/date_edit_font.h"

#include "controls/date_edit.h"

namespace velquor {

void SetDateEditFont(controls::TjwXPCustomDateEdit& dateEdit, const std::string& fontName, int size,
                     vcl::TColor color) {
  vcl::TFont& font = dateEdit.EditControl().Font();
  font.SetName(fontName);
  font.SetSize(size);
  font.SetColor(color);
}

}  // namespace velquor
