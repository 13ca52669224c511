// The scroll bars of the home page's to-do and exception-reminder lists: placed at the panel's right, a
// range that reaches the last line, and the lines moved at the next paint by what the bar moved.

#include <algorithm>

#include "controls/brel_panel.h"
#include "vcl/controls/scroll_bar.h"
#include "velquor/home/homepage/homepage_view.h"

namespace velquor {

void TfrmHomepage::PlaceListScrollBars() {
  for (bool reminders : {false, true}) {
    vcl::TScrollBar* bar = reminders ? ScrYcMsg : ScrDbMsg;
    controls::TBrelPanel* list = reminders ? pnlYCMsg : pnlDbMsg;
    bar->SetPageSize(0);
    bar->SetBounds(list->Width() - 2 * bar->Width(), 0, bar->Width(), list->Height());
    bar->SetMax(list->Height());
  }
}

void TfrmHomepage::ResetListScroll(bool reminders) {
  (reminders ? ScrYcMsg : ScrDbMsg)->SetPosition(0);
  (reminders ? reminderOffset_ : todoOffset_) = 0;
}

void TfrmHomepage::FitListScrollBar(bool reminders, int contentBottom, int extra) {
  vcl::TScrollBar* bar = reminders ? ScrYcMsg : ScrDbMsg;
  const int height = (reminders ? pnlYCMsg : pnlDbMsg)->Height();
  const bool needed = height < contentBottom;
  // The page is the panel, so that the last position shows the end of the range.
  bar->SetPageSize(0);
  bar->SetParams(0, 0, std::max(height, contentBottom + extra));
  if (needed) bar->SetPageSize(height);
  bar->SetLargeChange(std::max(1, height));
  bar->SetSmallChange(10);
  bar->SetVisible(needed);
}

void TfrmHomepage::ListScrolled(bool reminders, int& position) {
  vcl::TScrollBar* bar = reminders ? ScrYcMsg : ScrDbMsg;
  // No further than the position that shows the last page.
  if (bar->PageSize() > 0) position = std::min(position, bar->Max() - bar->PageSize() + 1);
  (reminders ? reminderOffset_ : todoOffset_) += bar->Position() - position;
  (reminders ? pnlYCMsg : pnlDbMsg)->Invalidate();
}

void TfrmHomepage::pnlDbMsgPaint(vcl::TObject*) { MoveListLines(false); }
void TfrmHomepage::pnlYCMsgPaint(vcl::TObject*) { MoveListLines(true); }

void TfrmHomepage::MoveListLines(bool reminders) {
  int& offset = reminders ? reminderOffset_ : todoOffset_;
  if ((reminders ? reminderItems_ : todoItems_).empty() || offset == 0) return;
  controls::TBrelPanel* list = reminders ? pnlYCMsg : pnlDbMsg;
  vcl::TScrollBar* bar = reminders ? ScrYcMsg : ScrDbMsg;
  for (int i = 0; i < list->ControlCount(); ++i) {
    vcl::TControl* control = list->Controls(i);
    if (control != bar) control->SetTop(control->Top() + offset);
  }
  offset = 0;
}

}  // namespace velquor
