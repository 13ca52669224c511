/*
 * Runs the drop-down form: an edit lying over the search box and an owner-drawn list below it.
 * Typing calls the descendant's Refresh, which prepares the matches and calls FillList to copy
 * them into the list and lay out the form. Keys and mouse move the marked row and end in Choose,
 * which reports the row's data pointer, or in a close that reports nothing. The form keeps no
 * pointer to its box but asks CurrentControl each time, and that can be null. An error balloon
 * follows through a posted message once the form is up.
 */
#include "controls/intelligent_search_pop.h"

#include <algorithm>

#include "controls/control_msg_hint.h"
#include "controls/graphics_w.h"
#include "controls/intelligent_search_box.h"
#include "controls/quilon_edit_w.h"
#include "rtl/strings.h"
#include "rtl/update_scope.h"
#include "vcl/graphics/canvas.h"
#include "vcl/graphics/draw_text.h"
#include "vcl/kernel/screen.h"
#include "vcl/kernel/virtual_keys.h"
#include "win/message_queue.h"
#include "win/messages.h"

namespace controls {

namespace {

constexpr int kDefaultPopupHeight = 220;
constexpr uint16_t kBalloonPlacement = 2 << 8;  // 2 pixels below, no shift

}  // namespace

TIntelligentSearchPopBase::TIntelligentSearchPopBase(vcl::TComponent* owner) : vcl::TForm(owner) {
  SetBorderStyle(vcl::bsNone);
  SetColor(vcl::clWhite);
  SetBounds(0, 0, 120, kDefaultPopupHeight);
  edit_ = new TQuilonEditW(this);
  edit_->SetParent(this);
  edit_->SetBorderStyle(vcl::bsNone);
  edit_->Font().SetName("微软雅黑");
  list_ = new vcl::TListBox(this);
  list_->SetParent(this);
  list_->SetStyle(vcl::lbOwnerDrawFixed);
  list_->SetItemHeight(kListItemHeight);
  list_->SetBorderStyle(vcl::bsNone);
  list_->Font().SetName("宋体");
  list_->Font().SetHeight(-13);
  list_->Font().SetColor(kRowText);
  WireEdit();
  WireList();
  // Losing activation closes the form without touching the box's text, unlike Choose and Dismiss.
  OnDeactivate = [this](vcl::TObject*) { ClosePopup(); };
}

TIntelligentSearchPopBase::~TIntelligentSearchPopBase() = default;

void TIntelligentSearchPopBase::WireEdit() {
  edit_->OnChange = [this](vcl::TObject*) {
    // The flag is set while code rather than the user changes the edit, so such a change starts no
    // search.
    if (!suppressChange_) Refresh();
  };
  edit_->OnKeyDown = [this](vcl::TObject*, uint16_t& key, vcl::TShiftState) { EditKeyDown(key); };
}

void TIntelligentSearchPopBase::WireList() {
  list_->OnDrawItem = [this](vcl::TWinControl*, int index, vcl::TRect rect, vcl::TOwnerDrawState state) {
    DrawRow(index, rect, state.Contains(vcl::odSelected));
  };
  list_->OnKeyDown = [this](vcl::TObject*, uint16_t& key, vcl::TShiftState) { ListKeyDown(key); };
  list_->OnMouseMove = [this](vcl::TObject*, vcl::TShiftState, int x, int y) {
    const int row = list_->ItemAtPos({x, y}, true);
    // Moves the mark without SelectRow, so hovering leaves the typed keyword in the edit. Below
    // the last row ItemAtPos gives a negative row and the mark stays.
    if (row >= 0) list_->SetItemIndex(row);
    MouseOverList();
  };
  list_->OnClick = [this](vcl::TObject*) { Choose(); };
  list_->OnDblClick = [this](vcl::TObject*) { Choose(); };
}

// The setters only mark the balloon as outdated; ShowBalloon replaces it on its next run.
void TIntelligentSearchPopBase::SetHintType(THintType type) {
  if (type != hintType_) balloonStale_ = true;
  hintType_ = type;
}

void TIntelligentSearchPopBase::SetHintText(const std::string& text) {
  hintText_ = text;
  balloonStale_ = true;
}

void TIntelligentSearchPopBase::ShowOver(TIntelligentSearchBox& box) {
  const vcl::TPoint topLeft = box.ClientToScreen({0, 0});
  const vcl::TRect boxOnScreen{topLeft.X, topLeft.Y, topLeft.X + box.Width(), topLeft.Y + box.Height()};
  SetBoundsRect(PlaceSearchPopup(vcl::Screen->WorkAreaRect(), boxOnScreen, Width(), Height()));
  edit_->Font().Assign(box.Font());
  list_->Font().Assign(box.Font());
  // Quiet, because a search started here would use up the descendant's one full listing before the
  // Refresh below.
  SetEditTextQuietly(box.Text());
  LayOut();
  Show();
  edit_->SetFocus();
  Refresh();
  // Posted rather than called, so the balloon is placed after this method has finished showing and
  // sizing the form.
  win::PostMessage(Handle(), kShowBalloonMessage, 0, 0);
}

void TIntelligentSearchPopBase::FillList() {
  TIntelligentSearchBox* control = CurrentControl();
  const TStringListW* matches = Matches();
  rtl::UpdateScope update(list_->Items());
  list_->Clear();
  int widest = 0;
  // Without matches or a box the list ends up empty. Otherwise ShowMaxCount caps it: 2500 matches
  // under a limit of 1000 give 1000 rows.
  const int rows = matches == nullptr || control == nullptr ? 0 : std::min(control->ShowMaxCount(), matches->Count());
  vcl::TCanvas measure;
  measure.Font().Assign(list_->Font());
  for (int i = 0; i < rows; ++i) {
    const std::string text = matches->Strings(i);
    // The data pointer travels with the text, so Choose needs the list alone.
    list_->Items().AddObject(text, matches->Objects(i));
    widest = std::max(widest, WideTextWidth(&measure, text));
  }
  // Ended by hand, so that the sizing below runs outside the update.
  update.End();
  // Widens for long rows: a box of 120 and a widest row of 150 give 170. Shorter rows leave the
  // width as it is.
  if (control != nullptr && control->Width() < widest) SetWidth(widest + 20);
  // Comes before LayOut because a descendant may change the client height here, and LayOut derives
  // the list's height from it.
  ListFilled(rows);
  LayOut();
}

void TIntelligentSearchPopBase::SetEditTextQuietly(const std::string& text) {
  suppressChange_ = true;
  edit_->SetWideText(text);
  suppressChange_ = false;
}

void TIntelligentSearchPopBase::LayOut() {
  TIntelligentSearchBox* control = CurrentControl();
  if (control == nullptr) return;
  const int boxHeight = control->Height();
  int editLeft = control->MarginLeft();
  if (control->PrePicture().Width() > 0) editLeft += control->PrePicture().Width() + 4;
  // With a margin of 4 on both sides, a left picture 16 wide, no right one and a client width of
  // 120, the edit starts at 24 and is 120 - 24 - 0 - 4 - 2 = 90 wide.
  edit_->SetBounds(editLeft, 4, ClientWidth() - editLeft - control->BitMap().Width() - control->MarginRight() - 2,
                   boxHeight - 6);
  // Leaves room for the outline Paint draws: a client height of 220 under a box of 32 gives a list
  // 186 high. A descendant that sizes the form to its rows has to add the same box height + 2.
  list_->SetBounds(1, boxHeight, ClientWidth() - 2, ClientHeight() - boxHeight - 2);
}

void TIntelligentSearchPopBase::Paint() {
  TIntelligentSearchBox* control = CurrentControl();
  if (control == nullptr) return;
  vcl::TCanvas& canvas = *Canvas();
  const int boxHeight = control->Height();
  canvas.Brush().SetColor(vcl::clWhite);
  canvas.FillRect(ClientRect());
  // Takes BorderColor, not FrameColor, so the open form keeps the plain frame in the error state
  // too.
  control->PaintFrame(canvas, control->Width(), boxHeight, control->BorderColor());  // the box's size
  control->PaintPictures(canvas);
  canvas.Pen().SetColor(control->BorderColor());
  canvas.MoveTo(0, boxHeight - 1);  // across at the box's bottom row
  canvas.LineTo(ClientWidth(), boxHeight - 1);
  canvas.MoveTo(0, boxHeight - 1);  // down the sides and along the bottom around the list
  canvas.LineTo(0, ClientHeight() - 1);
  canvas.LineTo(ClientWidth() - 1, ClientHeight() - 1);
  // LineTo leaves out its end point, so aiming one row higher makes the line meet the one across
  // at boxHeight - 1.
  canvas.LineTo(ClientWidth() - 1, boxHeight - 2);
}

void TIntelligentSearchPopBase::DrawRow(int index, const vcl::TRect& rect, bool selected) {
  vcl::TCanvas& canvas = *list_->Canvas();
  canvas.Brush().SetColor(selected ? kSelectedRow : vcl::clWhite);
  canvas.FillRect(rect);
  canvas.Font().Assign(list_->Font());
  // ShowOver gives the list the box's font, colour included, so the row colour is set again for
  // each row drawn.
  canvas.Font().SetColor(kRowText);
  canvas.Brush().SetStyle(vcl::TBrushStyle::bsClear);
  vcl::TRect textRect{rect.Left + 2, rect.Top, rect.Right, rect.Bottom};
  vcl::DrawText(canvas, list_->Items()[index], textRect, vcl::DT_SINGLELINE | vcl::DT_VCENTER | vcl::DT_NOPREFIX);
  canvas.Brush().SetStyle(vcl::TBrushStyle::bsSolid);
}

void TIntelligentSearchPopBase::EditKeyDown(uint16_t& key) {
  switch (key) {
    case vcl::VK_DOWN:
    case vcl::VK_UP:
      // As a drop-down's arrow does, the first arrow already marks a row, so that Enter has one to choose.
      list_->SetFocus();
      if (list_->ItemIndex() < 0 && list_->Items().Count() > 0) SelectRow(0);
      // Zeroing the key keeps the edit from acting on the arrow as well.
      key = 0;
      break;
    case win::VK_ESCAPE: Dismiss(); break;
    // With no row marked Choose returns at once and the form stays open.
    case win::VK_RETURN: Choose(); break;
    default: break;
  }
}

// The mark stops at both ends. From -1, Down marks row 0 if there is one; in an empty list -1 < -1
// fails and nothing happens.
void TIntelligentSearchPopBase::ListKeyDown(uint16_t& key) {
  const int row = list_->ItemIndex();
  switch (key) {
    case vcl::VK_DOWN:
      if (row < list_->Items().Count() - 1) SelectRow(row + 1);
      // Swallowed even at the last row; otherwise the list box would handle the arrow itself and
      // move the mark a second time.
      key = 0;
      break;
    case vcl::VK_UP:
      if (row > 0) SelectRow(row - 1);
      key = 0;
      break;
    case win::VK_ESCAPE: Dismiss(); break;
    case win::VK_RETURN: Choose(); break;
    // Other keys return the focus to the edit, so the user can go on typing the keyword.
    default: edit_->SetFocus(); break;
  }
}

// Selects the row and shows its text in the edit without searching again.
void TIntelligentSearchPopBase::SelectRow(int row) {
  list_->SetItemIndex(row);
  // An ordinary change would run Refresh, which clears the list and loses the mark just set.
  SetEditTextQuietly(list_->Items()[row]);
}

// The text is set before the event, so a handler already sees the new choice in the box; the form
// closes only after the handler returns.
void TIntelligentSearchPopBase::Choose() {
  const int row = list_->ItemIndex();
  TIntelligentSearchBox* control = CurrentControl();
  if (row < 0 || control == nullptr) return;
  void* data = list_->Items().Objects(row);
  control->SetText(list_->Items()[row]);
  if (control->OnCompleteSelect) control->OnCompleteSelect(control, data);
  ClosePopup();
}

// Esc closes the list as a drop-down's does: what the edit shows stays in the box, nothing is chosen.
void TIntelligentSearchPopBase::Dismiss() {
  if (TIntelligentSearchBox* control = CurrentControl()) control->SetText(edit_->WideText());
  ClosePopup();
}

void TIntelligentSearchPopBase::ClosePopup() {
  Hide();
  ReleaseBalloon();
}

void TIntelligentSearchPopBase::WndProc(vcl::TMessage& message) {
  if (message.Msg == kShowBalloonMessage) {
    ShowBalloon();
    return;
  }
  vcl::TForm::WndProc(message);
}

void TIntelligentSearchPopBase::ShowBalloon() {
  // Checked when the message arrives, since the form may have been closed or the hint changed
  // after posting.
  if (hintType_ != htErr || hintText_.empty() || !Visible()) return;
  if (balloonStale_) ReleaseBalloon();
  if (balloon_ == nullptr) balloon_ = vcl::Create<TControlMsgHint>(this);
  balloonStale_ = false;
  balloon_->ShowAtRect(BoundsRect(), hintText_, fixHint_, kBalloonPlacement);
}

// Freed once the messages queued now are handled, as a form releases itself.
void TIntelligentSearchPopBase::ReleaseBalloon() {
  ReleaseOwnedBalloon(balloon_);
}

void TIntelligentSearchPopBase::Notification(vcl::TComponent* component, vcl::TOperation operation) {
  vcl::TForm::Notification(component, operation);
  // The balloon can be freed by others; forgetting it here makes ShowBalloon create a new one
  // instead of using a dead pointer.
  if (operation == vcl::opRemove && component == balloon_) balloon_ = nullptr;
}

}  // namespace controls
