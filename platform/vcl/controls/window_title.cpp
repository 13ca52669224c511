/*
 * Offers the form a string to fill by message; a zero result discards it for Text().
 */
#include "vcl/controls/window_title.h"

#include "vcl/controls/form.h"

namespace vcl {

std::string WindowTitle(TCustomForm& form) {
  std::string title;
  if (form.Perform(CM_GETWINDOWTITLE, 0, reinterpret_cast<win::LPARAM>(&title)) != 0) return title;
  return form.Text();
}

}  // namespace vcl
