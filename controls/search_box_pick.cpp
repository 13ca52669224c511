/*
 * Finds a pop-up row by its trimmed text and chooses it through the pop-up's own Choose; the first
 * of several equal rows wins.
 */
#include "controls/search_box_pick.h"

#include "controls/intelligent_search_box.h"
#include "controls/intelligent_search_pop.h"
#include "rtl/strings.h"
#include "vcl/controls/list_box.h"
#include "vcl/testing/driver_error.h"

namespace controls {

void ChooseSearchRow(TIntelligentSearchBox& box, const std::string& item) {
  vcl::TListBox& list = box.Popup().List();
  for (int row = 0; row < list.Items().Count(); ++row) {
    if (rtl::Trim(list.Items()[row]) != item) continue;
    list.SetItemIndex(row);
    box.Popup().Choose();
    return;
  }
  // Closed before the throw, so a failed pick leaves no pop-up open for the next step.
  box.Popup().ClosePopup();
  throw vcl::driver::EDriverError(box.Name() + " offers no \"" + item + "\"");
}

}  // namespace controls
